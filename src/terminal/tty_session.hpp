// The program's session on the terminal: its modes for key-by-key input and
// the other changes it makes (cursor mark, attributes, keypad mode, the
// speaker), each with its undo; and the writes to the terminal, which wait
// while it takes nothing but never for ever.
#pragma once

#include <termios.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace diarkes {

using Deadline = std::optional<std::chrono::steady_clock::time_point>;

// How long the last frame and the restore at the end of a run are each
// tried on a terminal that takes nothing: together well under a second.
inline constexpr auto lastWriteTime = std::chrono::milliseconds(300);

// The milliseconds until the deadline, for poll: -1 without one, 0 once
// passed.
int millisecondsUntil(Deadline deadline);

enum class Written {
  all,
  lost,  // the terminal has gone (EIO, a hangup)
  cut,   // stopped before the end: a request to end, or the deadline
};

// Writes all the bytes. Whenever the terminal takes no more (output
// suspended, a link that stopped reading, EAGAIN on a description left
// non-blocking) it waits in poll on the terminal and the wake-up pipe: until
// the deadline, if one is given, and, when cutOnRequest is set, until a
// request to end the run.
Written writeAll(int fd, std::string_view bytes, Deadline deadline,
                 bool cutOnRequest);

// The terminal of fd through a description of the program's own, opened
// non-blocking: standard output's description is shared with the shell, so
// its flags are not ours to change, and a write on it would block while the
// terminal takes nothing. fd itself when the terminal cannot be opened again
// (a signal still ends a blocked write then, as no handler restarts it).
int openOwnOutput(int fd);

// Sets the modes, trying again when a stop or a signal interrupted the call:
// from the background the terminal stops the process with SIGTTOU, and the
// call is made again once it is continued, until it takes in the
// foreground. False when the terminal refuses them (it has gone, or the
// process group was left without a shell) or a request to end the run came
// meanwhile.
bool setModes(int fd, const termios& modes);

// True while the process may use the terminal as its own: it is in the
// terminal's foreground process group, or the terminal has no job control.
bool inForeground(int fd);

// Returns once the process is in the foreground (the terminal's foreground
// process group is its own), stopped meanwhile as the terminal stops a
// background job that changes its modes, or, where nothing stops it (SIGTTOU
// ignored), blocked until a continue: the wait takes no CPU. False as for
// setModes.
bool waitForForeground(int fd);

// Bytes that waited in the terminal when the session set its modes, and the
// modes they were typed under.
struct TypedAhead {
  std::size_t count = 0;
  termios modes{};
};

class TtySession {
 public:
  // The capability strings of the changes besides the modes; empty ones are
  // left out.
  struct Strings {
    std::string cursorShow;
    std::string attributesOff;
    std::string keypadOn;
    std::string keypadOff;
  };

  // found: the terminal's modes as read when it was opened, the ones the
  // session starts from.
  TtySession(int inFd, int outFd, bool linuxConsole, const termios& found,
             Strings strings);

  int output() const { return outFd_; }

  // Waits to be in the foreground, then puts the terminal into key-by-key
  // mode: no canonical mode, no echo, no flow control, Enter as 13, and ISIG
  // on with an interrupt character (^C where none is set) whatever the modes
  // found, so that the interrupt key always raises SIGINT; the keypad in
  // application mode. The modes the terminal has at this call (unless they
  // are still the session's own) are those the undo brings back. Every
  // change pushes its inverse, and the crash handlers get a copy.
  TypedAhead apply();
  // Forgets the undo without running it: after a stop by another hand the
  // terminal is as the shell left it, and the next apply takes its modes as
  // the ones to give back.
  void restartFromHere();
  // Runs the undo steps, newest first: the bytes, tried until the deadline
  // and, with cutOnRequest, until a request to end the run (a dead terminal
  // makes them fail, which changes nothing); then the modes, which tcsetattr
  // restores without any output. In the background the terminal is the
  // foreground job's, whose shell has set its own modes: they are left as
  // they are, and the bytes are sent only where the terminal lets a
  // background job write without stopping it.
  void undo(Deadline deadline, bool cutOnRequest = false);
  // The terminal has gone: the undo writes nothing more.
  void forgetBytes();

  // The terminal's modes are not the session's own (a shell set its own
  // while the program was stopped, or a call to set them was cut short).
  bool modesChanged() const;

 private:
  // The inverses of apply's changes, the crash handlers armed with them.
  void pushUndoSteps();

  struct UndoStep {
    std::string bytes;  // sent to the terminal
    bool restoreModes = false;
    bool speakerOff = false;
  };

  const int inFd_;
  const int outFd_;
  const bool linuxConsole_;
  const Strings strings_;
  // The modes found, which the undo restores.
  termios savedModes_{};
  // The modes the session means the terminal to have while it runs.
  termios ownModes_{};
  bool modesSet_ = false;
  std::vector<UndoStep> undoSteps_;
};

}  // namespace diarkes
