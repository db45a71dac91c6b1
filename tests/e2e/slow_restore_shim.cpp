// Preloaded into the program by the job-control tests: the first call of
// tcsetattr that sets canonical mode (the restore of the shell's modes at a
// suspend) waits until the process's group has lost the terminal's
// foreground, at most ten seconds. So the shell of the test has taken the
// terminal back before the restore, every time, as it does now and then
// when a wrapper of the program stops at once.
#include <dlfcn.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {

using TcSetAttr = int (*)(int, int, const termios*);

bool waited = false;

}  // namespace

extern "C" int tcsetattr(int fd, int action, const termios* modes) {
  static const auto real =
      reinterpret_cast<TcSetAttr>(dlsym(RTLD_NEXT, "tcsetattr"));
  if (!waited && (modes->c_lflag & ICANON) != 0) {
    waited = true;
    const timespec step{0, 10'000'000};
    for (int round = 0; round < 1000 && tcgetpgrp(fd) == getpgrp(); ++round) {
      nanosleep(&step, nullptr);
    }
  }
  return real(fd, action, modes);
}
