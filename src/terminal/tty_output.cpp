#include "terminal/tty_output.hpp"

#include <sys/ioctl.h>
#ifdef __linux__
#include <linux/kd.h>
#endif

#include <chrono>

#include "terminal/tty_signals.hpp"

namespace diarkes {

using Clock = std::chrono::steady_clock;

Written TtyOutput::frame(std::string_view bytes) {
  std::lock_guard guard(mutex_);
  if (closed_ || bytes.empty()) {
    return Written::all;
  }
  return writeAll(session_.output(), bytes, std::nullopt, true);
}

void TtyOutput::close(std::string_view lastFrame, bool terminalAlive) {
  std::lock_guard guard(mutex_);
  if (terminalAlive && !closed_ && !lastFrame.empty() &&
      writeAll(session_.output(), lastFrame, Clock::now() + lastWriteTime,
               false) == Written::lost) {
    terminalAlive = false;
  }
  if (!terminalAlive) {
    session_.forgetBytes();  // nothing more to a terminal that has gone
  }
  closed_ = true;
  session_.undo(Clock::now() + lastWriteTime);
}

void TtyOutput::soundOn(int divisor) {
  std::lock_guard guard(mutex_);
  if (closed_) {
    return;
  }
#ifdef __linux__
  if (linuxConsole_ && ioctl(session_.output(), KIOCSOUND, divisor) == 0) {
    sounding_ = true;
    return;
  }
#else
  (void)divisor;
#endif
  if (!sounding_ && !bell_.empty() &&
      writeAll(session_.output(), bell_, Clock::now(), false) ==
          Written::lost) {
    noteTerminalLost();
  }
  sounding_ = true;
}

void TtyOutput::soundOff() {
  std::lock_guard guard(mutex_);
#ifdef __linux__
  if (linuxConsole_ && !closed_) {
    ioctl(session_.output(), KIOCSOUND, 0);
  }
#endif
  sounding_ = false;
}

}  // namespace diarkes
