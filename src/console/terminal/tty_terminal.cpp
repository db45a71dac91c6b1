#include "console/terminal/tty_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/kd.h>
#endif

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string_view>
#include <vector>

#include "console/terminal/key_decoder.hpp"
#include "console/terminal/renderer.hpp"
#include "console/terminal/terminal_capabilities.hpp"
#include "console/terminal/text_encoding.hpp"
#include "text/cp737.hpp"

namespace diarkes {
namespace {

// ===== What the signal handlers reach ======================================
//
// The handlers only store a flag and write one byte to the wake pipe, which
// ends any poll of the main thread; the main thread acts on the flags. The
// crash handlers alone restore the terminal themselves, with tcsetattr and
// one write of bytes prepared beforehand.

struct SignalState {
  std::atomic<bool> breakRequested{false};  // the interrupt key (SIGINT)
  std::atomic<int> endSignal{0};            // SIGTERM, SIGHUP or SIGQUIT
  std::atomic<bool> resized{false};         // SIGWINCH
  std::atomic<bool> suspend{false};         // SIGTSTP
  std::atomic<bool> resumed{false};         // SIGCONT
  std::atomic<bool> lost{false};            // a write of the tone thread failed
  int wakeRead = -1;
  int wakeWrite = -1;

  // For the crash handlers, valid while sessionActive.
  std::atomic<bool> sessionActive{false};
  int ttyFd = -1;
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
  if (signalState.sessionActive.load()) {
    tcsetattr(signalState.ttyFd, TCSANOW, &signalState.savedModes);
    [[maybe_unused]] const ssize_t written = write(
        signalState.ttyFd, signalState.restoreBytes, signalState.restoreLength);
  }
  raise(number);
}

constexpr int endSignals[] = {SIGTERM, SIGHUP, SIGQUIT};
constexpr int crashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// ===== Low-level terminal I/O ==============================================

// Bounded retries: a terminal that takes nothing is given up, never waited
// for without end.
constexpr int writeRetries = 5;
constexpr int writeWaitMilliseconds = 200;

bool writeAll(int fd, std::string_view bytes) {
  int retries = 0;
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      retries = 0;
      continue;
    }
    if (written < 0 &&
        (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) &&
        ++retries <= writeRetries) {
      if (errno != EINTR) {
        // The file description is shared with the shell, which may have
        // made it non-blocking.
        pollfd ready{fd, POLLOUT, 0};
        poll(&ready, 1, writeWaitMilliseconds);
      }
      continue;
    }
    return false;
  }
  return true;
}

void drainWakePipe() {
  char bytes[64];
  while (read(signalState.wakeRead, bytes, sizeof bytes) > 0) {
  }
}

WindowSize windowSizeOf(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 ||
      size.ws_col == 0) {
    return {};  // unknown: taken as the screen's own size
  }
  return {size.ws_row, size.ws_col};
}

bool tooSmall(WindowSize window) {
  return window.rows < screenRows || window.columns < screenColumns;
}

constexpr auto smallWindowNotice =
    cp737("Το παράθυρο είναι μικρό: χρειάζονται 80 στήλες και 25 γραμμές");

// ===== The terminal ========================================================

class TtyTerminal final : public Terminal {
 public:
  TtyTerminal(TerminalCapabilities capabilities, TextEncoding encoding,
              Colours colours, const termios& modes, bool linuxConsole)
      : capabilities_(std::move(capabilities)),
        encoding_(std::move(encoding)),
        colours_(colours),
        decoder_(capabilities_.keys, modes.c_cc[VERASE], encoding_),
        linuxConsole_(linuxConsole),
        bell_(capabilities_.get(Capability::bell)) {}

  ~TtyTerminal() override {
    {
      std::lock_guard lock(writeMutex_);
      closed_ = true;
      undo();
    }
    restoreSignals();
  }

  TtyTerminal(const TtyTerminal&) = delete;
  TtyTerminal& operator=(const TtyTerminal&) = delete;

