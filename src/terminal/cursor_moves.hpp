// The pieces of a frame's diff that the renderer's steps share, and the
// cheapest move of the cursor, for the renderer alone.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "console/screen_model.hpp"
#include "terminal/frame_state.hpp"
#include "terminal/terminal_capabilities.hpp"
#include "text/text_encoding.hpp"

namespace diarkes::render {

using Row = std::array<unsigned char, screenColumns>;

struct Cursor {
  int row = 0;  // 0: unknown
  int column = 0;

  bool known() const { return row > 0 && column > 0; }
  friend bool operator==(const Cursor&, const Cursor&) = default;
};

// Everything one frame's diff reads: the terminal's strings, the cells'
// bytes, and the move strings made for the terminal so far.
struct Context {
  const TerminalCapabilities& caps;
  const TextEncoding& encoding;
  WindowSize window;
  ShownFrame& shown;

  // The bytes of a cell showing code, which is no control code.
  std::string_view text(unsigned char code) const {
    return encoding.cellBytes(code);
  }
  // (row, column) 0-based within the screen; count along a row; a
  // printable ASCII character.
  std::string_view cup(int row, int column) const {
    return shown.address.get(caps.get(Capability::cursorAddress), row, column);
  }
  std::size_t cupFewest() const {
    return shown.address.fewest(caps.get(Capability::cursorAddress));
  }
  std::string_view cuf(int count) const {
    return shown.rightBy.get(caps.get(Capability::cursorRightBy), count, 0);
  }
  std::string_view rep(char character, int count) const {
    return shown.repeat.get(caps.get(Capability::repeatCharacter), character,
                            count);
  }
};

// One row of a frame as it is brought up to date: the cells the model
// wants and those the terminal shows (both as shown codes), the cursor as
// the bytes so far leave it, and the frame's bytes.
struct RowPass {
  const Context& context;
  int row;
  const Row& next;
  Row& shown;
  Cursor& cursor;
  FrameBytes& out;
};

// Appends the cheapest move of the cursor from `from` to the column of the
// pass's row: cup, or a move along the row, or a return and line feeds and
// then one (the row's cells serve to move by rewriting the cells left of the
// column).
void moveCursor(const RowPass& pass, Cursor from, int column);

}  // namespace diarkes::render
