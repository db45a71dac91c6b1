// The real terminal, made of its parts: the signal handlers, the session
// (modes and their undo), the input loop, and the presenter's frames. This
// class ties them: it acts on what the input loop reports, writes what the
// presenter makes, and ends the run on every way out.
#include "terminal/tty_run.hpp"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string_view>

#include "terminal/exit_status.hpp"
#include "terminal/input_loop.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/presenter.hpp"
#include "terminal/tty_output.hpp"
#include "terminal/tty_session.hpp"
#include "terminal/tty_signals.hpp"

namespace diarkes {
namespace {

using Clock = std::chrono::steady_clock;
using Kind = InputEvent::Kind;

WindowSize windowSizeOf(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 ||
      size.ws_col == 0) {
    return {};  // unknown: taken as the screen's own size
  }
  return {size.ws_row, size.ws_col};
}

TtySession::Strings sessionStrings(const TerminalCapabilities& capabilities) {
  return {capabilities.get(Capability::cursorShow),
          capabilities.get(Capability::attributesOff),
          capabilities.get(Capability::keypadOn),
          capabilities.get(Capability::keypadOff)};
}

class TtyTerminal final : public Terminal {
 public:
  TtyTerminal(TtyParts parts, std::string_view smallWindowNotice)
      : linuxConsole_(parts.linuxConsole),
        presenter_(std::move(parts.capabilities), parts.encoding, parts.colours,
                   smallWindowNotice, windowSizeOf(parts.outFd)),
        session_(STDIN_FILENO, parts.outFd, parts.linuxConsole, parts.modes,
                 sessionStrings(presenter_.capabilities())),
        input_(STDIN_FILENO,
               KeyDecoder(presenter_.capabilities().keys,
                          parts.modes.c_cc[VERASE], presenter_.encoding())),
        output_(session_, parts.linuxConsole,
                presenter_.capabilities().get(Capability::bell)) {}

  ~TtyTerminal() override {
    output_.close({}, true);
    handlers_.restore();
    if (session_.output() != STDOUT_FILENO) {
      close(session_.output());
    }
  }

  TtyTerminal(const TtyTerminal&) = delete;
  TtyTerminal& operator=(const TtyTerminal&) = delete;

  // The handlers come first: a signal that arrives while the modes are being
  // set is then acted on like any other, with the terminal restored.
  void start() {
    handlers_.install();
    apply();
  }

  // Terminal
  void present(const ScreenModel& screen) override {
    actOnNews();
    writeFrame(presenter_.show(screen));
  }
  std::optional<Key> takeKey() override;
  std::optional<Key> waitForKey(const ScreenModel& screen,
                                WakeOn wakeOn) override;
  bool breakRequested() const override { return diarkes::breakRequested(); }
  void waitForTones(TonePlayer& tones) override;
  [[noreturn]] void endRun(const ScreenModel& screen) override;

  // ToneSink, on the tone thread
  void soundOn(int divisor) override { output_.soundOn(divisor); }
  void soundOff() override { output_.soundOff(); }

 private:
  // A key has been decoded or bytes of one wait unread; never blocks.
  bool keyWaiting() {
    actOnNews();
    return !presenter_.small() && input_.keyWaiting();
  }
  // The one place where what the input loop reports is acted on.
  void actOn(const InputEvent& event);
  void actOnNews() {
    for (InputEvent event = input_.news(); event.kind != Kind::nothing;
         event = input_.news()) {
      actOn(event);
    }
  }
  // The session's modes set; the frame shown is then unknown.
  void apply() {
    input_.noteTypedAhead(session_.apply());
    presenter_.forget();
  }
  [[noreturn]] void lose() { finish(exitTerminalLost, false); }
  // A request to end the run stands: ends it with the request's status.
  [[noreturn]] void endOnRequest();
  void suspend();
  void resume();
  // Everything drawn again, at the window's size now.
  void redraw() {
    writeFrame(presenter_.redraw(windowSizeOf(session_.output())));
  }
  // Writes a frame; a lost terminal or a request to end met while the
  // terminal takes nothing ends the run.
  void writeFrame(std::string_view bytes);
  [[noreturn]] void finish(int status, bool terminalAlive);

