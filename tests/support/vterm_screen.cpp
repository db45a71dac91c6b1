#include "vterm_screen.hpp"

#include <cstdio>
#include <sstream>

#include "text/cp737.hpp"

namespace diarkes::harness {

int utf8Length(std::string_view text) {
  int n = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) {
      ++n;
    }
  }
  return n;
}

VtermScreen::VtermScreen(int rows, int columns)
    : vterm_(vterm_new(rows, columns)), rows_(rows), columns_(columns) {
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, &VtermScreen::onOutput, this);
  screen_ = vterm_obtain_screen(vterm_);
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks c{};
    c.settermprop = &VtermScreen::onTermProp;
    c.bell = &VtermScreen::onBell;
    c.sb_pushline = &VtermScreen::onPushLine;
    return c;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() { vterm_free(vterm_); }

int VtermScreen::onTermProp(VTermProp prop, VTermValue* val, void* user) {
  if (prop == VTERM_PROP_CURSORVISIBLE) {
    static_cast<VtermScreen*>(user)->cursorVisible_ = val->boolean != 0;
  }
  return 1;
}

int VtermScreen::onBell(void* user) {
  ++static_cast<VtermScreen*>(user)->bells_;
  return 1;
}

int VtermScreen::onPushLine(int, const VTermScreenCell*, void* user) {
  ++static_cast<VtermScreen*>(user)->scrolledLines_;
  return 1;
}

void VtermScreen::onOutput(const char* bytes, size_t length, void* user) {
  auto* self = static_cast<VtermScreen*>(user);
  if (self->reply_) {
    self->reply_(std::string_view(bytes, length));
  }
}

void VtermScreen::feed(std::string_view bytes) {
  vterm_input_write(vterm_, bytes.data(), bytes.size());
}

void VtermScreen::onReply(std::function<void(std::string_view)> reply) {
  reply_ = std::move(reply);
}

void VtermScreen::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vterm_, rows, columns);
}

Cell VtermScreen::cell(int row, int column) const {
  Cell result;
  VTermScreenCell c{};
  VTermPos pos{row - 1, column - 1};
  if (row < 1 || row > rows_ || column < 1 || column > columns_ ||
      vterm_screen_get_cell(screen_, pos, &c) == 0) {
    result.text.push_back('?');
    return result;
  }
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) {
    appendUtf8(result.text, c.chars[i]);
  }
  if (result.text.empty()) {
    result.text.push_back(' ');
  }
  result.fg = c.fg;
  result.bg = c.bg;
  result.attrs = c.attrs;
  return result;
}

char32_t VtermScreen::character(int row, int column) const {
  VTermScreenCell c{};
  if (row < 1 || row > rows_ || column < 1 || column > columns_ ||
      vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &c) == 0) {
    return U'?';
  }
  if (c.chars[0] == 0) {
    return U' ';
  }
  return c.chars[1] == 0 ? static_cast<char32_t>(c.chars[0]) : 0;
}

std::string VtermScreen::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) {
    text += cell(row, column).text;
  }
  return text;
}

std::string VtermScreen::screenText() const {
  std::ostringstream out;
  out << "cursor " << cursorRow() << "," << cursorColumn()
      << (cursorVisible_ ? " visible" : " hidden") << "\n";
  for (int row = 1; row <= rows_; ++row) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d|", row);
    out << number << rowText(row) << "|\n";
  }
  return out.str();
}

int VtermScreen::cursorRow() const {
  VTermPos cursor{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &cursor);
  return cursor.row + 1;
}

int VtermScreen::cursorColumn() const {
  VTermPos cursor{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &cursor);
  return cursor.col + 1;
}

bool VtermScreen::penIsDefault() const {
  VTermState* state = vterm_obtain_state(vterm_);
  VTermValue value;
  for (VTermAttr attr : {VTERM_ATTR_BOLD, VTERM_ATTR_UNDERLINE,
                         VTERM_ATTR_BLINK, VTERM_ATTR_REVERSE}) {
    vterm_state_get_penattr(state, attr, &value);
    const bool set =
        attr == VTERM_ATTR_UNDERLINE ? value.number != 0 : value.boolean != 0;
    if (set) {
      return false;
    }
  }
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &value);
  if (!VTERM_COLOR_IS_DEFAULT_FG(&value.color)) {
    return false;
  }
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &value);
  return VTERM_COLOR_IS_DEFAULT_BG(&value.color);
}

bool VtermScreen::isPaletteColour(const VTermColor& colour, int index) const {
  if (VTERM_COLOR_IS_DEFAULT_FG(&colour) ||
      VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return false;
  }
  if (VTERM_COLOR_IS_INDEXED(&colour)) {
    return colour.indexed.idx == index;
  }
  VTermState* state = vterm_obtain_state(vterm_);
  VTermColor entry;
  vterm_state_get_palette_color(state, index, &entry);
  vterm_state_convert_color_to_rgb(state, &entry);
  return colour.rgb.red == entry.rgb.red &&
         colour.rgb.green == entry.rgb.green &&
         colour.rgb.blue == entry.rgb.blue;
}

bool VtermScreen::isIndexed(const VTermColor& colour, int index) {
  return VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx == index;
}

std::string lightGreyOnBlackDifferences(const VtermScreen& screen,
                                        bool colourTerminal,
                                        bool bottomRightCell) {
  std::ostringstream out;
  int bad = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (!bottomRightCell && row == 25 && column == 80) {
        continue;
      }
      const Cell c = screen.cell(row, column);
      const bool colours = colourTerminal
                               ? screen.isPaletteColour(c.fg, 7) &&
                                     screen.isPaletteColour(c.bg, 0)
                               : VTERM_COLOR_IS_DEFAULT_FG(&c.fg) &&
                                     VTERM_COLOR_IS_DEFAULT_BG(&c.bg);
      const bool plain = c.attrs.bold == 0 && c.attrs.underline == 0 &&
                         c.attrs.italic == 0 && c.attrs.blink == 0 &&
                         c.attrs.reverse == 0 && c.attrs.strike == 0;
      if ((!colours || !plain) && bad++ < 10) {
        out << "row " << row << " column " << column << " '" << c.text
            << "': fg type " << int(c.fg.type) << " index/red "
            << int(c.fg.indexed.idx) << ", bg type " << int(c.bg.type)
            << " index/red " << int(c.bg.indexed.idx)
            << (plain ? "" : ", with attributes") << "\n";
      }
    }
  }
  if (bad > 10) {
    out << "(" << bad - 10 << " more cells)\n";
  }
  return out.str();
}

}  // namespace diarkes::harness
