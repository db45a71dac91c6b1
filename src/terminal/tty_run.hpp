// Inside the back end: the terminal of a run, made from the parts
// openTerminal has read and checked.
#pragma once

#include <termios.h>

#include <memory>
#include <string>
#include <string_view>

#include "console/terminal.hpp"
#include "terminal/renderer.hpp"
#include "terminal/terminal_capabilities.hpp"
#include "text/text_encoding.hpp"

namespace diarkes {

struct TtyParts {
  TerminalCapabilities capabilities;
  TextEncoding encoding;
  Colours colours = Colours::own;
  termios modes{};  // as found: the erase character, and what the undo restores
  bool linuxConsole = false;
  int outFd = -1;  // the output description the program writes through
};

// The terminal of a run, its handlers installed and its modes set.
std::unique_ptr<Terminal> makeTtyTerminal(TtyParts parts,
                                          std::string_view smallWindowNotice);

}  // namespace diarkes
