// The signals of a run and the wake-up pipe. The handlers only note what
// happened in lock-free flags and write one byte to the pipe, which ends any
// poll of the main thread; the main thread acts on the flags. The crash
// handlers alone restore the terminal themselves, from a copy of the undo
// prepared beforehand.
#pragma once

#include <signal.h>
#include <termios.h>

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace diarkes {

// What the handlers noted.
bool breakRequested();  // the interrupt key (SIGINT), from then on
int endSignal();        // the signal that ends the run; 0 while none came
bool terminalLost();    // noted by noteTerminalLost
// SIGWINCH, SIGTSTP and SIGCONT: true once after each time they came.
bool takeResized();
bool takeSuspend();
bool takeResumed();
// A request to end the run stands: the interrupt, an ending signal or a lost
// terminal.
bool endRequested();
// The run ends whatever it is doing: an ending signal came or the terminal
// is lost (the interrupt waits for a check point).
bool endForced();

// The tone thread found the terminal gone: noted, and the main thread woken.
void noteTerminalLost();

// The wake-up pipe, made once for the process; its read end for poll, and
// emptied by the wait that sees it readable.
bool openWakePipe(std::string& error);
bool wakePipeOpen();
int wakeDescriptor();
void drainWakePipe();

// What a crash handler restores: the modes on the descriptor they were read
// from, the undo's bytes (as many as fit a fixed buffer) to the one that
// shows. Until disarmed.
void armCrashRestore(int modesFd, const termios& modes, int outputFd,
                     std::string_view bytes);
void disarmCrashRestore();

// Blocks until a signal handler writes to the wake-up pipe (a continue, a
// request to end) or the time has passed, and empties it.
void waitForWakeUp(std::chrono::milliseconds time);

// Stops the process as SIGTSTP's default action does, and returns once it
// is continued; our handler is back in place afterwards. Unless a continue
// has come since the last takeResumed: a shell that took the terminal back
// and continued the job before the stop (a job of a wrapper that stopped at
// once) sends no other, so the stop is cancelled then. True when the
// process stopped.
bool stopUnlessContinued();

// The handlers of a run: every signal whose default action ends the process
// ends the run through the main thread (status 128 + its number), the crash
// signals restore the terminal and then take their default action. None
// restarts an interrupted call, so a write that blocks returns at a signal.
class SignalHandlers {
 public:
  SignalHandlers() = default;
  ~SignalHandlers() { restore(); }
  SignalHandlers(const SignalHandlers&) = delete;
  SignalHandlers& operator=(const SignalHandlers&) = delete;

  void install();
  // The dispositions from before install.
  void restore();

 private:
  std::vector<std::pair<int, struct sigaction>> previous_;
};

}  // namespace diarkes
