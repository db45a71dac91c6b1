// The terminal back end as the program's main sees it: the real terminal,
// the controlling tty on standard input and output, put into raw key mode
// for the run and restored on every way out; and the reverse-video strings
// for answers printed to a terminal.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/terminal.hpp"
#include "terminal/exit_status.hpp"

namespace diarkes {

// Opens the terminal on standard input and output; nullptr and a one-line
// reason in error (code page 737, Greek and English, with the system's
// reason where a call failed) when there is none or it cannot be used. At most
// one terminal is open at a time. While the window is smaller than the screen
// it shows the code page 737 notice (a text of the screens) instead.
std::unique_ptr<Terminal> openTerminal(std::string_view smallWindowNotice,
                                       std::string& error);

// Reverse video for text printed to a terminal: the strings that start and
// end it, from the terminal's terminfo entry, for a caller that writes plain
// lines (not the screen) and marks a few cells in them.
struct ReverseVideo {
  std::string on;   // rev
  std::string off;  // sgr0
};

// The strings for the terminal on fd, or nothing when fd is not a terminal,
// $TERM has no usable entry or the entry lacks either string.
std::optional<ReverseVideo> reverseVideoFor(int fd);

}  // namespace diarkes
