#include "terminal/tty_signals.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "text/cp737.hpp"
#include "text/shown_text.hpp"

namespace diarkes {
namespace {

// Everything the handlers reach.
struct SignalState {
  std::atomic<bool> breakRequested{false};
  std::atomic<int> endSignal{0};
  std::atomic<bool> resized{false};
  std::atomic<bool> suspend{false};
  std::atomic<bool> resumed{false};
  std::atomic<bool> lost{false};
  int wakeRead = -1;
  int wakeWrite = -1;

  // For the crash handlers, valid while armed.
  std::atomic<bool> armed{false};
  int modesFd = -1;
  int outputFd = -1;
  termios savedModes{};
  char restoreBytes[256]{};
  std::size_t restoreLength = 0;
};

SignalState signalState;

static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);

void wake() {
  const int savedErrno = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t written =
      write(signalState.wakeWrite, &byte, 1);
  errno = savedErrno;
}

extern "C" void onInterrupt(int) {
  signalState.breakRequested.store(true);
  wake();
}

extern "C" void onEndSignal(int number) {
  signalState.endSignal.store(number);
  wake();
}

extern "C" void onResize(int) {
  signalState.resized.store(true);
  wake();
}

extern "C" void onSuspend(int) {
  signalState.suspend.store(true);
  wake();
}

extern "C" void onContinue(int) {
  signalState.resumed.store(true);
  wake();
}

// Installed with SA_RESETHAND: after the restore the signal is raised again
// with its default action (a core dump where the system makes one).
extern "C" void onCrash(int number) {
  if (signalState.armed.load()) {
    tcsetattr(signalState.modesFd, TCSANOW, &signalState.savedModes);
    [[maybe_unused]] const ssize_t written =
        write(signalState.outputFd, signalState.restoreBytes,
              signalState.restoreLength);
  }
  raise(number);
}

// Every signal whose default action ends the process, besides the crash
// signals: each ends the run as SIGTERM does, with 128 + its number.
std::vector<int> endingSignals() {
  std::vector<int> numbers = {SIGTERM, SIGHUP,  SIGQUIT,   SIGUSR1, SIGUSR2,
                              SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF};
#ifdef SIGPWR
  numbers.push_back(SIGPWR);
#endif
#ifdef SIGSTKFLT
  numbers.push_back(SIGSTKFLT);
#endif
#ifdef SIGPOLL
  numbers.push_back(SIGPOLL);
#endif
#if defined(SIGRTMIN) && defined(SIGRTMAX)
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) {
    numbers.push_back(number);
  }
#endif
  return numbers;
}

// The ways out that the program has always taken over, even when the shell
// started it with them ignored; the others of endingSignals stay ignored
// then, as the shell asked.
bool alwaysCaught(int number) {
  return number == SIGTERM || number == SIGHUP || number == SIGQUIT;
}

constexpr int crashSignals[] = {SIGSEGV, SIGABRT, SIGBUS,  SIGFPE, SIGILL,
                                SIGTRAP, SIGSYS,  SIGXCPU, SIGXFSZ};

}  // namespace

bool breakRequested() { return signalState.breakRequested.load(); }
int endSignal() { return signalState.endSignal.load(); }
bool terminalLost() { return signalState.lost.load(); }
bool takeResized() { return signalState.resized.exchange(false); }
bool takeSuspend() { return signalState.suspend.exchange(false); }
bool takeResumed() { return signalState.resumed.exchange(false); }

bool endRequested() { return breakRequested() || endForced(); }

bool endForced() { return terminalLost() || endSignal() != 0; }

void noteTerminalLost() {
  signalState.lost.store(true);
  wake();
}

bool openWakePipe(std::string& error) {
  int ends[2];
  if (pipe(ends) != 0) {
    error = cp737("δεν δημιουργείται σωλήνας / cannot create a pipe: ").str() +
            shownText(std::strerror(errno));
    return false;
  }
  for (const int end : ends) {
    fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    fcntl(end, F_SETFD, FD_CLOEXEC);
  }
  signalState.wakeRead = ends[0];
  signalState.wakeWrite = ends[1];
  return true;
}

bool wakePipeOpen() { return signalState.wakeRead >= 0; }

int wakeDescriptor() { return signalState.wakeRead; }

void drainWakePipe() {
  char bytes[64];
  while (read(signalState.wakeRead, bytes, sizeof bytes) > 0) {
  }
}

void armCrashRestore(int modesFd, const termios& modes, int outputFd,
                     std::string_view bytes) {
  signalState.armed.store(false);
  signalState.modesFd = modesFd;
  signalState.outputFd = outputFd;
  signalState.savedModes = modes;
  signalState.restoreLength =
      std::min(bytes.size(), sizeof signalState.restoreBytes);
  std::memcpy(signalState.restoreBytes, bytes.data(),
              signalState.restoreLength);
  signalState.armed.store(true);
}

void disarmCrashRestore() { signalState.armed.store(false); }

void waitForWakeUp(std::chrono::milliseconds time) {
  pollfd ready{signalState.wakeRead, POLLIN, 0};
  if (poll(&ready, 1, static_cast<int>(time.count())) > 0) {
    drainWakePipe();
  }
}

bool stopUnlessContinued() {
  // SIGCONT is held back from the check to the stop: one that comes while
  // it is held waits as pending (the process is continued all the same),
  // and the check sees it there.
  sigset_t continueSet;
  sigset_t before;
  sigemptyset(&continueSet);
  sigaddset(&continueSet, SIGCONT);
  pthread_sigmask(SIG_BLOCK, &continueSet, &before);
  sigset_t pending;
  sigpending(&pending);
  const bool continued = takeResumed() || sigismember(&pending, SIGCONT) == 1;
  if (!continued) {
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    struct sigaction ours {};
    sigaction(SIGTSTP, &defaultAction, &ours);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  // Running again: the SIGCONT of this resume, handled now, is no news.
  signalState.resumed.store(false);
  return !continued;
}

void SignalHandlers::install() {
  // One sigaction a signal: the handler is set and the previous action read
  // in the same call; where a signal that may stay ignored was ignored, the
  // previous action goes straight back. The signals are blocked meanwhile,
  // so that an ignored one arriving in between is discarded, not handled.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);
  enum class IfIgnored { takeOver, leave };
  auto install = [this](int number, void (*handler)(int), int flags,
                        IfIgnored ifIgnored = IfIgnored::takeOver) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    struct sigaction previous {};
    if (sigaction(number, &action, &previous) != 0) {
      return;
    }
    if (ifIgnored == IfIgnored::leave && previous.sa_handler == SIG_IGN) {
      sigaction(number, &previous, nullptr);
      return;
    }
    previous_.emplace_back(number, previous);
  };
  install(SIGINT, onInterrupt, 0);
  for (const int number : endingSignals()) {
    install(number, onEndSignal, 0,
            alwaysCaught(number) ? IfIgnored::takeOver : IfIgnored::leave);
  }
  install(SIGWINCH, onResize, 0);
  install(SIGCONT, onContinue, 0);
  // A shell without job control starts us with SIGTSTP ignored; it stays so.
  install(SIGTSTP, onSuspend, 0, IfIgnored::leave);
  for (const int number : crashSignals) {
    install(number, onCrash, SA_RESETHAND | SA_NODEFER);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void SignalHandlers::restore() {
  for (auto entry = previous_.rbegin(); entry != previous_.rend(); ++entry) {
    sigaction(entry->first, &entry->second, nullptr);
  }
  previous_.clear();
}

}  // namespace diarkes
