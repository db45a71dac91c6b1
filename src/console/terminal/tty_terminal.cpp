#include "console/terminal/tty_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/kd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <mutex>
#include <optional>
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
  std::atomic<int> endSignal{0};     // SIGTERM, SIGHUP, ... (endingSignals)
  std::atomic<bool> resized{false};  // SIGWINCH
  std::atomic<bool> suspend{false};  // SIGTSTP
  std::atomic<bool> resumed{false};  // SIGCONT
  std::atomic<bool> lost{false};     // a write of the tone thread failed
  int wakeRead = -1;
  int wakeWrite = -1;

  // For the crash handlers, valid while sessionActive: the modes go back on
  // the descriptor they were read from, the bytes to the one that shows.
  std::atomic<bool> sessionActive{false};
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
  if (signalState.sessionActive.load()) {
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

// A request to end the run stands: the interrupt, an ending signal, or a
// terminal the tone thread found gone.
bool endRequested() {
  return signalState.breakRequested.load() ||
         signalState.endSignal.load() != 0 || signalState.lost.load();
}

// ===== Low-level terminal I/O ==============================================

using Clock = std::chrono::steady_clock;

// How long the last frame and the restore at the end of a run are each
// tried on a terminal that takes nothing: together well under a second.
constexpr auto lastWriteTime = std::chrono::milliseconds(300);

enum class Written {
  all,
  lost,  // the terminal has gone (EIO, a hangup)
  cut,   // stopped before the end: a request to end, or the deadline
};

int millisecondsUntil(std::optional<Clock::time_point> deadline) {
  if (!deadline) {
    return -1;
  }
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        *deadline - Clock::now())
                        .count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 60000));
}

void drainWakePipe();

