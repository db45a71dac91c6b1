// What the renderer keeps from frame to frame: the window, the pen, what the
// terminal shows and the move strings made for it. Shared by the renderer's
// steps and its caller.
#pragma once

#include <array>
#include <string>

#include "console/screen_model.hpp"
#include "terminal/terminal_capabilities.hpp"
#include "text/text_encoding.hpp"

namespace diarkes {

struct WindowSize {
  int rows = screenRows;
  int columns = screenColumns;
};

// Whether the program sets its own colours (light grey on black) or draws
// in the terminal's default pen, as a user who set NO_COLOR asks.
enum class Colours { own, terminalDefault };

// What the terminal shows, as far as the renderer knows (the cells of the
// 80x25 screen in its top-left corner, the cursor, attribute and mark; what
// is unknown is sent in full next time), and the move strings made for it.
struct ShownFrame {
  enum class Mark { unknown, hidden, shown };

  // A cell always shows a printable character, so 0 marks a cell not known.
  static constexpr unsigned char unknownCell = 0;
  // Code page 737 code of what each cell shows, or unknownCell.
  std::array<std::array<unsigned char, screenColumns>, screenRows> cells{};
  bool cellsKnown = false;
  int cursorRow = 0;  // 1-based; 0 when unknown
  int cursorColumn = 0;
  bool attributeSet = false;
  Mark mark = Mark::unknown;
  // cup, cuf and rep as made so far.
  MadeStrings address{screenRows, screenColumns};  // row, column
  MadeStrings rightBy{screenColumns + 1, 1};       // count
  MadeStrings repeat{128, screenColumns + 1};      // character, count
};

// The bytes of a frame. The caller keeps one across frames, so that its
// room is made once, not allocated every frame.
using FrameBytes = std::string;

// What frames are drawn for and kept from frame to frame: the terminal's
// strings and encoding, the pen and the window; what the terminal shows,
// and the room for the bytes of the next frame.
struct FrameState {
  const TerminalCapabilities& capabilities;
  const TextEncoding& encoding;
  Colours colours = Colours::own;
  WindowSize window{};
  ShownFrame shown{};
  FrameBytes bytes{};
};

}  // namespace diarkes
