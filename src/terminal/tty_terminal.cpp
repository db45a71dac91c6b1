// The real terminal, made of its parts: the signal handlers, the session
// (modes and their undo), the input loop, and the renderer's frames. This
// class ties them: it acts on what the signals noted, shows the screen or
// the small-window notice, and ends the run on every way out.
#include "terminal/tty_terminal.hpp"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/kd.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>

#include "terminal/input_loop.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/renderer.hpp"
#include "terminal/terminal_capabilities.hpp"
#include "terminal/tty_session.hpp"
#include "terminal/tty_signals.hpp"
#include "text/cp737.hpp"
#include "text/shown_text.hpp"
#include "text/text_encoding.hpp"

namespace diarkes {
namespace {

using Clock = std::chrono::steady_clock;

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

TtySession::Strings sessionStrings(const TerminalCapabilities& capabilities) {
  return {capabilities.get(Capability::cursorShow),
          capabilities.get(Capability::attributesOff),
          capabilities.get(Capability::keypadOn),
          capabilities.get(Capability::keypadOff)};
}

class TtyTerminal final : public Terminal, private InputEvents {
 public:
  TtyTerminal(TerminalCapabilities capabilities, TextEncoding encoding,
              Colours colours, const termios& modes, bool linuxConsole,
              int outFd, std::string_view smallWindowNotice)
      : capabilities_(std::move(capabilities)),
        encoding_(std::move(encoding)),
        colours_(colours),
        linuxConsole_(linuxConsole),
        bell_(capabilities_.get(Capability::bell)),
        notice_(smallWindowNotice),
        session_(STDIN_FILENO, outFd, linuxConsole,
                 sessionStrings(capabilities_)),
        input_(STDIN_FILENO,
               KeyDecoder(capabilities_.keys, modes.c_cc[VERASE], encoding_),
               *this) {}

  ~TtyTerminal() override {
    {
      std::lock_guard lock(writeMutex_);
      closed_ = true;
      session_.undo(Clock::now() + lastWriteTime);
    }
    handlers_.restore();
    if (session_.output() != STDOUT_FILENO) {
      close(session_.output());
    }
  }

  TtyTerminal(const TtyTerminal&) = delete;
  TtyTerminal& operator=(const TtyTerminal&) = delete;

  // The handlers come first: a signal that arrives while the modes are being
  // set is then acted on like any other, with the terminal restored.
  bool start(std::string& error) {
    if (!session_.readModes(error)) {
      return false;
    }
    window_ = windowSizeOf(session_.output());
    small_ = tooSmall(window_);
    handlers_.install();
    apply();
    return true;
  }

  // Terminal
  void present(const ScreenModel& screen) override;
  bool keyWaiting() override { return input_.keyWaiting(); }
  std::optional<Key> takeKey() override { return input_.takeKey(); }
  void waitForKey(WakeOn wakeOn) override { input_.waitForKey(wakeOn); }
  bool breakRequested() const override { return diarkes::breakRequested(); }
  void waitForTones(TonePlayer& tones) override;
  [[noreturn]] void endRun(const ScreenModel& screen) override;

  // ToneSink
  void soundOn(int divisor) override;
  void soundOff() override;

 private:
  // InputEvents
  void handleEvents() override;
  [[noreturn]] void lose() override { finish(exitTerminalLost, false); }
  bool held() const override { return small_; }

  // The session's modes set; the frame shown is then unknown.
  void apply() {
    input_.noteTypedAhead(session_.apply());
    invalidate(shown_);
  }
  // A request to end the run stands: ends it with the request's status.
  [[noreturn]] void endOnRequest();
  void suspend();
  void resume();
  void resize();
  void repaint();
  // Writes a frame; a lost terminal or a request to end met while the
  // terminal takes nothing ends the run.
  void writeFrame(std::string_view bytes);
  [[noreturn]] void finish(int status, bool terminalAlive);

  TerminalCapabilities capabilities_;
  TextEncoding encoding_;
  const Colours colours_;
  const bool linuxConsole_;
  const std::string bell_;
  const std::string notice_;
  SignalHandlers handlers_;
  TtySession session_;
  InputLoop input_;

  ShownFrame shown_;
  // Room for the bytes of each frame, reused from frame to frame.
  FrameBytes frameBytes_;
  WindowSize window_;
  bool small_ = false;
  bool noticeShown_ = false;
  ScreenModel lastModel_{};
  bool presented_ = false;

