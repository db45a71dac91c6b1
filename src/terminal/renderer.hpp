// The diff renderer: from the frame the terminal shows and the next screen
// model, the bytes that make the terminal show the model, for one write.
// It knows terminfo strings and the text encoding, but does no I/O.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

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

// Forgets everything shown (after a resize, a resume, or foreign output):
// the next frame is a full repaint.
void invalidate(ShownFrame& shown);

// The bytes that turn the shown frame into next (only the changed cells,
// cursor moves by the cheapest of the terminal's strings), and the shown
// frame updated to match. On an exactly 80x25 window with automatic margins
// the bottom-right cell is never written: it would scroll the terminal.
// The bytes are made in state.bytes (cleared first) and viewed from it.
std::string_view renderFrame(FrameState& state, const ScreenModel& next);

// The bytes that blank the window and show a code page 737 notice from its
// top-left corner, wrapped at blanks to the window's width; the shown frame
// is invalidated, so the screen comes back in full afterwards. Made in
// state.bytes too.
std::string_view renderNotice(FrameState& state, std::string_view cp737Notice);

}  // namespace diarkes
