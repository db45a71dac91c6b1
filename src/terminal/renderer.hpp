// The diff renderer: from the frame the terminal shows and the next screen
// model, the bytes that make the terminal show the model, for one write.
// It knows terminfo strings and the text encoding, but does no I/O.
#pragma once

#include <string_view>

#include "console/screen_model.hpp"
#include "terminal/frame_state.hpp"

namespace diarkes {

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
