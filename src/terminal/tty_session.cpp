#include "terminal/tty_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/kd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <string>

#include "terminal/tty_signals.hpp"

namespace diarkes {
namespace {

using Clock = std::chrono::steady_clock;

// Two sets of modes agree in everything a program or a shell sets.
bool sameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
         a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

}  // namespace

int millisecondsUntil(Deadline deadline) {
  if (!deadline) {
    return -1;
  }
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        *deadline - Clock::now())
                        .count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 60000));
}

namespace {

// A write with a deadline must keep it even on a blocking description
// (standard output, when the terminal could not be opened again): the
// description is non-blocking for that write and put back afterwards.
class NonBlockingFor {
 public:
  NonBlockingFor(int fd, bool wanted)
      : fd_(fd), flags_(wanted ? fcntl(fd, F_GETFL) : -1) {
    changed_ = flags_ >= 0 && (flags_ & O_NONBLOCK) == 0 &&
               fcntl(fd_, F_SETFL, flags_ | O_NONBLOCK) == 0;
  }
  ~NonBlockingFor() {
    if (changed_) {
      fcntl(fd_, F_SETFL, flags_);
    }
  }
  NonBlockingFor(const NonBlockingFor&) = delete;
  NonBlockingFor& operator=(const NonBlockingFor&) = delete;

 private:
  int fd_;
  int flags_;
  bool changed_ = false;
};

}  // namespace

Written writeAll(int fd, std::string_view bytes, Deadline deadline,
                 bool cutOnRequest) {
  const NonBlockingFor nonBlocking(fd, deadline.has_value());
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      if (bytes.empty()) {
        break;
      }
    } else if (written == 0 ||
               (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
      return Written::lost;
    }
    // The write took less than everything: the terminal is slow or stopped.
    if (cutOnRequest && endRequested()) {
      return Written::cut;
    }
    const int timeout = millisecondsUntil(deadline);
    if (deadline && timeout == 0) {
      return Written::cut;
    }
    pollfd ready[2] = {{fd, POLLOUT, 0}, {wakeDescriptor(), POLLIN, 0}};
    const int result = poll(ready, cutOnRequest ? 2 : 1, timeout);
    if (result < 0 && errno != EINTR) {
      return Written::lost;
    }
    if (result > 0) {
      if ((ready[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
        return Written::lost;
      }
      if (cutOnRequest && (ready[1].revents & POLLIN) != 0) {
        drainWakePipe();
      }
    }
  }
  return Written::all;
}

int openOwnOutput(int fd) {
  constexpr int flags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  // Through /proc the very file fd is opens with no name to find; ttyname
  // would read that link and then look the name up again. The name is for a
  // system without /proc.
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  int own = open(link.c_str(), flags);
  if (own < 0) {
    const char* name = ttyname(fd);
    own = name != nullptr ? open(name, flags) : -1;
  }
  if (own < 0) {
    return fd;
  }
  struct stat ownStatus {};
  struct stat status {};
  if (fstat(own, &ownStatus) != 0 || fstat(fd, &status) != 0 ||
      ownStatus.st_rdev != status.st_rdev) {
    close(own);
    return fd;
  }
  return own;
}

TtySession::TtySession(int inFd, int outFd, bool linuxConsole,
                       const termios& found, Strings strings)
    : inFd_(inFd),
      outFd_(outFd),
      linuxConsole_(linuxConsole),
      strings_(std::move(strings)),
      savedModes_(found) {}

bool setModes(int fd, const termios& modes) {
  for (;;) {
    if (tcsetattr(fd, TCSANOW, &modes) == 0) {
      return true;
    }
    if (errno != EINTR || endForced()) {
      return false;
    }
  }
}

bool inForeground(int fd) {
  const pid_t foreground = tcgetpgrp(fd);
  return foreground < 0 || foreground == getpgrp();
}

// How often a background job that nothing stops looks for the foreground.
constexpr std::chrono::milliseconds foregroundLookTime{200};

bool waitForForeground(int fd) {
  while (!inForeground(fd)) {
    if (endForced()) {
      return false;
    }
    // Setting the modes the terminal has changes nothing, but from the
    // background it meets the terminal's own rule for a background job: a
    // stop until the shell continues the job. They are read anew each
    // time: the shell changes them meanwhile.
    termios modes{};
    if (tcgetattr(fd, &modes) != 0) {
      return false;
    }
    if (tcsetattr(fd, TCSANOW, &modes) == 0) {
      // SIGTTOU ignored or blocked: nothing stops the job, so it sleeps in
      // poll until a continue or a request to end, and looks again now and
      // then, since a shell's fg sends no continue to a job that runs.
      waitForWakeUp(foregroundLookTime);
    } else if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

namespace {

// The session's own modes on top of those found: no canonical mode, no
// echo, no flow control, Enter as 13, all eight bits, and a way out: ISIG
// on and an interrupt character, ^C where the modes found have none.
termios ownModesFrom(const termios& found) {
  termios raw = found;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON);  // keys one by one
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO);    // the program echoes
  raw.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);  // Ctrl+V, Ctrl+O ordinary
  // The interrupt character raises SIGINT, Ctrl+Z SIGTSTP: the way out
  // holds even where the modes found had ISIG off.
  raw.c_lflag |= ISIG;
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);   // Ctrl+S/Q
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);  // Enter 13
  raw.c_iflag &= ~static_cast<tcflag_t>(ISTRIP);  // all eight bits
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  constexpr cc_t controlC = 3;
  if (raw.c_cc[VINTR] == _POSIX_VDISABLE) {
    raw.c_cc[VINTR] = controlC;
  }
  return raw;
}

}  // namespace

