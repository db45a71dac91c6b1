#include "console/terminal/reverse_video.hpp"

#include <unistd.h>

#include "console/terminal/terminal_capabilities.hpp"

// After the program's headers: term.h defines macros with common names.
#include <curses.h>
#include <term.h>

namespace diarkes {

namespace {

// A string capability without padding; empty when absent.
std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
    return {};
  }
  return withoutPadding(value);
}

}  // namespace

std::optional<ReverseVideo> reverseVideoFor(int fd) {
  if (isatty(fd) != 1) {
    return std::nullopt;
  }
  int status = 0;
  if (setupterm(nullptr, fd, &status) != OK) {
    return std::nullopt;
  }
  ReverseVideo video{capability("rev"), capability("sgr0")};
  if (video.on.empty() || video.off.empty()) {
    return std::nullopt;
  }
  return video;
}

}  // namespace diarkes