  bool start(std::string& error);

  // Terminal
  void present(const ScreenModel& screen) override;
  bool keyWaiting() override;
  std::optional<Key> takeKey() override;
  void waitForKey(WakeOn wakeOn) override;
  bool breakRequested() const override {
    return signalState.breakRequested.load();
  }
  [[noreturn]] void endRun(const ScreenModel& screen) override;

  // ToneSink
  void soundOn(int divisor) override;
  void soundOff() override;

 private:
  struct UndoStep {
    std::string bytes;  // sent to the terminal
    bool restoreModes = false;
    bool speakerOff = false;
  };

  void apply();
  void undo();
  void installSignals();
  void restoreSignals();

  void handleEvents();
  void suspend();
  void resize();
  void repaint();
  bool writeLocked(std::string_view bytes);
  // Reads whatever the terminal has sent, without waiting, into the decoder.
  void readInput();
  void collectKeys();
  [[noreturn]] void finish(int status, bool terminalAlive);
  [[noreturn]] void lose() { finish(exitTerminalLost, false); }

  const int inFd_ = STDIN_FILENO;
  const int outFd_ = STDOUT_FILENO;
  TerminalCapabilities capabilities_;
  TextEncoding encoding_;
  const Colours colours_;
  KeyDecoder decoder_;
  const bool linuxConsole_;
  const std::string bell_;

  termios savedModes_{};
  std::vector<UndoStep> undoSteps_;

  ShownFrame shown_;
  // Room for the bytes of each frame, reused from frame to frame.
  FrameBytes frameBytes_;
  WindowSize window_;
  bool small_ = false;
  bool noticeShown_ = false;
  ScreenModel lastModel_{};
  bool presented_ = false;
  std::deque<Key> keys_;
  // A poll found input that has not been read since: keyWaiting need not
  // ask again. Reading still polls first, so a stale note never blocks.
  bool inputSeen_ = false;

  // Every write to the terminal (frames, bells, restores) and the speaker
  // state go under this lock: the tone player calls from its own thread.
  std::mutex writeMutex_;
  bool closed_ = false;
  bool sounding_ = false;

  std::vector<std::pair<int, struct sigaction>> previousActions_;
};

bool TtyTerminal::start(std::string& error) {
  if (tcgetattr(inFd_, &savedModes_) != 0) {
    error = std::string("cannot read the terminal's modes: ") +
            std::strerror(errno);
    return false;
  }
  window_ = windowSizeOf(outFd_);
  small_ = tooSmall(window_);
  apply();
  installSignals();
  return true;
}

// Puts the terminal into key-by-key mode; every change pushes its inverse.
void TtyTerminal::apply() {
  termios modes{};
  if (tcgetattr(inFd_, &modes) == 0) {
    savedModes_ = modes;
  }
  termios raw = savedModes_;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON);  // keys one by one
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO);    // the program echoes
  raw.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);  // Ctrl+V, Ctrl+O ordinary
  // ISIG stays: the interrupt character raises SIGINT, Ctrl+Z SIGTSTP.
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);   // Ctrl+S/Q
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);  // Enter 13
  raw.c_iflag &= ~static_cast<tcflag_t>(ISTRIP);  // all eight bits
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(inFd_, TCSANOW, &raw);
  undoSteps_.push_back({{}, true, false});

  if (linuxConsole_) {
    undoSteps_.push_back({{}, false, true});
  }
  // The cursor mark and the attribute are the renderer's; their inverses are
  // pushed up front, since any frame may change them.
  undoSteps_.push_back({capabilities_.get(Capability::cursorShow)});
  undoSteps_.push_back({capabilities_.get(Capability::attributesOff)});
  const std::string& keypadOn = capabilities_.get(Capability::keypadOn);
  if (!keypadOn.empty()) {
    writeAll(outFd_, keypadOn);
    undoSteps_.push_back({capabilities_.get(Capability::keypadOff)});
  }

  // The same restore, prepared for the crash handlers.
  std::string restore;
  for (auto step = undoSteps_.rbegin(); step != undoSteps_.rend(); ++step) {
    restore += step->bytes;
  }
  signalState.sessionActive.store(false);
  signalState.ttyFd = outFd_;
  signalState.savedModes = savedModes_;
  signalState.restoreLength =
      std::min(restore.size(), sizeof signalState.restoreBytes);
  std::memcpy(signalState.restoreBytes, restore.data(),
              signalState.restoreLength);
  signalState.sessionActive.store(true);
  invalidate(shown_);
}