TypedAhead TtySession::apply() {
  const bool foreground = waitForForeground(inFd_);
  // The modes the terminal has now are the ones to give back, whatever the
  // shell or the user set while the program was stopped; a terminal that
  // still has the session's own (a shell that gave back the modes it saved
  // at the stop) changes nothing.
  termios modes{};
  if (foreground && tcgetattr(inFd_, &modes) == 0 &&
      !sameModes(modes, ownModes_)) {
    savedModes_ = modes;
  }
  ownModes_ = ownModesFrom(savedModes_);
  modesSet_ = foreground && setModes(inFd_, ownModes_);
  if (!modesSet_ && !endForced()) {
    // Refused, not cut short by a request to end: the terminal cannot be
    // used (gone, or no shell left to bring the process to the foreground).
    noteTerminalLost();
  }
  // What waits now was typed under the modes before; with ICANON off even
  // an unfinished line can be read.
  TypedAhead typedAhead;
  int waiting = 0;
  if (ioctl(inFd_, FIONREAD, &waiting) == 0 && waiting > 0) {
    typedAhead = {static_cast<std::size_t>(waiting), savedModes_};
  }
  pushUndoSteps();
  // A request to end met here is acted on at the next event check.
  if (modesSet_ && !strings_.keypadOn.empty() &&
      writeAll(outFd_, strings_.keypadOn, std::nullopt, true) ==
          Written::lost) {
    noteTerminalLost();
  }
  return typedAhead;
}

void TtySession::pushUndoSteps() {
  undoSteps_.push_back({{}, true, false});
  if (linuxConsole_) {
    undoSteps_.push_back({{}, false, true});
  }
  // The cursor mark and the attribute are the renderer's; their inverses are
  // pushed up front, since any frame may change them.
  undoSteps_.push_back({strings_.cursorShow});
  undoSteps_.push_back({strings_.attributesOff});
  if (!strings_.keypadOn.empty()) {
    undoSteps_.push_back({strings_.keypadOff});
  }

  std::string restore;
  for (auto step = undoSteps_.rbegin(); step != undoSteps_.rend(); ++step) {
    restore += step->bytes;
  }
  armCrashRestore(inFd_, savedModes_, outFd_, restore);
}

void TtySession::restartFromHere() {
  disarmCrashRestore();
  undoSteps_.clear();
  modesSet_ = false;
}

void TtySession::undo(Deadline deadline, bool cutOnRequest) {
  disarmCrashRestore();
  const bool foreground = inForeground(inFd_);
  termios current{};
  const bool writable = foreground || (tcgetattr(inFd_, &current) == 0 &&
                                       (current.c_lflag & TOSTOP) == 0);
  std::string bytes;
  bool restoreModes = false;
  for (auto step = undoSteps_.rbegin(); step != undoSteps_.rend(); ++step) {
    bytes += step->bytes;
    restoreModes = restoreModes || step->restoreModes;
#ifdef __linux__
    if (step->speakerOff) {
      ioctl(outFd_, KIOCSOUND, 0);
    }
#endif
  }
  undoSteps_.clear();
  if (!bytes.empty() && writable) {
    writeAll(outFd_, bytes, deadline, cutOnRequest);
  }
  if (restoreModes && modesSet_ && foreground) {
    // A request to end does not cut this short: the modes found come back
    // on every way out. Only a stop interrupts the call in the foreground,
    // and it is made again once the process is continued.
    while (tcsetattr(inFd_, TCSANOW, &savedModes_) != 0 && errno == EINTR &&
           inForeground(inFd_)) {
    }
  }
  modesSet_ = false;
}

void TtySession::forgetBytes() {
  for (auto& step : undoSteps_) {
    step.bytes.clear();
  }
}

bool TtySession::modesChanged() const {
  termios current{};
  return !modesSet_ ||
         (tcgetattr(inFd_, &current) == 0 && !sameModes(current, ownModes_));
}

}  // namespace diarkes
