#include "console/renderer.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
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
// codes the stand-in. Without branches, so that a row is mapped in a few
// vector steps.
constexpr unsigned char displayCode(unsigned char code) {
  const bool blank = code == 0;
  const bool control = code < 0x20 || code == 0x7F;
  const unsigned char standIn = blank ? ' ' : '?';
  return control ? standIn : code;
}

constexpr std::array<char, 128> asciiCharacters = [] {
  std::array<char, 128> characters{};
  for (int code = 0; code < 128; ++code) {
    characters[code] = static_cast<char>(code);
  }
  return characters;
}();

bool showsBlank(unsigned char code) { return code == ' '; }

struct Cursor {
  int row = 0;  // 0: unknown
  int column = 0;

  bool known() const { return row > 0 && column > 0; }
  friend bool operator==(const Cursor&, const Cursor&) = default;
};

// A parameterised capability: its prepared strings where the capabilities
// hold them, else its template where it has the plain shape, else the
// terminfo interpreter fills it in.
struct Parameterized {
  // The prepared strings of one parameter, or of two (row and column).
  using Lookup = std::string_view (*)(const PreparedMoves&, int, int);

  Parameterized(const std::string& capability, const PreparedMoves* moves,
                Lookup lookup, std::size_t tableMinimum)
      : text(capability), table(moves), find(lookup) {
    if (table != nullptr) {
      minimum = tableMinimum;
      return;
    }
    shape = parameterTemplate(capability);
    if (shape) {
      for (int k = 0; k < shape->pieceCount; ++k) {
        const auto& piece = shape->pieces[static_cast<std::size_t>(k)];
        minimum += piece.literal.size() + (piece.parameter >= 0 ? 1 : 0);
      }
    }
  }
  explicit Parameterized(const std::string& capability)
      : Parameterized(capability, nullptr, nullptr, 0) {}

  bool present() const { return !text.empty(); }
  // 0 where the terminal's string gives nothing.
  std::size_t length(int first, int second = 0) const {
    if (table != nullptr) {
      return find(*table, first, second).size();
    }
    if (shape) {
      if (const std::size_t size = composedLength(*shape, first, second)) {
        return size;
      }
    }
    return parameterized(text, first, second).size();
  }
  void append(std::string& out, int first, int second = 0) const {
    if (table != nullptr) {
      out += find(*table, first, second);
    } else if (!shape || !appendComposed(out, *shape, first, second)) {
      out += parameterized(text, first, second);
    }
  }

  const std::string& text;
  const PreparedMoves* table;
  Lookup find;
  std::optional<ParameterTemplate> shape;
  // No filled-in string is shorter.
  std::size_t minimum = 0;
};

// The prepared moves of the capabilities where they were made from the
// strings the capabilities hold now.
const PreparedMoves* addressTable(const TerminalCapabilities& caps) {
  const PreparedMoves& moves = caps.moves;
  return !moves.address.empty() &&
                 moves.addressSource == caps.get(Capability::cursorAddress)
             ? &moves
             : nullptr;
}
const PreparedMoves* rightByTable(const TerminalCapabilities& caps) {
  const PreparedMoves& moves = caps.moves;
  return !moves.rightBy.empty() &&
                 moves.rightBySource == caps.get(Capability::cursorRightBy)
             ? &moves
             : nullptr;
}

// Moves stay within the screen, and along a row by at most its width.
std::string_view preparedAddress(const PreparedMoves& moves, int row,
                                 int column) {
  return moves.cursorAddress(row, column);
}
std::string_view preparedRightBy(const PreparedMoves& moves, int count, int) {
  return moves.cursorRightBy(count);
}

