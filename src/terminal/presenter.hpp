// What the terminal is to show, and the bytes that show it: the last screen
// model, or the small-window notice while the window is smaller than the
// screen; the frame the terminal shows, the room for the next frame's
// bytes and the window's size, all kept from frame to frame. No I/O: the
// caller writes the bytes.
#pragma once

#include <string>
#include <string_view>

#include "console/screen_model.hpp"
#include "terminal/renderer.hpp"
#include "terminal/terminal_capabilities.hpp"
#include "text/text_encoding.hpp"

namespace diarkes {

class Presenter {
 public:
  Presenter(TerminalCapabilities capabilities, TextEncoding encoding,
            Colours colours, std::string_view cp737Notice, WindowSize window);
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  const TerminalCapabilities& capabilities() const { return capabilities_; }
  const TextEncoding& encoding() const { return encoding_; }
  // The window is smaller than the screen: the notice stands in for it.
  bool small() const { return small_; }

  // The terminal may show anything now (its modes were set anew, a shell
  // wrote over it, a frame was cut short): the next bytes draw in full.
  void forget() { invalidate(frames_.shown); }

  // The model shown from now on, for the frames below.
  void keep(const ScreenModel& model) {
    last_ = model;
    hasModel_ = true;
  }
  // The bytes that show the model from now on: the changes since the last
  // frame; the notice instead, once, while the window is too small.
  std::string_view show(const ScreenModel& model);
  // The window has this size now: the bytes that draw everything again, the
  // notice when it is too small (nothing before the first model).
  std::string_view redraw(WindowSize window);
  // The last model with the cursor mark shown at its cell, as the terminal
  // is left at a stop and at the end; nothing before the first model or
  // while the notice stands.
  std::string_view lastWithCursor();

 private:
  std::string_view notice();

  const TerminalCapabilities capabilities_;
  const TextEncoding encoding_;
  const std::string notice_;
  FrameState frames_;
  ScreenModel last_{};
  bool hasModel_ = false;
  bool small_ = false;
  bool noticeShown_ = false;
};

}  // namespace diarkes