  const bool linuxConsole_;
  Presenter presenter_;
  SignalHandlers handlers_;
  TtySession session_;
  InputLoop input_;
  TtyOutput output_;
};

void TtyTerminal::actOn(const InputEvent& event) {
  switch (event.kind) {
    case Kind::terminalLost:
      lose();
    case Kind::endRequested:
      endOnRequest();
    case Kind::suspend:
      suspend();
      break;
    case Kind::continued:
      resume();
      break;
    case Kind::resized:
      redraw();
      break;
    case Kind::nothing:
    case Kind::key:
    case Kind::interrupted:
      break;
  }
}

std::optional<Key> TtyTerminal::takeKey() {
  for (;;) {
    actOnNews();
    if (presenter_.small()) {
      return std::nullopt;
    }
    const InputEvent event = input_.takeKey();
    if (event.kind == Kind::key) {
      return event.key;
    }
    if (event.kind == Kind::nothing) {
      return std::nullopt;
    }
    actOn(event);
  }
}

std::optional<Key> TtyTerminal::waitForKey(const ScreenModel& screen,
                                           WakeOn wakeOn) {
  if (!keyWaiting()) {
    present(screen);
  }
  for (;;) {
    const InputEvent event = input_.waitFor(wakeOn, presenter_.small());
    if (event.kind == Kind::interrupted) {
      return std::nullopt;
    }
    if (event.kind != Kind::key) {
      actOn(event);
    } else if (const std::optional<Key> key = takeKey()) {
      return key;
    }
  }
}

void TtyTerminal::writeFrame(std::string_view bytes) {
  const Written result = output_.frame(bytes);
  if (result == Written::lost) {
    lose();
  }
  if (result == Written::cut) {
    // Part of the frame is missing: the last one is drawn in full.
    presenter_.forget();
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

// Ctrl+Z: the terminal as the shell gave it, then stopped by the default
// action; on resume the session again and the screen in full. A continue
// that comes meanwhile cancels the stop: a wrapper of the program (sh -c, a
// script) stops at once, its shell takes the terminal back, the restore
// stops on SIGTTOU, and the shell's fg continues the job then; it sends no
// other continue.
void TtyTerminal::suspend() {
  takeResumed();  // a continue from before this request is no news
  writeFrame(presenter_.lastWithCursor());
  {
    const auto lock = output_.lock();
    session_.undo(std::nullopt, true);
  }
  // A request to end met while the terminal took nothing ends the run now,
  // not after a stop.
  if (endForced()) {
    endOnRequest();
  }
  stopUnlessContinued();
  {
    const auto lock = output_.lock();
    apply();
  }
  redraw();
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
    if (!endForced()) {
      noteTerminalLost();
    }
    endOnRequest();
  }
  // The modes the terminal has now are the ones to give back (the user may
  // have changed them while the program was stopped): the session is set up
  // again on top of them.
  if (session_.modesChanged()) {
    const auto lock = output_.lock();
    session_.restartFromHere();
    apply();
  }
  redraw();
}

// Only the Linux console's speaker sounds a tone for its length; elsewhere a
// tone is the terminal's bell, heard at once, and there is nothing left to
// wait for. A request to end the run meanwhile ends it at once.
void TtyTerminal::waitForTones(TonePlayer& tones) {
  if (!linuxConsole_) {
    return;
  }
  while (!tones.drainFor(std::chrono::milliseconds(50))) {
    if (endForced()) {
      endOnRequest();
    }
  }
}

void TtyTerminal::endRun(const ScreenModel& screen) {
  presenter_.keep(screen);
  // Keys still waiting are thrown away with the run, not left to the shell.
  tcflush(STDIN_FILENO, TCIFLUSH);
  finish(exitInterrupted, true);
}

// Every way out: the last screen with the cursor mark at its cell, then the
// undo, then the end of the process. On a terminal that takes nothing each
// of the two writes is given up after a short time; the modes come back
// all the same. In the background the screen is the foreground job's.
void TtyTerminal::finish(int status, bool terminalAlive) {
  output_.close(inForeground(STDIN_FILENO) ? presenter_.lastWithCursor()
                                           : std::string_view(),
                terminalAlive);
  _exit(status);
}

}  // namespace

std::unique_ptr<Terminal> makeTtyTerminal(TtyParts parts,
                                          std::string_view smallWindowNotice) {
  auto terminal =
      std::make_unique<TtyTerminal>(std::move(parts), smallWindowNotice);
  terminal->start();
  return terminal;
}

}  // namespace diarkes
