#include "terminal/cursor_moves.hpp"

#include <string>

namespace diarkes::render {
namespace {

// The shortest of the moves offered, of equally long ones the first, and
// shorter than the limit. No move is empty, so none yet (or a cup tiparm
// could not fill in) loses to any.
struct Shortest {
  std::string bytes;
  std::size_t limit = std::string::npos;

  std::size_t length() const { return bytes.empty() ? limit : bytes.size(); }
  void offer(std::string_view move) {
    if (move.size() < length()) {
      bytes = move;
    }
  }
};

// Columns [from, to) of a row.
struct Stretch {
  int from;
  int to;
};

// Offers the moves right along the row across the stretch, each after
// prefix (a return and line feeds).
void offerRight(const RowPass& pass, Stretch stretch, std::string_view prefix,
                Shortest& best) {
  const auto [from, to] = stretch;
  std::string move(prefix);
  // Rewriting the cells [from, to) moves the cursor across them; possible
  // only where the terminal already shows those very cells.
  int column = from;
  for (; column < to && move.size() < best.length(); ++column) {
    if (pass.shown[column - 1] != pass.next[column - 1]) {
      break;
    }
    move += pass.context.text(pass.next[column - 1]);
  }
  if (column == to) {
    best.offer(move);
  }
  if (from == to) {
    return;
  }
  if (const std::string_view by = pass.context.cuf(to - from); !by.empty()) {
    move.assign(prefix).append(by);
    best.offer(move);
  }
  const std::string_view right = pass.context.caps.get(Capability::cursorRight);
  if (!right.empty() && to - from <= 8) {
    move.assign(prefix);
    for (int k = from; k < to; ++k) {
      move += right;
    }
    best.offer(move);
  }
}

// Offers the moves of the cursor from `from` to the column of the pass's row
// besides cup, in their order; the row's cells serve to move by rewriting
// cells (only those left of the column).
void offerRelativeMoves(const RowPass& pass, Cursor from, int column,
                        Shortest& best) {
  const Context& context = pass.context;
  const int row = pass.row;
  const std::string_view home = context.caps.get(Capability::cursorHome);
  if (row == 1 && column == 1 && !home.empty()) {
    best.offer(home);
  }
  if (from.known() && from.row == row && from.column < column) {
    offerRight(pass, {from.column, column}, "", best);
  }
  // A return, and a line feed or two, then rightward from column 1.
  const std::string_view cr = context.caps.get(Capability::carriageReturn);
  const std::string_view down = context.caps.get(Capability::cursorDown);
  const int downs = row - from.row;
  if (from.known() && !cr.empty() && downs >= 0 && downs <= 2 &&
      (downs > 0 || column < from.column) && (downs == 0 || !down.empty())) {
    std::string prefix(cr);
    for (int k = 0; k < downs; ++k) {
      prefix += down;
    }
    offerRight(pass, {1, column}, prefix, best);
  }
}

}  // namespace

// cup is offered first, and filled in only where it may be the shortest, as
// tiparm is costly: a move shorter than any cup the terminal can make wins
// without it.
void moveCursor(const RowPass& pass, Cursor from, int column) {
  if (from == Cursor{pass.row, column}) {
    return;
  }
  Shortest relative{{}, pass.context.cupFewest()};
  offerRelativeMoves(pass, from, column, relative);
  if (!relative.bytes.empty()) {
    pass.out += relative.bytes;
    return;
  }
  Shortest best;
  best.offer(pass.context.cup(pass.row - 1, column - 1));
  offerRelativeMoves(pass, from, column, best);
  pass.out += best.bytes;
}

}  // namespace diarkes::render
