// Reverse video for text printed to a terminal: the strings that start and
// end it, from the terminal's terminfo entry, for a caller that writes plain
// lines (not the screen) and marks a few cells in them.
#pragma once

#include <optional>
#include <string>

namespace diarkes {

struct ReverseVideo {
  std::string on;   // rev
  std::string off;  // sgr0
};

// The strings for the terminal on fd, or nothing when fd is not a terminal,
// $TERM has no usable entry or the entry lacks either string.
std::optional<ReverseVideo> reverseVideoFor(int fd);

}  // namespace diarkes