// Runs the undo steps, newest first; a dead terminal makes the writes fail,
// which changes nothing.
void TtyTerminal::undo() {
  signalState.sessionActive.store(false);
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
  if (!bytes.empty()) {
    writeAll(outFd_, bytes);
  }
  if (restoreModes) {
    tcsetattr(inFd_, TCSANOW, &savedModes_);
  }
}

void TtyTerminal::installSignals() {
  auto install = [this](int number, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    struct sigaction previous {};
    if (sigaction(number, &action, &previous) == 0) {
      previousActions_.emplace_back(number, previous);
    }
  };
  install(SIGINT, onInterrupt, SA_RESTART);
  for (const int number : endSignals) {
    install(number, onEndSignal, SA_RESTART);
  }
  install(SIGWINCH, onResize, SA_RESTART);
  install(SIGCONT, onContinue, SA_RESTART);
  // A shell without job control starts us with SIGTSTP ignored; it stays so.
  struct sigaction current {};
  if (sigaction(SIGTSTP, nullptr, &current) == 0 &&
      current.sa_handler != SIG_IGN) {
    install(SIGTSTP, onSuspend, SA_RESTART);
  }
  for (const int number : crashSignals) {
    install(number, onCrash, SA_RESETHAND | SA_NODEFER);
  }
}

void TtyTerminal::restoreSignals() {
  for (auto entry = previousActions_.rbegin(); entry != previousActions_.rend();
       ++entry) {
    sigaction(entry->first, &entry->second, nullptr);
  }
  previousActions_.clear();
}

bool TtyTerminal::writeLocked(std::string_view bytes) {
  std::lock_guard lock(writeMutex_);
  if (closed_) {
    return true;
  }
  return writeAll(outFd_, bytes);
}

// Acts on what the signal handlers noted, in the main thread. The wake pipe
// is drained by the waits that see it readable: its bytes only end waits.
void TtyTerminal::handleEvents() {
  if (signalState.lost.load()) {
    lose();
  }
  if (const int number = signalState.endSignal.load(); number != 0) {
    finish(exitSignalBase + number, true);
  }
  if (signalState.suspend.exchange(false)) {
    suspend();
  }
  if (signalState.resumed.exchange(false)) {
    // Stopped by another hand (SIGSTOP): the shell may have set its own
    // modes meanwhile.
    {
      std::lock_guard lock(writeMutex_);
      undo();
      apply();
    }
    window_ = windowSizeOf(outFd_);
    resize();
  }
  if (signalState.resized.exchange(false)) {
    window_ = windowSizeOf(outFd_);
    resize();
  }
}

// Ctrl+Z: the terminal as the shell gave it, then stopped by the default
// action; on resume the session again and the screen in full.
void TtyTerminal::suspend() {
  if (presented_ && !small_) {
    ScreenModel shownWithCursor = lastModel_;
    shownWithCursor.cursorVisible = true;
    writeLocked(renderFrame(shown_, shownWithCursor, capabilities_, encoding_,
                            window_, frameBytes_, colours_));
  }
  {
    std::lock_guard lock(writeMutex_);
    undo();
  }
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &defaultAction, &ours);
  raise(SIGTSTP);
  // Running again.
  sigaction(SIGTSTP, &ours, nullptr);
  signalState.resumed.store(false);
  {
    std::lock_guard lock(writeMutex_);
    apply();
  }
  window_ = windowSizeOf(outFd_);
  resize();
}

