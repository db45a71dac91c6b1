// Opening the terminal: the checks that it can be used and the parts read
// for it (terminfo, the encoding, the modes, the pen), before the class that
// ties them is made.
#include "terminal/tty_terminal.hpp"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/kd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "terminal/tty_run.hpp"
#include "terminal/tty_session.hpp"
#include "terminal/tty_signals.hpp"
#include "text/cp737.hpp"
#include "text/shown_text.hpp"

namespace diarkes {
namespace {

bool isLinuxConsole(int fd) {
#ifdef __linux__
  int mode = 0;
  return ioctl(fd, KDGETMODE, &mode) == 0;
#else
  (void)fd;
  return false;
#endif
}

}  // namespace

std::unique_ptr<Terminal> openTerminal(std::string_view smallWindowNotice,
                                       std::string& error) {
  if (isatty(STDIN_FILENO) == 0) {
    error = cp737(
                "η τυπική είσοδος δεν είναι τερματικό / standard input is not "
                "a terminal")
                .str();
    return nullptr;
  }
  if (isatty(STDOUT_FILENO) == 0) {
    error = cp737(
                "η τυπική έξοδος δεν είναι τερματικό / standard output is not "
                "a terminal")
                .str();
    return nullptr;
  }
  if (wakePipeOpen()) {
    error =
        cp737("το τερματικό είναι ήδη ανοιχτό / the terminal is already open")
            .str();
    return nullptr;
  }
  TextEncoding encoding = localeEncoding();
  TerminalCapabilities capabilities;
  if (!loadCapabilities(nullptr, STDOUT_FILENO, capabilities, error)) {
    return nullptr;
  }
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0) {
    error = cp737(
                "δεν διαβάζονται οι ρυθμίσεις του τερματικού / cannot read "
                "the terminal's modes: ")
                .str() +
            shownText(std::strerror(errno));
    return nullptr;
  }
  if (!openWakePipe(error)) {
    return nullptr;
  }
  // NO_COLOR set and not empty: the user wants no colour of a program's own.
  const char* noColour = std::getenv("NO_COLOR");
  const Colours colours = noColour != nullptr && *noColour != '\0'
                              ? Colours::terminalDefault
                              : Colours::own;
  return makeTtyTerminal(
      {std::move(capabilities), encoding, colours, modes,
       isLinuxConsole(STDOUT_FILENO), openOwnOutput(STDOUT_FILENO)},
      smallWindowNotice);
}

}  // namespace diarkes
