#include "console/renderer.hpp"

#include <algorithm>
#include <optional>

namespace diarkes {
namespace {

using Row = std::array<unsigned char, screenColumns>;
using ShownRow = std::array<int, screenColumns>;

// The PC shows code 0 as a blank; any other control code gets a visible
// stand-in, so no byte below 32 or 127 ever leaves a cell.
constexpr std::string_view blankText = " ";
constexpr std::string_view standInText = "?";

constexpr int lightGrey = 7;
constexpr int black = 0;

struct Cursor {
  int row = 0;  // 0: unknown
  int column = 0;

  bool known() const { return row > 0 && column > 0; }
  friend bool operator==(const Cursor&, const Cursor&) = default;
};

struct Context {
  const TerminalCapabilities& capabilities;
  const TextEncoding& encoding;
  WindowSize window;
};

// The code whose character a cell shows: code 0 a blank, the other control
// codes the stand-in.
unsigned char displayCode(unsigned char code) {
  if (code == 0) {
    return ' ';
  }
  if (code < 0x20 || code == 0x7F) {
    return '?';
  }
  return code;
}

bool showsBlank(unsigned char code) { return code == ' '; }

// The column the cursor stands in after writing column c: past the screen's
// edge it is unknown (a pending wrap, a wrap or no move, by terminal).
Cursor afterWriting(const Context& context, int row, int column) {
  if (column < screenColumns || context.window.columns > screenColumns) {
    return {row, column + 1};
  }
  return {};
}

// Rewriting the cells [from, to) of the row moves the cursor across them;
// possible only where the terminal already shows those very cells.
std::optional<std::string> bridge(const Context& context, const Row& next,
                                  const ShownRow& shown, int from, int to) {
  std::string bytes;
  for (int column = from; column < to; ++column) {
    const int i = column - 1;
    if (shown[i] != next[i]) {
      return std::nullopt;
    }
    bytes += cellText(next[i], context.encoding);
  }
  return bytes;
}

void keepShorter(std::optional<std::string>& best, std::string candidate) {
  if (!best || candidate.size() < best->size()) {
    best = std::move(candidate);
  }
}

// Cheapest move right along one row from column `from` to `to`.
std::optional<std::string> moveRight(const Context& context, const Row& next,
                                     const ShownRow& shown, int from, int to) {
  if (from == to) {
    return std::string();
  }
  std::optional<std::string> best = bridge(context, next, shown, from, to);
  const auto& caps = context.capabilities;
  if (caps.has(Capability::cursorRightBy)) {
    keepShorter(best,
                parameterized(caps.get(Capability::cursorRightBy), to - from));
  }
  if (caps.has(Capability::cursorRight) && to - from <= 8) {
    std::string steps;
    for (int k = from; k < to; ++k) {
      steps += caps.get(Capability::cursorRight);
    }
    keepShorter(best, std::move(steps));
  }
  return best;
}

// Cheapest move of the cursor to (row, column) of the screen; next and
// shown are that row's cells, used to move by rewriting cells.
std::string moveCursor(const Context& context, Cursor from, int row, int column,
                       const Row& next, const ShownRow& shown) {
  const Cursor to{row, column};
  if (from == to) {
    return {};
  }
  const auto& caps = context.capabilities;
  std::optional<std::string> best =
      parameterized(caps.get(Capability::cursorAddress), row - 1, column - 1);
  if (row == 1 && column == 1 && caps.has(Capability::cursorHome)) {
    keepShorter(best, caps.get(Capability::cursorHome));
  }
  if (!from.known()) {
    return *best;
  }
  if (from.row == row && from.column < column) {
    if (auto right = moveRight(context, next, shown, from.column, column)) {
      keepShorter(best, std::move(*right));
    }
  }
  const std::string& cr = caps.get(Capability::carriageReturn);
  if (!cr.empty() && from.row <= row && row - from.row <= 2 &&
      (from.row < row || column < from.column) &&
      (from.row == row || caps.has(Capability::cursorDown))) {
    std::string path = cr;
    for (int k = from.row; k < row; ++k) {
      path += caps.get(Capability::cursorDown);
    }
    if (auto right = moveRight(context, next, shown, 1, column)) {
      keepShorter(best, path + *right);
    }
  }
  return *best;
}

// Writes the cells of one row that differ from what is shown, from the
// cursor on; columns from `limit` on are left alone. Updates shown and the
// cursor.
std::string writeChanges(const Context& context, int row, const Row& next,
                         ShownRow& shown, Cursor& cursor, int limit,
                         int skipColumn) {
  std::string out;
  const auto& caps = context.capabilities;
  for (int column = 1; column < limit; ++column) {
    const int i = column - 1;
    if (column == skipColumn || shown[i] == next[i]) {
      continue;
    }
    out += moveCursor(context, cursor, row, column, next, shown);
    const unsigned char code = next[i];
    const std::string_view text = cellText(code, context.encoding);

    // A run of one printable ASCII character goes out as the character and
    // a repeat count where the terminal offers one and it is shorter.
    int length = 1;
    if (caps.has(Capability::repeatCharacter) && text.size() == 1 &&
        text[0] >= 0x20 && text[0] < 0x7F) {
      int lastChanged = column;
      for (int k = column + 1;
           k < limit && k != skipColumn && next[k - 1] == code; ++k) {
        if (shown[k - 1] != next[k - 1]) {
          lastChanged = k;
        }
      }
      const int run = lastChanged - column + 1;
      if (run >= 2) {
        std::string repeat =
            parameterized(caps.get(Capability::repeatCharacter), text[0], run);
        if (!repeat.empty() && repeat.size() < static_cast<std::size_t>(run)) {
          out += repeat;
          length = run;
        }
      }
    }
    if (length == 1) {
      out += text;
    }
    for (int k = column; k < column + length; ++k) {
      shown[k - 1] = next[k - 1];
    }
    column += length - 1;
    cursor = afterWriting(context, row, column);
    if (length > 1 && column >= context.window.columns - 1) {
      // Some emulators leave a repeat that ends next to the right edge in
      // the pending-wrap state; only an absolute move is sure after it.
      cursor = {};
    }
  }
  return out;
}

// One row brought up to date: the changed cells written one by one, or,
// where the row ends in blanks, its changes before the blank tail written
// and the tail erased to the end of the line, whichever is shorter.
std::string renderRow(const Context& context, int row, const Row& next,
                      ShownRow& shown, Cursor& cursor) {
  const bool bottomRightScrolls =
      context.capabilities.autoMargins && context.window.rows == screenRows &&
      context.window.columns == screenColumns && row == screenRows;
  const int skipColumn = bottomRightScrolls ? screenColumns : 0;

  ShownRow plainShown = shown;
  Cursor plainCursor = cursor;
  std::string plain = writeChanges(context, row, next, plainShown, plainCursor,
                                   screenColumns + 1, skipColumn);

  const std::string& erase =
      context.capabilities.get(Capability::clearToLineEnd);
  int tail = screenColumns + 1;  // first column of the blank tail
  while (tail > 1 && showsBlank(next[tail - 2])) {
    --tail;
  }
  int firstChange = tail;
  while (firstChange <= screenColumns &&
         shown[firstChange - 1] == next[firstChange - 1]) {
    ++firstChange;
  }
  if (!erase.empty() && firstChange <= screenColumns) {
    ShownRow erasedShown = shown;
    Cursor erasedCursor = cursor;
    std::string erased = writeChanges(context, row, next, erasedShown,
                                      erasedCursor, firstChange, skipColumn);
    erased +=
        moveCursor(context, erasedCursor, row, firstChange, next, erasedShown);
    erased += erase;
    if (erased.size() < plain.size()) {
      for (int column = firstChange; column <= screenColumns; ++column) {
        erasedShown[column - 1] = next[column - 1];
      }
      shown = erasedShown;
      cursor = {row, firstChange};
      return erased;
    }
  }
  shown = plainShown;
  cursor = plainCursor;
  return plain;
}

std::string attributeBytes(const TerminalCapabilities& caps) {
  std::string out = caps.get(Capability::attributesOff);
  if (caps.colors >= 8 && caps.has(Capability::foreground) &&
      caps.has(Capability::background)) {
    out += parameterized(caps.get(Capability::foreground), lightGrey);
    out += parameterized(caps.get(Capability::background), black);
  }
  return out;
}

// Hiding is used only where the terminal can show the cursor again.
bool canHideCursor(const TerminalCapabilities& caps) {
  return caps.has(Capability::cursorHide) && caps.has(Capability::cursorShow);
}

}  // namespace

std::string_view cellText(unsigned char code, const TextEncoding& encoding) {
  if (code == 0) {
    return blankText;
  }
  if (code < 0x20 || code == 0x7F) {
    return standInText;
  }
  return encoding.cellBytes(code);
}

void invalidate(ShownFrame& shown) { shown = ShownFrame{}; }

std::string renderFrame(ShownFrame& shown, const ScreenModel& next,
                        const TerminalCapabilities& capabilities,
                        const TextEncoding& encoding, WindowSize window) {
  const Context context{capabilities, encoding, window};
  std::string out;
  if (!next.cursorVisible && shown.mark != ShownFrame::Mark::hidden &&
      canHideCursor(capabilities)) {
    out += capabilities.get(Capability::cursorHide);
    shown.mark = ShownFrame::Mark::hidden;
  }
  if (!shown.attributeSet) {
    out += attributeBytes(capabilities);
    shown.attributeSet = true;
  }
  // The diff works on what each cell shows, so that all control codes are
  // alike to it: a stand-in is a character like any other.
  std::array<Row, screenRows> shows{};
  for (int row = 0; row < screenRows; ++row) {
    for (int column = 0; column < screenColumns; ++column) {
      shows[row][column] = displayCode(next.cells[row][column]);
    }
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
  for (int row = 1; row <= screenRows; ++row) {
    out +=
        renderRow(context, row, shows[row - 1], shown.cells[row - 1], cursor);
  }
  if (next.cursorVisible) {
    const int row = std::clamp(next.cursorRow, 1, screenRows);
    const int column = std::clamp(next.cursorColumn, 1, screenColumns);
    out += moveCursor(context, cursor, row, column, shows[row - 1],
                      shown.cells[row - 1]);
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

std::string renderNotice(ShownFrame& shown, std::string_view cp737Notice,
                         const TerminalCapabilities& capabilities,
                         const TextEncoding& encoding, WindowSize window) {
  std::string out = attributeBytes(capabilities);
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
    while (!rest.empty() && rest.front() == ' ') {
      rest.remove_prefix(1);
    }
    std::size_t take = std::min(width, rest.size());
    if (take < rest.size()) {
      const std::size_t blank = rest.substr(0, take + 1).rfind(' ');
      if (blank != std::string_view::npos && blank > 0) {
        take = blank;
      }
    }
    out += parameterized(cup, row, 0);
    for (const char byte : rest.substr(0, take)) {
      out += cellText(static_cast<unsigned char>(byte), encoding);
    }
    rest.remove_prefix(take);
  }
  invalidate(shown);
  return out;
}

}  // namespace diarkes
