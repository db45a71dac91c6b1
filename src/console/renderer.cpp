#include "console/renderer.hpp"

#include <algorithm>
#include <cstring>
#include <optional>

namespace diarkes {
namespace {

using Row = std::array<unsigned char, screenColumns>;

// The PC shows code 0 as a blank; any other control code gets a visible
// stand-in, so no byte below 32 or 127 ever leaves a cell.
constexpr std::string_view blankText = " ";
constexpr std::string_view standInText = "?";

constexpr int lightGrey = 7;
constexpr int black = 0;

// The code whose character a cell shows: code 0 a blank, the other control
// codes the stand-in.
constexpr std::array<unsigned char, 256> displayCodes = [] {
  std::array<unsigned char, 256> codes{};
  for (int code = 0; code < 256; ++code) {
    codes[code] = code == 0 ? ' ' : (code < 0x20 || code == 0x7F) ? '?' : code;
  }
  return codes;
}();

bool showsBlank(unsigned char code) { return code == ' '; }

struct Cursor {
  int row = 0;  // 0: unknown
  int column = 0;

  bool known() const { return row > 0 && column > 0; }
  friend bool operator==(const Cursor&, const Cursor&) = default;
};

// A parameterised capability: its template where it has the plain shape,
// else the terminfo interpreter fills it in.
struct Parameterized {
  const std::string& text;
  std::optional<ParameterTemplate> shape;

  explicit Parameterized(const std::string& capability)
      : text(capability), shape(parameterTemplate(capability)) {}

  bool present() const { return !text.empty(); }
  // 0 where the terminal's string gives nothing.
  std::size_t length(int first, int second = 0) const {
    if (shape) {
      if (const std::size_t size = composedLength(*shape, first, second)) {
        return size;
      }
    }
    return parameterized(text, first, second).size();
  }
  void append(std::string& out, int first, int second = 0) const {
    if (!shape || !appendComposed(out, *shape, first, second)) {
      out += parameterized(text, first, second);
    }
  }
};

// Everything one frame's diff reads, looked up once a frame.
struct Context {
  explicit Context(const TerminalCapabilities& caps,
                   const TextEncoding& textEncoding, WindowSize windowSize)
      : encoding(textEncoding),
        window(windowSize),
        autoMargins(caps.autoMargins),
        address(caps.get(Capability::cursorAddress)),
        rightBy(caps.get(Capability::cursorRightBy)),
        repeat(caps.get(Capability::repeatCharacter)),
        home(caps.get(Capability::cursorHome)),
        carriageReturn(caps.get(Capability::carriageReturn)),
        down(caps.get(Capability::cursorDown)),
        right(caps.get(Capability::cursorRight)),
        erase(caps.get(Capability::clearToLineEnd)) {}

  // The bytes that show a cell of a code that is no control code.
  std::string_view text(unsigned char code) const {
    return encoding.cellBytes(code);
  }

  const TextEncoding& encoding;
  WindowSize window;
  bool autoMargins;
  Parameterized address;
  Parameterized rightBy;
  Parameterized repeat;
  std::string_view home;
  std::string_view carriageReturn;
  std::string_view down;
  std::string_view right;
  std::string_view erase;
};

// The column the cursor stands in after writing column c: past the screen's
// edge it is unknown (a pending wrap, a wrap or no move, by terminal).
Cursor afterWriting(const Context& context, int row, int column) {
  if (column < screenColumns || context.window.columns > screenColumns) {
    return {row, column + 1};
  }
  return {};
}

// A way to move the cursor, chosen by its length before any byte of it is
// made. Of equally long ways the first one tried is kept.
struct Move {
  enum class Way { address, home, rightward };
  // Along a row: by rewriting the cells between (a bridge), by cuf, or by
  // steps of cuf1.
  enum class Right { none, bridge, by, steps };