// Writes all the bytes. Whenever the terminal takes no more (output
// suspended, a link that stopped reading, EAGAIN on a description left
// non-blocking) it waits in poll on the terminal and the wake-up pipe: until
// the deadline, if one is given, and, when cutOnRequest is set, until a
// request to end the run.
Written writeAll(int fd, std::string_view bytes,
                 std::optional<Clock::time_point> deadline, bool cutOnRequest) {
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
    pollfd ready[2] = {{fd, POLLOUT, 0}, {signalState.wakeRead, POLLIN, 0}};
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

// Two sets of modes agree in everything a program or a shell sets.
bool sameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
         a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

// A byte that waited in the terminal before the program set its modes, as it
// was typed: the modes it arrived under may have turned Enter into a line
// feed (ICRNL) or a line feed into a carriage return (INLCR).
char asTyped(char received, const termios& modes) {
  if (received == '\n' && (modes.c_iflag & ICRNL) != 0 &&
      (modes.c_iflag & IGNCR) == 0) {
    return '\r';
  }
  if (received == '\r' && (modes.c_iflag & INLCR) != 0) {
    return '\n';
  }
  return received;
}

// ===== The terminal ========================================================

class TtyTerminal final : public Terminal {
 public:
  TtyTerminal(TerminalCapabilities capabilities, TextEncoding encoding,
              Colours colours, const termios& modes, bool linuxConsole,
              int outFd)
      : outFd_(outFd),
        capabilities_(std::move(capabilities)),
        encoding_(std::move(encoding)),
        colours_(colours),
        decoder_(capabilities_.keys, modes.c_cc[VERASE], encoding_),
        linuxConsole_(linuxConsole),
        bell_(capabilities_.get(Capability::bell)) {}

  ~TtyTerminal() override {
    {
      std::lock_guard lock(writeMutex_);
      closed_ = true;
      undo(Clock::now() + lastWriteTime);
    }
    restoreSignals();
    if (outFd_ != STDOUT_FILENO) {
      close(outFd_);
    }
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
  void waitForTones(TonePlayer& tones) override;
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
  void undo(std::optional<Clock::time_point> deadline);
  void installSignals();
  void restoreSignals();

  void handleEvents();
  // A request to end the run stands: ends it with the request's status.
  [[noreturn]] void endOnRequest();
  void suspend();
  void resume();
  void resize();
  void repaint();
  // Writes a frame; a lost terminal or a request to end met while the
  // terminal takes nothing ends the run.
  void writeFrame(std::string_view bytes);
  // Reads whatever the terminal has sent, without waiting, into the decoder.
  void readInput();
  void collectKeys();
  [[noreturn]] void finish(int status, bool terminalAlive);
  [[noreturn]] void lose() { finish(exitTerminalLost, false); }

  const int inFd_ = STDIN_FILENO;
  // Standard output, or a description of the same terminal of our own.
  const int outFd_;
  TerminalCapabilities capabilities_;
  TextEncoding encoding_;
  const Colours colours_;
  KeyDecoder decoder_;
  const bool linuxConsole_;
  const std::string bell_;

  termios savedModes_{};
  // The modes as the session set them, read back from the terminal.
  termios sessionModes_{};
  std::vector<UndoStep> undoSteps_;
  // How many bytes that waited when the modes were set are still unread,
  // and the modes they arrived under.
  std::size_t typedAhead_ = 0;
  termios typedAheadModes_{};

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

// The handlers come first: a signal that arrives while the modes are being
// set is then acted on like any other, with the terminal restored.
bool TtyTerminal::start(std::string& error) {
  if (tcgetattr(inFd_, &savedModes_) != 0) {
    error = std::string("cannot read the terminal's modes: ") +
            std::strerror(errno);
    return false;
  }
  window_ = windowSizeOf(outFd_);
  small_ = tooSmall(window_);
  installSignals();
  apply();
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
  sessionModes_ = raw;
  tcgetattr(inFd_, &sessionModes_);
  // What waits now was typed under the modes before; with ICANON off even
  // an unfinished line can be read.
  int waiting = 0;
  if (ioctl(inFd_, FIONREAD, &waiting) == 0 && waiting > 0) {
    typedAhead_ = static_cast<std::size_t>(waiting);
    typedAheadModes_ = savedModes_;
  }

  if (linuxConsole_) {
    undoSteps_.push_back({{}, false, true});
  }
  // The cursor mark and the attribute are the renderer's; their inverses are
  // pushed up front, since any frame may change them.
  undoSteps_.push_back({capabilities_.get(Capability::cursorShow)});
  undoSteps_.push_back({capabilities_.get(Capability::attributesOff)});
  const std::string& keypadOn = capabilities_.get(Capability::keypadOn);
  if (!keypadOn.empty()) {
    undoSteps_.push_back({capabilities_.get(Capability::keypadOff)});
  }

  // The same restore, prepared for the crash handlers.
  std::string restore;
  for (auto step = undoSteps_.rbegin(); step != undoSteps_.rend(); ++step) {
    restore += step->bytes;
  }
  signalState.sessionActive.store(false);
  signalState.modesFd = inFd_;
  signalState.outputFd = outFd_;
  signalState.savedModes = savedModes_;
  signalState.restoreLength =
      std::min(restore.size(), sizeof signalState.restoreBytes);
  std::memcpy(signalState.restoreBytes, restore.data(),
              signalState.restoreLength);
  signalState.sessionActive.store(true);
  invalidate(shown_);
  // A request to end met here is acted on at the next event check.
  if (!keypadOn.empty() &&
      writeAll(outFd_, keypadOn, std::nullopt, true) == Written::lost) {
    signalState.lost.store(true);
  }
}

// Runs the undo steps, newest first: the bytes, tried until the deadline
// (a dead terminal makes them fail, which changes nothing), then the modes,
// which tcsetattr restores without any output.
void TtyTerminal::undo(std::optional<Clock::time_point> deadline) {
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
    writeAll(outFd_, bytes, deadline, false);
  }
  if (restoreModes) {
    tcsetattr(inFd_, TCSANOW, &savedModes_);
  }
}

// No handler restarts an interrupted call: a write that blocks on a terminal
// that takes nothing returns at a signal, so the signal is acted on.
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
  auto ignored = [](int number) {
    struct sigaction current {};
    return sigaction(number, nullptr, &current) == 0 &&
           current.sa_handler == SIG_IGN;
  };
  install(SIGINT, onInterrupt, 0);
  for (const int number : endingSignals()) {
    if (alwaysCaught(number) || !ignored(number)) {
      install(number, onEndSignal, 0);
    }
  }
  install(SIGWINCH, onResize, 0);
  install(SIGCONT, onContinue, 0);
  // A shell without job control starts us with SIGTSTP ignored; it stays so.
  if (!ignored(SIGTSTP)) {
    install(SIGTSTP, onSuspend, 0);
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

void TtyTerminal::writeFrame(std::string_view bytes) {
  Written result = Written::all;
  {
    std::lock_guard lock(writeMutex_);
    if (closed_) {
      return;
    }
    result = writeAll(outFd_, bytes, std::nullopt, true);
  }
  if (result == Written::lost) {
    lose();
  }
  if (result == Written::cut) {
    // Part of the frame is missing: the last one is drawn in full.
    invalidate(shown_);
    endOnRequest();
  }
}

void TtyTerminal::endOnRequest() {
  if (signalState.lost.load()) {
    lose();
  }
  if (const int number = signalState.endSignal.load(); number != 0) {
    finish(exitSignalBase + number, true);
  }
  // The interrupt, met while the terminal took nothing: the run ends as at
  // a check point, without waiting for tones.
  tcflush(inFd_, TCIFLUSH);
  finish(exitInterrupted, true);
}

// Acts on what the signal handlers noted, in the main thread. The wake pipe
// is drained by the waits that see it readable: its bytes only end waits.
void TtyTerminal::handleEvents() {
  if (signalState.lost.load() || signalState.endSignal.load() != 0) {
    endOnRequest();
  }
  if (signalState.suspend.exchange(false)) {
    suspend();
  }
  if (signalState.resumed.exchange(false)) {
    resume();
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
    writeFrame(renderFrame(shown_, shownWithCursor, capabilities_, encoding_,
                           window_, frameBytes_, colours_));
  }
  {
    std::lock_guard lock(writeMutex_);
    undo(std::nullopt);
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

// SIGCONT without our own stop: a SIGCONT sent on its own changes nothing,
// so the set-up is redone only when the modes are found changed (a stop by
// another hand, after which the shell set its own). The screen is drawn in
// full either way, since a shell may have written over it.
void TtyTerminal::resume() {
  termios current{};
  if (tcgetattr(inFd_, &current) == 0 && !sameModes(current, sessionModes_)) {
    std::lock_guard lock(writeMutex_);
    undo(std::nullopt);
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
    writeFrame(renderNotice(shown_, smallWindowNotice, capabilities_, encoding_,
                            window_, colours_));
    return;
  }
  noticeShown_ = false;
  repaint();
}

void TtyTerminal::repaint() {
  if (!presented_ || small_) {
    return;
  }
  writeFrame(renderFrame(shown_, lastModel_, capabilities_, encoding_, window_,
                         frameBytes_, colours_));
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
        const auto length = static_cast<std::size_t>(count);
        const std::size_t early = std::min(length, typedAhead_);
        for (std::size_t i = 0; i < early; ++i) {
          bytes[i] = asTyped(bytes[i], typedAheadModes_);
        }
        typedAhead_ -= early;
        decoder_.feed(std::string_view(bytes, length));
        if (length < sizeof bytes) {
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
    const auto deadline =
        Clock::now() + std::chrono::milliseconds(escapeWaitMilliseconds);
    bool more = false;
    while (!more) {
      const int left = millisecondsUntil(deadline);
      if (left <= 0) {
        break;
      }
      pollfd ready[2] = {{inFd_, POLLIN, 0}, {signalState.wakeRead, POLLIN, 0}};
      const int result = poll(ready, 2, left);
      if (result < 0 && errno != EINTR) {
        lose();
      }
      if (result > 0) {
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
      if (errno == EINTR) {
        continue;  // a signal, whose flag the next round reads
      }
      lose();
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

// Only the Linux console's speaker sounds a tone for its length; elsewhere a
// tone is the terminal's bell, heard at once, and there is nothing left to
// wait for. A request to end the run meanwhile ends it at once.
void TtyTerminal::waitForTones(TonePlayer& tones) {
  if (!linuxConsole_) {
    return;
  }
  while (!tones.drainFor(std::chrono::milliseconds(50))) {
    if (signalState.lost.load() || signalState.endSignal.load() != 0) {
      endOnRequest();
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
// undo, then the end of the process. On a terminal that takes nothing each
// of the two writes is given up after a short time; the modes come back
// all the same.
void TtyTerminal::finish(int status, bool terminalAlive) {
  std::lock_guard lock(writeMutex_);
  if (terminalAlive && !closed_ && presented_ && !small_) {
    ScreenModel last = lastModel_;
    last.cursorVisible = true;
    if (writeAll(outFd_,
                 renderFrame(shown_, last, capabilities_, encoding_, window_,
                             frameBytes_, colours_),
                 Clock::now() + lastWriteTime, false) == Written::lost) {
      terminalAlive = false;
    }
  }
  if (!terminalAlive) {
    // Nothing more is written to a terminal that has gone.
    for (auto& step : undoSteps_) {
      step.bytes.clear();
    }
  }
  closed_ = true;
  undo(Clock::now() + lastWriteTime);
  _exit(status);
}

// Runs on the tone thread. The bell never waits: a terminal that cannot take
// it now simply rings no bell.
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
  if (!sounding_ && !bell_.empty() &&
      writeAll(outFd_, bell_, Clock::now(), false) == Written::lost) {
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

// The terminal's output through a description of the program's own, opened
// non-blocking: standard output's description is shared with the shell, so
// its flags are not ours to change, and a write on it would block while the
// terminal takes nothing. Standard output itself when the terminal cannot be
// opened again (then a signal still ends a blocked write, as no handler
// restarts it).
int openOwnOutput() {
  const char* name = ttyname(STDOUT_FILENO);
  if (name == nullptr) {
    return STDOUT_FILENO;
  }
  const int fd = open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return STDOUT_FILENO;
  }
  struct stat own {};
  struct stat standard {};
  if (fstat(fd, &own) != 0 || fstat(STDOUT_FILENO, &standard) != 0 ||
      own.st_rdev != standard.st_rdev) {
    close(fd);
    return STDOUT_FILENO;
  }
  return fd;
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
      isLinuxConsole(STDOUT_FILENO), openOwnOutput());
  if (!terminal->start(error)) {
    return nullptr;
  }
  return terminal;
}

}  // namespace diarkes
