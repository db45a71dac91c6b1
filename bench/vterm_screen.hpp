// A terminal emulator (libvterm) of 80x25 fed with a program's output, so
// that what the program drew can be compared with the screen it meant.
#pragma once

#include <string_view>

#include "frame_file.hpp"

struct VTerm;
struct VTermScreen;

namespace diarkes::bench {

class VtermScreen {
 public:
  VtermScreen();
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void feed(std::string_view bytes);
  // Every cell equal to the frame's, and the cursor at its cell when the
  // frame shows the mark.
  bool shows(const Frame& frame) const;
  // The screen as a frame (cursor visibility not tracked).
  Frame frame() const;

 private:
  VTerm* vterm_;
  VTermScreen* screen_;
};

}  // namespace diarkes::bench