  Way way = Way::address;
  std::size_t length = 0;
  // A move rightward may first return to column 1 and go `downs` rows down.
  bool returns = false;
  int downs = 0;
  Right right = Right::none;
  int from = 0;
  int to = 0;
};

// Tries the moves right along one row from column `from` to `to`, each after
// `prefix` bytes (a return and line feeds), against the best move so far.
void tryRight(const Context& context, const Row& next, const Row& shown,
              int from, int to, std::size_t prefix, bool returns, int downs,
              Move& best) {
  auto offer = [&](Move::Right right, std::size_t length) {
    if (length < best.length) {
      best = {Move::Way::rightward, length, returns, downs, right, from, to};
    }
  };
  if (from == to) {
    offer(Move::Right::none, prefix);
    return;
  }
  // Rewriting the cells [from, to) moves the cursor across them; possible
  // only where the terminal already shows those very cells.
  std::size_t bridge = prefix;
  int column = from;
  for (; column < to && bridge < best.length; ++column) {
    const int i = column - 1;
    if (shown[i] != next[i]) {
      break;
    }
    bridge += context.text(next[i]).size();
  }
  if (column == to) {
    offer(Move::Right::bridge, bridge);
  }
  if (context.rightBy.present()) {
    if (const std::size_t length = context.rightBy.length(to - from)) {
      offer(Move::Right::by, prefix + length);
    }
  }
  if (!context.right.empty() && to - from <= 8) {
    offer(Move::Right::steps,
          prefix + context.right.size() * static_cast<std::size_t>(to - from));
  }
}

// Appends the cheapest move of the cursor to (row, column) of the screen;
// next and shown are that row's cells, used to move by rewriting cells.
void moveCursor(const Context& context, Cursor from, int row, int column,
                const Row& next, const Row& shown, std::string& out) {
  const Cursor to{row, column};
  if (from == to) {
    return;
  }
  Move best;
  best.length = context.address.length(row - 1, column - 1);
  if (best.length == 0) {
    best.length = static_cast<std::size_t>(-1);  // none better: still cup
  }
  if (row == 1 && column == 1 && !context.home.empty() &&
      context.home.size() < best.length) {
    best.way = Move::Way::home;
    best.length = context.home.size();
  }
  if (from.known()) {
    if (from.row == row && from.column < column) {
      tryRight(context, next, shown, from.column, column, 0, false, 0, best);
    }
    const std::string_view cr = context.carriageReturn;
    if (!cr.empty() && from.row <= row && row - from.row <= 2 &&
        (from.row < row || column < from.column) &&
        (from.row == row || !context.down.empty())) {
      const int downs = row - from.row;
      tryRight(
          context, next, shown, 1, column,
          cr.size() + context.down.size() * static_cast<std::size_t>(downs),
          true, downs, best);
    }
  }

  switch (best.way) {
    case Move::Way::address:
      context.address.append(out, row - 1, column - 1);
      return;
    case Move::Way::home:
      out += context.home;
      return;
    case Move::Way::rightward:
      break;
  }
  if (best.returns) {
    out += context.carriageReturn;
    for (int k = 0; k < best.downs; ++k) {
      out += context.down;
    }
  }
  switch (best.right) {
    case Move::Right::none:
      break;
    case Move::Right::bridge:
      for (int k = best.from; k < best.to; ++k) {
        out += context.text(next[k - 1]);
      }
      break;
    case Move::Right::by:
      context.rightBy.append(out, best.to - best.from);
      break;
    case Move::Right::steps:
      for (int k = best.from; k < best.to; ++k) {
        out += context.right;
      }
      break;
  }
}

// Appends the cells of one row that differ from what is shown, from the
// cursor on; columns from `limit` on are left alone. Updates shown and the
// cursor.
void writeChanges(const Context& context, int row, const Row& next, Row& shown,
                  Cursor& cursor, int limit, int skipColumn, std::string& out) {
  for (int column = 1; column < limit; ++column) {
    const int i = column - 1;
    if (column == skipColumn || shown[i] == next[i]) {
      continue;
    }
    moveCursor(context, cursor, row, column, next, shown, out);
    const unsigned char code = next[i];
    const std::string_view text = context.text(code);

    // A run of one printable ASCII character goes out as the character and
    // a repeat count where the terminal offers one and it is shorter.
    int length = 1;
    if (context.repeat.present() && text.size() == 1 && text[0] >= 0x20 &&
        text[0] < 0x7F) {
      int lastChanged = column;
      for (int k = column + 1;
           k < limit && k != skipColumn && next[k - 1] == code; ++k) {
        if (shown[k - 1] != next[k - 1]) {
          lastChanged = k;
        }
      }
      const int run = lastChanged - column + 1;
      if (run >= 2) {
        const std::size_t repeat = context.repeat.length(text[0], run);
        if (repeat != 0 && repeat < static_cast<std::size_t>(run)) {
          context.repeat.append(out, text[0], run);
          length = run;
        }
      }
    }
    if (length == 1) {
      out += text;
    }
    std::fill_n(shown.begin() + i, length, code);
    column += length - 1;
    cursor = afterWriting(context, row, column);
    if (length > 1 && column >= context.window.columns - 1) {
      // Some emulators leave a repeat that ends next to the right edge in
      // the pending-wrap state; only an absolute move is sure after it.
      cursor = {};
    }
  }
}

// One row brought up to date, appended to out: the changed cells written
// one by one, or, where the row ends in blanks, its changes before the blank
// tail written and the tail erased to the end of the line, whichever is
// shorter. scratch is room for the second way.
void renderRow(const Context& context, int row, const Row& next, Row& shown,
               Cursor& cursor, std::string& out, std::string& scratch) {
  const bool bottomRightScrolls =
      context.autoMargins && context.window.rows == screenRows &&
      context.window.columns == screenColumns && row == screenRows;
  const int skipColumn = bottomRightScrolls ? screenColumns : 0;

  int tail = screenColumns + 1;  // first column of the blank tail
  while (tail > 1 && showsBlank(next[tail - 2])) {
    --tail;
  }
  int firstChange = tail;
  while (firstChange <= screenColumns &&
         shown[firstChange - 1] == next[firstChange - 1]) {
    ++firstChange;
  }

  const std::size_t start = out.size();
  Row plainShown = shown;
  Cursor plainCursor = cursor;
  writeChanges(context, row, next, plainShown, plainCursor, screenColumns + 1,
               skipColumn, out);

  if (!context.erase.empty() && firstChange <= screenColumns) {
    scratch.clear();
    Row erasedShown = shown;
    Cursor erasedCursor = cursor;
    writeChanges(context, row, next, erasedShown, erasedCursor, firstChange,
                 skipColumn, scratch);
    moveCursor(context, erasedCursor, row, firstChange, next, erasedShown,
               scratch);
    scratch += context.erase;
    if (scratch.size() < out.size() - start) {
      out.resize(start);
      out += scratch;
      std::copy(next.begin() + (firstChange - 1), next.end(),
                erasedShown.begin() + (firstChange - 1));
      shown = erasedShown;
      cursor = {row, firstChange};
      return;
    }
  }
  shown = plainShown;
  cursor = plainCursor;
}

// The codes the cells of one row of the model show.
Row shownCodes(const std::array<unsigned char, screenColumns>& cells) {
  Row codes;
  for (int column = 0; column < screenColumns; ++column) {
    codes[column] = displayCodes[cells[column]];
  }
  return codes;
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
  const Context context(capabilities, encoding, window);
  std::string out;
  out.reserve(512);
  if (!next.cursorVisible && shown.mark != ShownFrame::Mark::hidden &&
      canHideCursor(capabilities)) {
    out += capabilities.get(Capability::cursorHide);
    shown.mark = ShownFrame::Mark::hidden;
  }
  if (!shown.attributeSet) {
    out += attributeBytes(capabilities);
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
  // terminal shows already is passed over whole: equal bytes and no code 0
  // (no code the terminal shows is 0, and the other controls never match).
  std::string scratch;
  for (int row = 1; row <= screenRows; ++row) {
    const auto& cells = next.cells[row - 1];
    Row& shownRow = shown.cells[row - 1];
    if (std::memcmp(cells.data(), shownRow.data(), screenColumns) == 0 &&
        std::memchr(cells.data(), 0, screenColumns) == nullptr) {
      continue;
    }
    renderRow(context, row, shownCodes(cells), shownRow, cursor, out, scratch);
  }
  if (next.cursorVisible) {
    const int row = std::clamp(next.cursorRow, 1, screenRows);
    const int column = std::clamp(next.cursorColumn, 1, screenColumns);
    moveCursor(context, cursor, row, column, shownCodes(next.cells[row - 1]),
               shown.cells[row - 1], out);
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
