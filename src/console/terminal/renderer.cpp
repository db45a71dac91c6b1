#include "console/terminal/renderer.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "text/cp737.hpp"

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

// The UTF-8 bytes of a cell's character (one to three) and their count, four
// bytes in all, so that a cell is appended by one fixed-size copy.
struct CellBytes {
  char bytes[3];
  unsigned char size;
};

constexpr std::array<CellBytes, 256> utf8Cells = [] {
  std::array<CellBytes, 256> cells{};
  for (int code = 0; code < 256; ++code) {
    const char32_t c =
        cp737ToUnicode[displayCode(static_cast<unsigned char>(code))];
    CellBytes& cell = cells[static_cast<std::size_t>(code)];
    if (c < 0x80) {
      cell = {{static_cast<char>(c), 0, 0}, 1};
    } else if (c < 0x800) {
      cell = {{static_cast<char>(0xC0 | (c >> 6)),
               static_cast<char>(0x80 | (c & 0x3F)), 0},
              2};
    } else {
      cell = {{static_cast<char>(0xE0 | (c >> 12)),
               static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
               static_cast<char>(0x80 | (c & 0x3F))},
              3};
    }
  }
  return cells;
}();
static_assert(sizeof(CellBytes) == 4);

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
  // Which of the prepared tables serves it: cup (row, column), cuf (count)
  // or rep (character, count).
  enum class Table { address, rightBy, repeat };

  Parameterized(const std::string& capability, Table kind,
                const PreparedMoves& moves, const std::string& source,
                bool prepared, std::size_t tableMinimum)
      : text(capability), table(kind), moves(moves) {
    if (prepared && source == capability) {
      ready = true;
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

  bool present() const { return !text.empty(); }
  // 0 where the terminal's string gives nothing. Prepared moves stay within
  // the screen, along a row by at most its width; prepared repeats are of
  // a character from 1 to 255 and at most a row's width.
  std::size_t length(int first, int second = 0) const {
    if (ready) {
      return prepared(first, second).size();
    }
    if (shape) {
      if (const std::size_t size = composedLength(*shape, first, second)) {
        return size;
      }
    }
    return parameterized(text, first, second).size();
  }
  void append(FrameBytes& out, int first, int second = 0) const {
    if (ready) {
      const std::size_t start = out.size();
      out.put(prepared(first, second));
      if (table == Table::repeat) {
        out.set(
            start +
                moves.repeatCharacterAt[static_cast<std::size_t>(second - 1)],
            static_cast<char>(first));
      }
      return;
    }
    std::string bytes;
    if (!shape || !appendComposed(bytes, *shape, first, second)) {
      bytes = parameterized(text, first, second);
    }
    out.put(bytes);
  }

  std::string_view prepared(int first, int second) const {
    switch (table) {
      case Table::address:
        return moves.cursorAddress(first, second);
      case Table::rightBy:
        return moves.cursorRightBy(first);
      case Table::repeat:
        break;
    }
    return moves.repeatTemplate(second);
  }

  const std::string& text;
  Table table;
  const PreparedMoves& moves;
  bool ready = false;  // the prepared table serves it
  std::optional<ParameterTemplate> shape;
  // No filled-in string is shorter.
  std::size_t minimum = 0;
};

// Everything one frame's diff reads, looked up once a frame.
struct Context {
  explicit Context(const TerminalCapabilities& caps,
                   const TextEncoding& textEncoding, WindowSize windowSize)
      : encoding(textEncoding),
        utf8(textEncoding.isUtf8()),
        window(windowSize),
        autoMargins(caps.autoMargins),
        address(caps.get(Capability::cursorAddress),
                Parameterized::Table::address, caps.moves,
                caps.moves.addressSource, !caps.moves.address.empty(),
                caps.moves.addressMinimum),
        rightBy(caps.get(Capability::cursorRightBy),
                Parameterized::Table::rightBy, caps.moves,
                caps.moves.rightBySource, !caps.moves.rightBy.empty(),
                caps.moves.rightByMinimum),
        repeat(caps.get(Capability::repeatCharacter),
               Parameterized::Table::repeat, caps.moves,
               caps.moves.repeatSource, !caps.moves.repeat.empty(),
               caps.moves.repeatMinimum),
        home(caps.get(Capability::cursorHome)),
        carriageReturn(caps.get(Capability::carriageReturn)),
        down(caps.get(Capability::cursorDown)),
        right(caps.get(Capability::cursorRight)),
        erase(caps.get(Capability::clearToLineEnd)) {
    // Rewriting the cells up to a change is the move of choice while it is
    // shorter than cup, no longer than cuf and, over up to eight cells, no
    // longer than as many cuf1.
    bridgeLimit = address.minimum;
    if (rightBy.present()) {
      bridgeLimit = std::min(bridgeLimit, rightBy.minimum + 1);
    }
    if (!utf8) {
      for (int code = 0; code < 256; ++code) {
        cellRoom = std::max(
            cellRoom,
            encoding.cellBytes(static_cast<unsigned char>(code)).size());
      }
    }
  }

  // The bytes of a cell of a code that is no control code.
  std::string_view text(unsigned char code) const {
    if (utf8) {
      const CellBytes& cell = utf8Cells[code];
      return {cell.bytes, cell.size};
    }
    return encoding.cellBytes(code);
  }
  std::size_t textSize(unsigned char code) const {
    return utf8 ? utf8Cells[code].size : encoding.cellBytes(code).size();
  }
  void put(FrameBytes& out, unsigned char code) const {
    out.commit(put(out.room(cellRoom), code));
  }
  // Writes a cell into room of at least cellRoom bytes; past its bytes.
  char* put(char* at, unsigned char code) const {
    if (utf8) {
      const CellBytes& cell = utf8Cells[code];
      std::memcpy(at, &cell, sizeof cell);
      return at + cell.size;
    }
    const std::string_view bytes = encoding.cellBytes(code);
    std::memcpy(at, bytes.data(), bytes.size());
    return at + bytes.size();
  }
  // Whether a run of one character starting at column may go out as a
  // repeat: a printable ASCII character the next cell before limit repeats.
  bool mayRepeat(const Row& next, int column, int limit) const {
    const unsigned char code = next[column - 1];
    if (!repeats || column + 1 >= limit || next[column] != code) {
      return false;
    }
    if (utf8) {
      return code >= 0x20 && code < 0x7F;
    }
    const std::string_view bytes = encoding.cellBytes(code);
    return bytes.size() == 1 && bytes[0] >= 0x20 && bytes[0] < 0x7F;
  }
  // Whether rewriting `cells` cells of `bytes` bytes is the shortest move
  // over them.
  bool bridgeWins(std::size_t bytes, int cells) const {
    return bytes < bridgeLimit &&
           (right.empty() || cells > 8 ||
            bytes <= right.size() * static_cast<std::size_t>(cells));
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
  std::size_t bridgeLimit = 0;
  bool repeats = repeat.present();
  // Room enough for writing any cell.
  std::size_t cellRoom = sizeof(CellBytes);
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
    bridge += context.textSize(next[i]);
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
    int k = from.column;
    for (; k < column && bridge < context.bridgeLimit; ++k) {
      if (shown[k - 1] != next[k - 1]) {
        break;
      }
      bridge += context.textSize(next[k - 1]);
    }
    if (k == column && context.bridgeWins(bridge, column - from.column)) {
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
                const Row& next, FrameBytes& out) {
  switch (move.way) {
    case Move::Way::address:
      context.address.append(out, row - 1, column - 1);
      return;
    case Move::Way::home:
      out.put(context.home);
      return;
    case Move::Way::rightward:
      break;
  }
  if (move.returns) {
    out.put(context.carriageReturn);
    for (int k = 0; k < move.downs; ++k) {
      out.put(context.down);
    }
  }
  switch (move.right) {
    case Move::Right::none:
      break;
    case Move::Right::bridge:
      for (int k = move.from; k < move.to; ++k) {
        context.put(out, next[k - 1]);
      }
      break;
    case Move::Right::by:
      context.rightBy.append(out, move.to - move.from);
      break;
    case Move::Right::steps:
      for (int k = move.from; k < move.to; ++k) {
        out.put(context.right);
      }
      break;
  }
}

void moveCursor(const Context& context, Cursor from, int row, int column,
                const Row& next, const Row& shown, FrameBytes& out) {
  appendMove(context, chooseMove(context, from, row, column, next, shown), row,
             column, next, out);
}

// Eight cells from p as one word, the first cell in the lowest byte.
std::uint64_t cellWord(const unsigned char* p) {
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, p, 8);
  } else {
    for (int k = 7; k >= 0; --k) {
      word = word << 8 | p[k];
    }
  }
  return word;
}

// The columns of a row where shown and next differ, one bit a cell: bit
// c - 1 for column c. Found eight cells at a time, once a row: writing
// moves only rightwards, so the bits behind it may go stale.
struct Changes {
  std::uint64_t low = 0;   // columns 1 to 64
  std::uint64_t high = 0;  // columns 65 to 80

  // The first changed column from `column` on, before limit; limit when
  // none is.
  int from(int column, int limit) const {
    int i = column - 1;
    if (i < 64) {
      if (const std::uint64_t bits = low >> i) {
        return std::min(limit, i + 1 + std::countr_zero(bits));
      }
      i = 64;
    }
    if (i < screenColumns) {
      if (const std::uint64_t bits = high >> (i - 64)) {
        return std::min(limit, i + 1 + std::countr_zero(bits));
      }
    }
    return limit;
  }
};

// One bit for each of the eight bytes of a word that is not zero, the byte
// first in memory in bit 0: a byte's high bit set where it is not zero,
// then the eight high bits gathered by one multiplication.
std::uint64_t nonZeroBytes(std::uint64_t word) {
  constexpr std::uint64_t lows = 0x7F7F7F7F7F7F7F7Fu;
  const std::uint64_t highs = (word | ((word & lows) + lows)) & ~lows;
  return ((highs >> 7) * 0x0102040810204080u) >> 56;
}

// The changes of a row, and whether next holds a control code (0 to 31,
// 127): (w - n * ones) & ~w & highs is not zero exactly where a byte of w
// is below n.
Changes changesOf(const Row& next, const Row& shown, bool& controls) {
  constexpr std::uint64_t ones = 0x0101010101010101u;
  constexpr std::uint64_t deletes = 0x7F7F7F7F7F7F7F7Fu;
  Changes changes;
  std::uint64_t found = 0;
  for (int i = 0; i < screenColumns; i += 8) {
    const std::uint64_t want = cellWord(next.data() + i);
    const std::uint64_t bits = nonZeroBytes(want ^ cellWord(shown.data() + i));
    const std::uint64_t del = want ^ deletes;
    found |= ((want - 0x20 * ones) & ~want) | ((del - ones) & ~del);
    if (i < 64) {
      changes.low |= bits << i;
    } else {
      changes.high |= bits << (i - 64);
    }
  }
  controls = (found & ~deletes) != 0;
  return changes;
}

// The first column of the blanks that end the row (past the row: none).
int blankTail(const Row& next) {
  constexpr std::uint64_t blanks = 0x2020202020202020u;
  for (int i = screenColumns; i > 0; i -= 8) {
    // The last cell of the eight that is not a blank ends the text.
    if (const std::uint64_t text = cellWord(next.data() + i - 8) ^ blanks) {
      return i - 8 + (63 - std::countl_zero(text)) / 8 + 2;
    }
  }
  return 1;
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

// The common short step right along a row, from column `from` to `to`:
// rewriting the cells between, where the terminal shows them already and no
// other move could be as short. False, and nothing appended, where another
// move is to be sized.
bool bridges(const Context& context, const Row& next, const Row& shown,
             int from, int to) {
  std::size_t bytes = 0;
  for (int k = from; k < to; ++k) {
    if (bytes >= context.bridgeLimit || shown[k - 1] != next[k - 1]) {
      return false;
    }
    bytes += context.textSize(next[k - 1]);
  }
  return context.bridgeWins(bytes, to - from);
}

// The bytes of the cells of next from column `from` up to `to`, as far as
// they stay below the limit of a bridge.
std::size_t bridgeBytes(const Context& context, const Row& next, int from,
                        int to) {
  std::size_t bytes = 0;
  for (int k = from; k < to && bytes < context.bridgeLimit; ++k) {
    bytes += context.textSize(next[k - 1]);
  }
  return bytes;
}

// Writes the cells of next from column `from` up to `to` into room.
char* putCells(const Context& context, const Row& next, int from, int to,
               char* at) {
  for (int k = from; k < to; ++k) {
    at = context.put(at, next[k - 1]);
  }
  return at;
}

// Appends the cells of one row that differ from what is shown, from the
// cursor on; columns from `limit` on are left alone. Updates shown and the
// cursor, and takes split at its column.
void writeChanges(const Context& context, int row, const Row& next, Row& shown,
                  const Changes& changes, Cursor& cursor, int limit,
                  int skipColumn, FrameBytes& out, Split& split) {
  // The skipped column is the row's last: the row ends before it.
  if (skipColumn > 0) {
    limit = std::min(limit, skipColumn);
  }
  int column = changes.from(1, limit);
  while (column < limit) {
    const int i = column - 1;
    if (!split.taken && column >= split.column) {
      split.taken = true;
      split.length = out.size();
      split.cursor = cursor;
    }
    if (cursor != Cursor{row, column}) {
      if (cursor.row == row && cursor.column < column &&
          bridges(context, next, shown, cursor.column, column)) {
        out.commit(putCells(context, next, cursor.column, column,
                            out.room(context.cellRoom * screenColumns)));
      } else {
        moveCursor(context, cursor, row, column, next, shown, out);
      }
    }
    const unsigned char code = next[i];

    // A run of one printable ASCII character goes out as the character and
    // a repeat count where the terminal offers one and it is shorter.
    if (context.mayRepeat(next, column, limit)) {
      const char character = context.text(code)[0];
      const int end = runEnd(next, column, limit);
      if (column < split.column && end > split.column) {
        split.sure = false;
      }
      const int run =
          static_cast<std::size_t>(end - column) > context.repeat.minimum
              ? lastChange(next, shown, column, end) - column + 1
              : 1;
      if (run >= 2) {
        const std::size_t repeat = context.repeat.length(character, run);
        if (repeat != 0 && repeat < static_cast<std::size_t>(run)) {
          context.repeat.append(out, character, run);
          std::fill_n(shown.begin() + i, run, code);
          column += run - 1;
          cursor = afterWriting(context, row, column);
          if (column >= context.window.columns - 1) {
            // Some emulators leave a repeat that ends next to the right
            // edge in the pending-wrap state; only an absolute move is
            // sure after it.
            cursor = {};
          }
          column = changes.from(column + 1, limit);
          continue;
        }
      }
    }
    // The cell, and the cells that follow on from it in one stretch: the
    // changed ones and the unchanged ones between them that are cheapest
    // rewritten. The stretch stops where the split is due, where a repeat
    // may start and where another move is to be sized.
    char* at = out.room(context.cellRoom * screenColumns);
    for (;;) {
      at = context.put(at, next[column - 1]);
      shown[column - 1] = next[column - 1];
      const int following = changes.from(column + 1, limit);
      if (following >= limit || (!split.taken && following >= split.column)) {
        break;
      }
      if (context.mayRepeat(next, following, limit)) {
        // A run too short to repeat goes on in the stretch.
        const int end = runEnd(next, following, limit);
        if (static_cast<std::size_t>(end - following) >
            context.repeat.minimum) {
          break;
        }
        if (following < split.column && end > split.column) {
          split.sure = false;
        }
      }
      if (following > column + 1 &&
          !context.bridgeWins(bridgeBytes(context, next, column + 1, following),
                              following - column - 1)) {
        break;
      }
      at = putCells(context, next, column + 1, following, at);
      column = following;
    }
    out.commit(at);
    cursor = afterWriting(context, row, column);
    column = changes.from(column + 1, limit);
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
               const Changes& changes, Cursor& cursor, FrameBytes& out,
               FrameBytes& scratch) {
  const bool bottomRightScrolls =
      context.autoMargins && context.window.rows == screenRows &&
      context.window.columns == screenColumns && row == screenRows;
  const int skipColumn = bottomRightScrolls ? screenColumns : 0;

  const int tail = blankTail(next);
  const int firstChange = changes.from(tail, screenColumns + 1);
  const bool canErase = !context.erase.empty() && firstChange <= screenColumns;

  const std::size_t start = out.size();
  const Row before = shown;
  const Cursor cursorBefore = cursor;
  Split split;
  split.column = canErase ? firstChange : screenColumns + 1;
  writeChanges(context, row, next, shown, changes, cursor, screenColumns + 1,
               skipColumn, out, split);
  if (!canErase) {
    return;
  }
  const std::size_t plain = out.size() - start;

  if (split.sure) {
    // Past the split the plain way spent no more than the erasing way
    // would with no move at all: nothing to size.
    if (plain - (split.length - start) <= context.erase.size()) {
      return;
    }
    const Move move =
        chooseMove(context, split.cursor, row, firstChange, next, shown);
    if (move.length != noMove &&
        split.length - start + move.length + context.erase.size() < plain) {
      out.truncate(split.length);
      appendMove(context, move, row, firstChange, next, out);
      out.put(context.erase);
      // Up to the tail the cells are as the plain way left them.
      std::copy(next.begin() + (firstChange - 1), next.end(),
                shown.begin() + (firstChange - 1));
      cursor = {row, firstChange};
    }
    return;
  }
  // A repeat reached into the tail: the erasing way is written out itself.
  scratch.clear();
  Row partShown = before;
  Cursor erasedCursor = cursorBefore;
  Split none;
  writeChanges(context, row, next, partShown, changes, erasedCursor,
               firstChange, skipColumn, scratch, none);
  moveCursor(context, erasedCursor, row, firstChange, next, partShown, scratch);
  scratch.put(context.erase);
  if (scratch.size() < plain) {
    out.truncate(start);
    out.put(scratch.view());
    std::copy(next.begin() + (firstChange - 1), next.end(),
              partShown.begin() + (firstChange - 1));
    shown = partShown;
    cursor = {row, firstChange};
  }
}

// The rows of next that differ from what is shown, bit row - 1. Every row
// is compared in full, without a branch a row: which rows change is hard to
// foresee, and stopping at a row's first difference cost the whole-range
// sweep 5 to 6 ms more (of about 45 ms rendering).
std::uint32_t changedRows(const ShownFrame& shown, const ScreenModel& next) {
  std::uint32_t rows = 0;
  for (int row = 0; row < screenRows; ++row) {
    std::uint64_t differ = 0;
    for (int i = 0; i < screenColumns; i += 8) {
      differ |= cellWord(next.cells[row].data() + i) ^
                cellWord(shown.cells[row].data() + i);
    }
    rows |= static_cast<std::uint32_t>(differ != 0) << row;
  }
  return rows;
}

bool holdsUnknown(const Row& cells) {
  return std::find(cells.begin(), cells.end(), ShownFrame::unknownCell) !=
         cells.end();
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

void FrameBytes::grow(std::size_t count) {
  const std::size_t capacity =
      std::max({std::size_t{4096}, 2 * capacity_, size_ + count});
  auto bigger = std::make_unique<char[]>(capacity);
  if (size_ > 0) {
    std::memcpy(bigger.get(), data_.get(), size_);
  }
  data_ = std::move(bigger);
  capacity_ = capacity;
}

void invalidate(ShownFrame& shown) { shown = ShownFrame{}; }

std::string renderFrame(ShownFrame& shown, const ScreenModel& next,
                        const TerminalCapabilities& capabilities,
                        const TextEncoding& encoding, WindowSize window) {
  FrameBytes out;
  return std::string(
      renderFrame(shown, next, capabilities, encoding, window, out));
}

std::string_view renderFrame(ShownFrame& shown, const ScreenModel& next,
                             const TerminalCapabilities& capabilities,
                             const TextEncoding& encoding, WindowSize window,
                             FrameBytes& out) {
  const Context context(capabilities, encoding, window);
  out.clear();
  if (!next.cursorVisible && shown.mark != ShownFrame::Mark::hidden &&
      canHideCursor(capabilities)) {
    out.put(capabilities.get(Capability::cursorHide));
    shown.mark = ShownFrame::Mark::hidden;
  }
  if (!shown.attributeSet) {
    out.put(attributeBytes(capabilities));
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
    shown.unknownRows = clear.empty() ? (1u << screenRows) - 1 : 0;
    if (!clear.empty()) {
      out.put(clear);
      cursor = {1, 1};
    }
    shown.cellsKnown = true;
  }
  // The diff works on what each cell shows, so that all control codes are
  // alike to it: a stand-in is a character like any other. A row the
  // terminal shows already is passed over whole: equal codes and no cell
  // unknown (the terminal shows no control code, so a row holding one
  // never matches but where it is unknown).
  FrameBytes scratch;
  for (std::uint32_t rows = changedRows(shown, next) | shown.unknownRows;
       rows != 0; rows &= rows - 1) {
    const int row = std::countr_zero(rows) + 1;
    const Row& cells = next.cells[row - 1];
    Row& shownRow = shown.cells[row - 1];
    const std::uint32_t bit = 1u << (row - 1);
    const bool unknown = (shown.unknownRows & bit) != 0;
    bool controls = false;
    const Changes changes = changesOf(cells, shownRow, controls);
    if (controls) {
      const Row codes = shownCodes(cells);
      renderRow(context, row, codes, shownRow,
                changesOf(codes, shownRow, controls), cursor, out, scratch);
    } else {
      renderRow(context, row, cells, shownRow, changes, cursor, out, scratch);
    }
    if (unknown && !holdsUnknown(shownRow)) {
      shown.unknownRows &= ~bit;
    }
  }
  if (next.cursorVisible) {
    const int row = std::clamp(next.cursorRow, 1, screenRows);
    const int column = std::clamp(next.cursorColumn, 1, screenColumns);
    moveCursor(context, cursor, row, column, shownCodes(next.cells[row - 1]),
               shown.cells[row - 1], out);
    cursor = {row, column};
    if (shown.mark != ShownFrame::Mark::shown) {
      out.put(capabilities.get(Capability::cursorShow));
      shown.mark = ShownFrame::Mark::shown;
    }
  }
  shown.cursorRow = cursor.row;
  shown.cursorColumn = cursor.column;
  return out.view();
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