  // Every write to the terminal (frames, bells, restores) and the speaker
  // state go under this lock: the tone player calls from its own thread.
  std::mutex writeMutex_;
  bool closed_ = false;
  bool sounding_ = false;
};

void TtyTerminal::writeFrame(std::string_view bytes) {
  Written result = Written::all;
  {
    std::lock_guard lock(writeMutex_);
    if (closed_) {
      return;
    }
    result = writeAll(session_.output(), bytes, std::nullopt, true);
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
  if (terminalLost()) {
    lose();
  }
  if (const int number = endSignal(); number != 0) {
    finish(exitSignalBase + number, true);
  }
  // The interrupt, met while the terminal took nothing: the run ends as at
  // a check point, without waiting for tones.
  tcflush(STDIN_FILENO, TCIFLUSH);
  finish(exitInterrupted, true);
}

// Acts on what the signal handlers noted, in the main thread. The wake pipe
// is drained by the waits that see it readable: its bytes only end waits.
void TtyTerminal::handleEvents() {
  if (terminalLost() || endSignal() != 0) {
    endOnRequest();
  }
  if (takeSuspend()) {
    suspend();
  }
  if (takeResumed()) {
    resume();
  }
  if (takeResized()) {
    window_ = windowSizeOf(session_.output());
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
    session_.undo(std::nullopt, true);
  }
  // A request to end met while the terminal took nothing ends the run now,
  // not after a stop.
  if (terminalLost() || endSignal() != 0) {
    endOnRequest();
  }
  stopProcess();
  {
    std::lock_guard lock(writeMutex_);
    apply();
  }
  window_ = windowSizeOf(session_.output());
  resize();
}

// SIGCONT without our own stop: a SIGCONT sent on its own changes nothing,
// so the set-up is redone only when the terminal's modes are not the
// session's own (a stop by another hand, after which the shell set its own).
// The screen is drawn in full either way, since a shell may have written
// over it.
void TtyTerminal::resume() {
  // Continued in the background (bg, or kill -CONT while a shell holds the
  // terminal): nothing is drawn or read until the process is in the
  // foreground again.
  if (!waitForForeground(STDIN_FILENO)) {
    // Cut short by a request to end, or refused: no shell is left to bring
    // the process to the foreground, and the terminal cannot be had.
    if (!terminalLost() && endSignal() == 0) {
      noteTerminalLost();
    }
    endOnRequest();
  }
  if (session_.modesChanged()) {
    std::lock_guard lock(writeMutex_);
    session_.undo(std::nullopt, true);
    apply();
  }
  window_ = windowSizeOf(session_.output());
  resize();
}

// The window has a new size (or the session was applied anew): the notice
// while it is too small, the whole screen again once it is large enough.
void TtyTerminal::resize() {
  small_ = tooSmall(window_);
  invalidate(shown_);
  if (small_) {
    noticeShown_ = true;
    writeFrame(renderNotice(shown_, notice_, capabilities_, encoding_, window_,
                            colours_));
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

// Only the Linux console's speaker sounds a tone for its length; elsewhere a
// tone is the terminal's bell, heard at once, and there is nothing left to
// wait for. A request to end the run meanwhile ends it at once.
void TtyTerminal::waitForTones(TonePlayer& tones) {
  if (!linuxConsole_) {
    return;
  }
  while (!tones.drainFor(std::chrono::milliseconds(50))) {
    if (terminalLost() || endSignal() != 0) {
      endOnRequest();
    }
  }
}

void TtyTerminal::endRun(const ScreenModel& screen) {
  lastModel_ = screen;
  presented_ = true;
  // Keys still waiting are thrown away with the run, not left to the shell.
  tcflush(STDIN_FILENO, TCIFLUSH);
  finish(exitInterrupted, true);
}

// Every way out: the last screen with the cursor mark at its cell, then the
// undo, then the end of the process. On a terminal that takes nothing each
// of the two writes is given up after a short time; the modes come back
// all the same.
void TtyTerminal::finish(int status, bool terminalAlive) {
  std::lock_guard lock(writeMutex_);
  // In the background the screen is the foreground job's.
  if (terminalAlive && !closed_ && presented_ && !small_ &&
      inForeground(STDIN_FILENO)) {
    ScreenModel last = lastModel_;
    last.cursorVisible = true;
    if (writeAll(session_.output(),
                 renderFrame(shown_, last, capabilities_, encoding_, window_,
                             frameBytes_, colours_),
                 Clock::now() + lastWriteTime, false) == Written::lost) {
      terminalAlive = false;
    }
  }
  if (!terminalAlive) {
    session_.forgetBytes();  // nothing more to a terminal that has gone
  }
  closed_ = true;
  session_.undo(Clock::now() + lastWriteTime);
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
  if (linuxConsole_ && ioctl(session_.output(), KIOCSOUND, divisor) == 0) {
    sounding_ = true;
    return;
  }
#endif
  // A tone that follows another at once gets no bell of its own.
  if (!sounding_ && !bell_.empty() &&
      writeAll(session_.output(), bell_, Clock::now(), false) ==
          Written::lost) {
    noteTerminalLost();
  }
  sounding_ = true;
}

void TtyTerminal::soundOff() {
  std::lock_guard lock(writeMutex_);
#ifdef __linux__
  if (linuxConsole_ && !closed_) {
    ioctl(session_.output(), KIOCSOUND, 0);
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
  auto terminal = std::make_unique<TtyTerminal>(
      std::move(capabilities), std::move(encoding), colours, modes,
      isLinuxConsole(STDOUT_FILENO), openOwnOutput(STDOUT_FILENO),
      smallWindowNotice);
  if (!terminal->start(error)) {
    return nullptr;
  }
  return terminal;
}

}  // namespace diarkes
