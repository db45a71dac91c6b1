#include "terminal/renderer.hpp"

#include <algorithm>

#include "terminal/cursor_moves.hpp"

namespace diarkes {
namespace {

using render::Context;
using render::Cursor;
using render::moveCursor;
using render::Row;
using render::RowPass;

constexpr int lightGrey = 7;
constexpr int black = 0;

// The code whose character a cell shows: code 0 a blank, as on the PC; any
// other control code a stand-in, so no byte below 32 or 127 leaves a cell.
constexpr unsigned char displayCode(unsigned char code) {
  return code == 0 ? ' ' : code < 0x20 || code == 0x7F ? '?' : code;
}

// The codes the cells of one row of the model show.
Row shownCodes(const Row& cells) {
  Row codes;
  std::transform(cells.begin(), cells.end(), codes.begin(), displayCode);
  return codes;
}

// The column the cursor stands in after writing column c: past the screen's
// edge it is unknown (a pending wrap, a wrap or no move, by terminal).
Cursor afterWriting(const Context& context, int row, int column) {
  const bool inside =
      column < screenColumns || context.window.columns > screenColumns;
  return inside ? Cursor{row, column + 1} : Cursor{};
}

// Where writing a row stood when it first came to a change from a column
// on (or to the row's end): the length of out and the cursor.
struct Split {
  int column;
  std::size_t at = std::string::npos;
  Cursor cursor;
};

// A run of one printable ASCII character, from the changed cell at
// `column` to its last changed cell before `limit`, goes out as the
// character and a repeat count where that is shorter: the cells the repeat
// covers, appended to out, or 1 when the cell goes out alone.
int writeRepeat(const RowPass& pass, int column, int limit) {
  const unsigned char code = pass.next[column - 1];
  const std::string_view text = pass.context.text(code);
  if (text.size() != 1 || text[0] < 0x20 || text[0] >= 0x7F ||
      !pass.context.caps.has(Capability::repeatCharacter)) {
    return 1;
  }
  int lastChange = column;
  for (int k = column + 1; k < limit && pass.next[k - 1] == code; ++k) {
    if (pass.shown[k - 1] != code) {
      lastChange = k;
    }
  }
  const int run = lastChange - column + 1;
  if (run < 2) {
    return 1;
  }
  const std::string_view repeat = pass.context.rep(text[0], run);
  if (repeat.empty() || repeat.size() >= static_cast<std::size_t>(run)) {
    return 1;
  }
  pass.out += repeat;
  return run;
}

// Appends the cells of the row that differ from what is shown, from the
// cursor on; columns from `limit` on are left alone. Updates shown and the
// cursor, and takes split.
void writeChanges(const RowPass& pass, int limit, Split& split) {
  for (int column = 1; column < limit; ++column) {
    const int i = column - 1;
    const unsigned char code = pass.next[i];
    if (pass.shown[i] == code) {
      continue;
    }
    if (split.at == std::string::npos && column >= split.column) {
      split = {split.column, pass.out.size(), pass.cursor};
    }
    moveCursor(pass, pass.cursor, column);
    const int length = writeRepeat(pass, column, limit);
    if (length == 1) {
      pass.out += pass.context.text(code);
    }
    std::fill_n(pass.shown.begin() + i, length, code);
    column += length - 1;
    pass.cursor = afterWriting(pass.context, pass.row, column);
    if (length > 1 && column >= pass.context.window.columns - 1) {
      // Some emulators leave a repeat that ends next to the right edge in
      // the pending-wrap state; only an absolute move is sure after it.
      pass.cursor = {};
    }
  }
  if (split.at == std::string::npos) {
    split = {split.column, pass.out.size(), pass.cursor};
  }
}

// One row brought up to date, appended to out: the changed cells written
// one by one, or, where the row ends in blanks, its changes before the blank
// tail written and the tail erased to the end of the line, whichever is
// shorter. Both ways write the same bytes up to the tail's first change, as
// nothing before it looks at the tail (a run that starts before the tail
// ends there): the second way is those bytes, a move and the erase.
void renderRow(const RowPass& pass) {
  const Context& context = pass.context;
  const Row& next = pass.next;
  const bool bottomRightScrolls =
      context.caps.autoMargins && context.window.rows == screenRows &&
      context.window.columns == screenColumns && pass.row == screenRows;
  const int limit = bottomRightScrolls ? screenColumns : screenColumns + 1;

  int tail = screenColumns + 1;  // first column of the blank tail
  while (tail > 1 && next[tail - 2] == ' ') {
    --tail;
  }
  int firstChange = tail;
  while (firstChange <= screenColumns &&
         pass.shown[firstChange - 1] == next[firstChange - 1]) {
    ++firstChange;
  }
  Split split{firstChange, std::string::npos, {}};
  writeChanges(pass, limit, split);

  const std::string_view erase = context.caps.get(Capability::clearToLineEnd);
  if (erase.empty() || firstChange > screenColumns) {
    return;
  }
  // The cells left of the tail are as they were at the split.
  FrameBytes& out = pass.out;
  const std::size_t plain = out.size();
  moveCursor(pass, split.cursor, firstChange);
  out += erase;
  if (out.size() - plain >= plain - split.at) {
    out.resize(plain);
    return;
  }
  out.erase(split.at, plain - split.at);
  std::copy(next.begin() + (firstChange - 1), next.end(),
            pass.shown.begin() + (firstChange - 1));
  pass.cursor = {pass.row, firstChange};
}

std::string attributeBytes(const TerminalCapabilities& caps, Colours colours) {
  std::string out = caps.get(Capability::attributesOff);
  if (colours == Colours::own && caps.colors >= 8 &&
      caps.has(Capability::foreground) && caps.has(Capability::background)) {
    out += parameterized(caps.get(Capability::foreground), lightGrey);
    out += parameterized(caps.get(Capability::background), black);
  }
  return out;
}

}  // namespace

void invalidate(ShownFrame& shown) {
  // The move strings made stay: they are the terminal's, not the frame's.
  ShownFrame fresh;
  fresh.address = std::move(shown.address);
  fresh.rightBy = std::move(shown.rightBy);
  fresh.repeat = std::move(shown.repeat);
  shown = std::move(fresh);
}

std::string_view renderFrame(FrameState& state, const ScreenModel& next) {
  const TerminalCapabilities& capabilities = state.capabilities;
  ShownFrame& shown = state.shown;
  FrameBytes& out = state.bytes;
  const Context context{capabilities, state.encoding, state.window, shown};
  out.clear();
  // Hiding is used only where the terminal can show the cursor again.
  if (!next.cursorVisible && shown.mark != ShownFrame::Mark::hidden &&
      capabilities.has(Capability::cursorHide) &&
      capabilities.has(Capability::cursorShow)) {
    out += capabilities.get(Capability::cursorHide);
    shown.mark = ShownFrame::Mark::hidden;
  }
  if (!shown.attributeSet) {
    out += attributeBytes(capabilities, state.colours);
    shown.attributeSet = true;
  }
  Cursor cursor{shown.cursorRow, shown.cursorColumn};
  if (!shown.cellsKnown) {
    // Blanking the whole window also clears whatever lies beyond the
    // screen's 80x25 corner.
    const std::string& clear = capabilities.get(Capability::clearScreen);
    for (auto& row : shown.cells) {
      row.fill(clear.empty() ? ShownFrame::unknownCell : ' ');
    }
    if (!clear.empty()) {
      out += clear;
      cursor = {1, 1};
    }
    shown.cellsKnown = true;
  }
  // The diff works on what each cell shows, so that all control codes are
  // alike to it: a stand-in is a character like any other. A row the
  // terminal shows already is passed over whole.
  for (int row = 1; row <= screenRows; ++row) {
    const Row codes = shownCodes(next.cells[row - 1]);
    if (codes != shown.cells[row - 1]) {
      renderRow({context, row, codes, shown.cells[row - 1], cursor, out});
    }
  }
  if (next.cursorVisible) {
    const int row = std::clamp(next.cursorRow, 1, screenRows);
    const int column = std::clamp(next.cursorColumn, 1, screenColumns);
    const Row codes = shownCodes(next.cells[row - 1]);
    moveCursor({context, row, codes, shown.cells[row - 1], cursor, out}, cursor,
               column);
    cursor = {row, column};
    if (shown.mark != ShownFrame::Mark::shown) {
      out += capabilities.get(Capability::cursorShow);
      shown.mark = ShownFrame::Mark::shown;
    }
  }
  shown.cursorRow = cursor.row;
  shown.cursorColumn = cursor.column;
  return out;
}

std::string_view renderNotice(FrameState& state, std::string_view cp737Notice) {
  const TerminalCapabilities& capabilities = state.capabilities;
  const WindowSize window = state.window;
  FrameBytes& out = state.bytes;
  out = attributeBytes(capabilities, state.colours);
  const std::string& clear = capabilities.get(Capability::clearScreen);
  const std::string& cup = capabilities.get(Capability::cursorAddress);
  if (!clear.empty()) {
    out += clear;
  } else {
    for (int row = 0; row < window.rows; ++row) {
      out += parameterized(cup, row, 0);
      out += capabilities.get(Capability::clearToLineEnd);
    }
  }
  // One column short of the edge, so that no line makes the terminal wrap.
  const std::size_t width =
      static_cast<std::size_t>(std::max(1, window.columns - 1));
  std::string_view rest = cp737Notice;
  for (int row = 0; row < window.rows && !rest.empty(); ++row) {
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    std::size_t take = std::min(width, rest.size());
    if (take < rest.size()) {
      const std::size_t blank = rest.substr(0, take + 1).rfind(' ');
      if (blank != std::string_view::npos && blank > 0) {
        take = blank;
      }
    }
    out += parameterized(cup, row, 0);
    for (const char byte : rest.substr(0, take)) {
      out += state.encoding.cellBytes(
          displayCode(static_cast<unsigned char>(byte)));
    }
    rest.remove_prefix(take);
  }
  invalidate(state.shown);
  return out;
}

}  // namespace diarkes