// The window has a new size (or the session was applied anew): the notice
// while it is too small, the whole screen again once it is large enough.
void TtyTerminal::resize() {
  small_ = tooSmall(window_);
  invalidate(shown_);
  if (small_) {
    noticeShown_ = true;
    if (!writeLocked(renderNotice(shown_, smallWindowNotice, capabilities_,
                                  encoding_, window_, colours_))) {
      lose();
    }
    return;
  }
  noticeShown_ = false;
  repaint();
}

void TtyTerminal::repaint() {
  if (!presented_ || small_) {
    return;
  }
  if (!writeLocked(renderFrame(shown_, lastModel_, capabilities_, encoding_,
                               window_, frameBytes_, colours_))) {
    lose();
  }
}

void TtyTerminal::present(const ScreenModel& screen) {
  handleEvents();
  lastModel_ = screen;
  presented_ = true;
  if (small_) {
    if (!noticeShown_) {
      resize();
    }
    return;
  }
  repaint();
}

void TtyTerminal::collectKeys() {
  while (auto key = decoder_.nextKey()) {
    keys_.push_back(*key);
  }
}

void TtyTerminal::readInput() {
  inputSeen_ = false;
  char bytes[512];
  // Bounded: a terminal that keeps sending is read again at the next call.
  for (int round = 0; round < 64; ++round) {
    pollfd ready{inFd_, POLLIN, 0};
    const int result = poll(&ready, 1, 0);
    if (result < 0) {
      if (errno == EINTR) {
        continue;
      }
      lose();
    }
    if (result == 0) {
      break;
    }
    if ((ready.revents & POLLIN) != 0) {
      const ssize_t count = read(inFd_, bytes, sizeof bytes);
      if (count > 0) {
        decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)));
        if (static_cast<std::size_t>(count) < sizeof bytes) {
          break;  // all there was; what comes later is read next time
        }
        continue;
      }
      if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
        continue;
      }
      lose();  // end of file or EIO: the terminal has gone
    }
    lose();  // POLLHUP, POLLERR or POLLNVAL
  }
  collectKeys();
}

// While the window is too small the program is held: no key is reported,
// and the keys typed meanwhile wait in the terminal for later.
bool TtyTerminal::keyWaiting() {
  handleEvents();
  if (small_) {
    return false;
  }
  if (!keys_.empty() || decoder_.holdsPartial() || inputSeen_) {
    return true;
  }
  pollfd ready{inFd_, POLLIN, 0};
  const int result = poll(&ready, 1, 0);
  inputSeen_ = result > 0 && (ready.revents & POLLIN) != 0;
  return result > 0;
}

