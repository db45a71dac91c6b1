#include "terminal/tty_terminal.hpp"

#include <unistd.h>

#include "terminal/terminal_capabilities.hpp"
#include "terminal/terminfo_library.hpp"

// After the program's headers: term.h defines macros with common names.
#include <curses.h>
#include <term.h>

// The capability names read the loaded library's current terminal.
#undef cur_term
#define cur_term (*diarkes::terminfoLibrary()->currentTerminal)

namespace diarkes {

std::optional<ReverseVideo> reverseVideoFor(int fd) {
  if (isatty(fd) != 1) {
    return std::nullopt;
  }
  const TerminfoLibrary* const terminfo = terminfoLibrary();
  int status = 0;
  if (terminfo == nullptr || terminfo->setupterm(nullptr, fd, &status) != OK) {
    return std::nullopt;
  }
  ReverseVideo video{entryString(enter_reverse_mode),
                     entryString(exit_attribute_mode)};
  if (video.on.empty() || video.off.empty()) {
    return std::nullopt;
  }
  return video;
}

}  // namespace diarkes