// Everything one frame's diff reads, looked up once a frame.
struct Context {
  explicit Context(const TerminalCapabilities& caps,
                   const TextEncoding& textEncoding, WindowSize windowSize)
      : encoding(textEncoding),
        utf8(textEncoding.isUtf8()),
        window(windowSize),
        autoMargins(caps.autoMargins),
        address(caps.get(Capability::cursorAddress), addressTable(caps),
                preparedAddress, caps.moves.addressMinimum),
        rightBy(caps.get(Capability::cursorRightBy), rightByTable(caps),
                preparedRightBy, caps.moves.rightByMinimum),
        repeat(caps.get(Capability::repeatCharacter)),
        home(caps.get(Capability::cursorHome)),
        carriageReturn(caps.get(Capability::carriageReturn)),
        down(caps.get(Capability::cursorDown)),
        right(caps.get(Capability::cursorRight)),
        erase(caps.get(Capability::clearToLineEnd)) {}

  // The bytes that show a cell of a code that is no control code. In UTF-8
  // the lower half of code page 737, ASCII, stands for itself.
  std::string_view text(unsigned char code) const {
    if (utf8 && code < 0x80) {
      return {&asciiCharacters[code], 1};
    }
    return encoding.cellBytes(code);
  }

  const TextEncoding& encoding;
  bool utf8;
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

constexpr std::size_t noMove = static_cast<std::size_t>(-1);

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

// Appends text; most cells are one byte.
void append(std::string& out, std::string_view text) {
  if (text.size() == 1) {
    out.push_back(text[0]);
  } else {
    out.append(text);
  }
}

// The cheapest move of the cursor to (row, column) of the screen; next and
// shown are that row's cells, used to move by rewriting cells (only those
// left of the column).
Move chooseMove(const Context& context, Cursor from, int row, int column,
                const Row& next, const Row& shown) {
  Move best;
  if (from == Cursor{row, column}) {
    best.way = Move::Way::rightward;  // already there: no bytes at all
    return best;
  }
  if (from.row == row && from.column < column && (row != 1 || column != 1)) {
    // The common short step along a row: rewriting the few cells between
    // wins outright when no other way can be as short (cup and home win
    // ties, the others must be shorter).
    std::size_t bridge = 0;
    const std::size_t bound = context.address.minimum;
    int k = from.column;
    for (; k < column && bridge < bound; ++k) {
      if (shown[k - 1] != next[k - 1]) {
        break;
      }
      bridge += context.text(next[k - 1]).size();
    }
    if (k == column && bridge < bound &&
        (!context.rightBy.present() || bridge <= context.rightBy.minimum) &&
        (context.right.empty() || column - from.column > 8 ||
         bridge <= context.right.size() *
                       static_cast<std::size_t>(column - from.column))) {
      return {Move::Way::rightward, bridge,      false, 0,
              Move::Right::bridge,  from.column, column};
    }
  }
  best.length = context.address.length(row - 1, column - 1);
  if (best.length == 0) {
    best.length = noMove;  // nothing better: still cup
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
  return best;
}

// Appends the bytes of a move to (row, column) chosen by chooseMove.
void appendMove(const Context& context, const Move& move, int row, int column,
                const Row& next, std::string& out) {
  switch (move.way) {
    case Move::Way::address:
      context.address.append(out, row - 1, column - 1);
      return;
    case Move::Way::home:
      out += context.home;
      return;
    case Move::Way::rightward:
      break;
  }
  if (move.returns) {
    out += context.carriageReturn;
    for (int k = 0; k < move.downs; ++k) {
      out += context.down;
    }
  }
  switch (move.right) {
    case Move::Right::none:
      break;
    case Move::Right::bridge:
      for (int k = move.from; k < move.to; ++k) {
        append(out, context.text(next[k - 1]));
      }
      break;
    case Move::Right::by:
      context.rightBy.append(out, move.to - move.from);
      break;
    case Move::Right::steps:
      for (int k = move.from; k < move.to; ++k) {
        out += context.right;
      }
      break;
  }
}

void moveCursor(const Context& context, Cursor from, int row, int column,
                const Row& next, const Row& shown, std::string& out) {
  appendMove(context, chooseMove(context, from, row, column, next, shown), row,
             column, next, out);
}

// The first column from `column` on, before limit, where shown and next
// differ; limit when none does. Eight cells at a time: most are alike.
int nextChange(const Row& next, const Row& shown, int column, int limit) {
  int i = column - 1;
  const int end = limit - 1;
  for (; i + 8 <= end; i += 8) {
    std::uint64_t want = 0;
    std::uint64_t have = 0;
    std::memcpy(&want, next.data() + i, 8);
    std::memcpy(&have, shown.data() + i, 8);
    if (want != have) {
      const std::uint64_t differ = want ^ have;
      if constexpr (std::endian::native == std::endian::little) {
        return i + 1 + std::countr_zero(differ) / 8;
      } else {
        return i + 1 + std::countl_zero(differ) / 8;
      }
    }
  }
  while (i < end && next[i] == shown[i]) {
    ++i;
  }
  return i + 1;
}

// The first column of the blanks that end the row (past the row: none).
int blankTail(const Row& next) {
  constexpr std::uint64_t blanks = 0x2020202020202020u;
  int i = screenColumns;  // one past the last cell looked at, 0-based
  for (; i >= 8; i -= 8) {
    std::uint64_t cells = 0;
    std::memcpy(&cells, next.data() + i - 8, 8);
    if (cells != blanks) {
      break;
    }
  }
  while (i > 0 && showsBlank(next[i - 1])) {
    --i;
  }
  return i + 1;
}

// The end of the run of next[column]'s code from column on: the first
// column before limit with another code, or limit.
int runEnd(const Row& next, int column, int limit) {
  const unsigned char code = next[column - 1];
  const std::uint64_t codes = 0x0101010101010101u * code;
  int i = column;
  const int end = limit - 1;
  for (; i + 8 <= end; i += 8) {
    std::uint64_t cells = 0;
    std::memcpy(&cells, next.data() + i, 8);
    if (cells != codes) {
      break;
    }
  }
  while (i < end && next[i] == code) {
    ++i;
  }
  return i + 1;
}

// The last column in [from, to) where shown and next differ; from differs.
int lastChange(const Row& next, const Row& shown, int from, int to) {
  int i = to - 1;  // one past the last cell looked at, 0-based
  const int begin = from - 1;
  for (; i - 8 >= begin; i -= 8) {
    std::uint64_t want = 0;
    std::uint64_t have = 0;
    std::memcpy(&want, next.data() + i - 8, 8);
    std::memcpy(&have, shown.data() + i - 8, 8);
    if (want != have) {
      break;
    }
  }
  while (i > begin && next[i - 1] == shown[i - 1]) {
    --i;
  }
  return i;  // the 1-based column of the cell at i - 1
}

// Where writing a row stood when it first came to a column: the bytes so
// far and the cursor. Sure when nothing written before that column looked
// at the cells from it on, so that writing the row only up to the column
// would have sent the very same bytes.
struct Split {
  int column = screenColumns + 1;
  bool taken = false;
  bool sure = true;
  std::size_t length = 0;
  Cursor cursor;
};

// Appends the cells of one row that differ from what is shown, from the
// cursor on; columns from `limit` on are left alone. Updates shown and the
// cursor, and takes split at its column.
void writeChanges(const Context& context, int row, const Row& next, Row& shown,
                  Cursor& cursor, int limit, int skipColumn, std::string& out,
                  Split& split) {
  // The skipped column is the row's last: the row ends before it.
  if (skipColumn > 0) {
    limit = std::min(limit, skipColumn);
  }
  int column = nextChange(next, shown, 1, limit);
  while (column < limit) {
    const int i = column - 1;
    if (!split.taken && column >= split.column) {
      split.taken = true;
      split.length = out.size();
      split.cursor = cursor;
    }
    if (cursor != Cursor{row, column}) {
      moveCursor(context, cursor, row, column, next, shown, out);
    }
    const unsigned char code = next[i];
    const std::string_view text = context.text(code);

    // A run of one printable ASCII character goes out as the character and
    // a repeat count where the terminal offers one and it is shorter.
    int length = 1;
    if (column + 1 < limit && next[i + 1] == code && context.repeat.present() &&
        text.size() == 1 && text[0] >= 0x20 && text[0] < 0x7F) {
      const int end = runEnd(next, column, limit);
      if (column < split.column && end > split.column) {
        split.sure = false;
      }
      const int run =
          static_cast<std::size_t>(end - column) > context.repeat.minimum
              ? lastChange(next, shown, column, end) - column + 1
              : 1;
      if (run >= 2) {
        const std::size_t repeat = context.repeat.length(text[0], run);
        if (repeat != 0 && repeat < static_cast<std::size_t>(run)) {
          context.repeat.append(out, text[0], run);
          length = run;
        }
      }
    }
    if (length == 1) {
      append(out, text);
      shown[i] = code;
    } else {
      std::fill_n(shown.begin() + i, length, code);
    }
    column += length - 1;
    cursor = afterWriting(context, row, column);
    if (length > 1 && column >= context.window.columns - 1) {
      // Some emulators leave a repeat that ends next to the right edge in
      // the pending-wrap state; only an absolute move is sure after it.
      cursor = {};
    }
    ++column;
    if (column < limit && shown[column - 1] == next[column - 1]) {
      column = nextChange(next, shown, column + 1, limit);
    }
  }
  if (!split.taken) {
    split.taken = true;
    split.length = out.size();
    split.cursor = cursor;
  }
}

// One row brought up to date, appended to out: the changed cells written
// one by one, or, where the row ends in blanks, its changes before the blank
// tail written and the tail erased to the end of the line, whichever is
// shorter. Both ways write the cells before the tail alike, so the second
// is mostly known from the first; scratch is room for it where not.
void renderRow(const Context& context, int row, const Row& next, Row& shown,
               Cursor& cursor, std::string& out, std::string& scratch) {
  const bool bottomRightScrolls =
      context.autoMargins && context.window.rows == screenRows &&
      context.window.columns == screenColumns && row == screenRows;
  const int skipColumn = bottomRightScrolls ? screenColumns : 0;

  const int tail = blankTail(next);
  const int firstChange = nextChange(next, shown, tail, screenColumns + 1);
  const bool canErase = !context.erase.empty() && firstChange <= screenColumns;

  const std::size_t start = out.size();
  const Row before = shown;
  const Cursor cursorBefore = cursor;
  Split split;
  split.column = canErase ? firstChange : screenColumns + 1;
  writeChanges(context, row, next, shown, cursor, screenColumns + 1, skipColumn,
               out, split);
  if (!canErase) {
    return;
  }
  const std::size_t plain = out.size() - start;

  // Up to the tail the cells are as the plain way left them.
  Row erasedShown = shown;
  std::copy(next.begin() + (firstChange - 1), next.end(),
            erasedShown.begin() + (firstChange - 1));
  if (split.sure) {
    const Move move =
        chooseMove(context, split.cursor, row, firstChange, next, shown);
    if (move.length != noMove &&
        split.length - start + move.length + context.erase.size() < plain) {
      out.resize(split.length);
      appendMove(context, move, row, firstChange, next, out);
      out += context.erase;
      shown = erasedShown;
      cursor = {row, firstChange};
    }
    return;
  }
  // A repeat reached into the tail: the erasing way is written out itself.
  scratch.clear();
  Row partShown = before;
  Cursor erasedCursor = cursorBefore;
  Split none;
  writeChanges(context, row, next, partShown, erasedCursor, firstChange,
               skipColumn, scratch, none);
  moveCursor(context, erasedCursor, row, firstChange, next, partShown, scratch);
  scratch += context.erase;
  if (scratch.size() < plain) {
    out.resize(start);
    out += scratch;
    std::copy(next.begin() + (firstChange - 1), next.end(),
              partShown.begin() + (firstChange - 1));
    shown = partShown;
    cursor = {row, firstChange};
  }
}

// The codes the cells of one row of the model show.
Row shownCodes(const std::array<unsigned char, screenColumns>& cells) {
  Row codes;
  for (int column = 0; column < screenColumns; ++column) {
    codes[column] = displayCode(cells[column]);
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