std::optional<Key> TtyTerminal::takeKey() {
  handleEvents();
  if (small_) {
    return std::nullopt;
  }
  readInput();
  // A lone Esc or a cut-off sequence: the short wait for the rest of it.
  while (keys_.empty() && decoder_.holdsPartial()) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(escapeWaitMilliseconds);
    bool more = false;
    while (!more) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      if (left <= 0) {
        break;
      }
      pollfd ready[2] = {{inFd_, POLLIN, 0}, {signalState.wakeRead, POLLIN, 0}};
      if (poll(ready, 2, static_cast<int>(left)) > 0) {
        if ((ready[1].revents & POLLIN) != 0) {
          drainWakePipe();
          handleEvents();
        }
        more = ready[0].revents != 0;
      }
    }
    if (more) {
      readInput();
    } else {
      decoder_.expire();
      collectKeys();
    }
  }
  if (keys_.empty()) {
    return std::nullopt;
  }
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void TtyTerminal::waitForKey(WakeOn wakeOn) {
  for (;;) {
    handleEvents();
    if (wakeOn == WakeOn::keyOrInterrupt && breakRequested()) {
      return;
    }
    if (!small_ && (!keys_.empty() || decoder_.holdsPartial())) {
      return;
    }
    // While the window is too small the terminal is watched only for a
    // hangup, so that waiting keys do not wake the loop again and again.
    pollfd ready[2] = {{inFd_, static_cast<short>(small_ ? 0 : POLLIN), 0},
                       {signalState.wakeRead, POLLIN, 0}};
    if (poll(ready, 2, -1) < 0) {
      continue;  // EINTR: a signal, whose flag the next round reads
    }
    if ((ready[1].revents & POLLIN) != 0) {
      drainWakePipe();
    }
    if ((ready[0].revents & POLLIN) != 0) {
      inputSeen_ = true;
      return;
    }
    if ((ready[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      lose();
    }
  }
}

void TtyTerminal::endRun(const ScreenModel& screen) {
  lastModel_ = screen;
  presented_ = true;
  // Keys still waiting are thrown away with the run, not left to the shell.
  tcflush(inFd_, TCIFLUSH);
  finish(exitInterrupted, true);
}

// Every way out: the last screen with the cursor mark at its cell, then the
// undo, then the end of the process.
void TtyTerminal::finish(int status, bool terminalAlive) {
  std::lock_guard lock(writeMutex_);
  if (terminalAlive && !closed_ && presented_ && !small_) {
    ScreenModel last = lastModel_;
    last.cursorVisible = true;
    writeAll(outFd_, renderFrame(shown_, last, capabilities_, encoding_,
                                 window_, frameBytes_, colours_));
  }
  if (!terminalAlive) {
    // Nothing more is written to a terminal that has gone.
    for (auto& step : undoSteps_) {
      step.bytes.clear();
    }
  }
  closed_ = true;
  undo();
  _exit(status);
}

void TtyTerminal::soundOn(int divisor) {
  std::lock_guard lock(writeMutex_);
  if (closed_) {
    return;
  }
#ifdef __linux__
  if (linuxConsole_ && ioctl(outFd_, KIOCSOUND, divisor) == 0) {
    sounding_ = true;
    return;
  }
#endif
  // A tone that follows another at once gets no bell of its own.
  if (!sounding_ && !bell_.empty() && !writeAll(outFd_, bell_)) {
    signalState.lost.store(true);
    wake();
  }
  sounding_ = true;
}

void TtyTerminal::soundOff() {
  std::lock_guard lock(writeMutex_);
#ifdef __linux__
  if (linuxConsole_ && !closed_) {
    ioctl(outFd_, KIOCSOUND, 0);
  }
#endif
  sounding_ = false;
}

bool isLinuxConsole(int fd) {
#ifdef __linux__
  int mode = 0;
  return ioctl(fd, KDGETMODE, &mode) == 0;
#else
  (void)fd;
  return false;
#endif
}

bool openWakePipe(std::string& error) {
  int ends[2];
  if (pipe(ends) != 0) {
    error = std::string("cannot create a pipe: ") + std::strerror(errno);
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

}  // namespace

std::unique_ptr<Terminal> openTerminal(std::string& error) {
  if (isatty(STDIN_FILENO) == 0) {
    error = "standard input is not a terminal";
    return nullptr;
  }
  if (isatty(STDOUT_FILENO) == 0) {
    error = "standard output is not a terminal";
    return nullptr;
  }
  if (signalState.wakeRead >= 0) {
    error = "the terminal is already open";
    return nullptr;
  }
  TextEncoding encoding = localeEncoding();
  TerminalCapabilities capabilities;
  if (!loadCapabilities(nullptr, STDOUT_FILENO, capabilities, error)) {
    return nullptr;
  }
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0) {
    error = std::string("cannot read the terminal's modes: ") +
            std::strerror(errno);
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
  auto terminal = std::make_unique<TtyTerminal>(
      std::move(capabilities), std::move(encoding), colours, modes,
      isLinuxConsole(STDOUT_FILENO));
  if (!terminal->start(error)) {
    return nullptr;
  }
  return terminal;
}

}  // namespace diarkes
