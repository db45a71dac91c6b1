// A program run in a pseudo-terminal and watched through a terminal
// emulator: keys go in as a terminal sends them, the screen comes back as the
// emulator's cells. The program runs as a job under a small stand-in for a
// shell (the session leader), so that job control signals work as they do
// under a real shell. The only place of tests and benchmarks that opens
// pseudo-terminals.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.hpp"
#include "vterm_screen.hpp"

namespace diarkes::harness {

// A new pseudo-terminal of the given size; both descriptors close on exec.
struct PseudoTerminal {
  int master = -1;
  int slave = -1;
};
PseudoTerminal openPseudoTerminal(int rows, int columns);

struct SpawnOptions {
  std::string program;                 // empty: the calendar under test
  std::vector<std::string> arguments;  // after the program's name
  int rows = 25;
  int columns = 80;
  std::string term = "xterm-256color";  // empty: TERM is not set
  std::string locale = "C.UTF-8";       // LANG and LC_ALL; "": neither set
  std::string localePath;               // LOCPATH when not empty
  // The single-byte codeset the program writes (such as ISO-8859-7); its
  // output is converted to UTF-8 before the emulator sees it. "": UTF-8.
  std::string outputCodeset;
  // The terminal's interrupt character (stty intr); 0 keeps Ctrl+C.
  unsigned char interruptCharacter = 0;
  // The terminal in raw mode before the program starts (for a program such
  // as cat that sets no modes itself).
  bool rawMode = false;
  // Local mode flags cleared before the program starts (ISIG: stty -isig).
  tcflag_t localFlagsOff = 0;
  // More NAME=value entries of the program's environment.
  std::vector<std::string> environment;
};

// The environment a program of these options gets: PATH, HOME, TERM, the
// locale, the sanitizer settings of the test run and the extra entries.
std::vector<std::string> environmentFor(const SpawnOptions& options);

class PtySession {
 public:
  explicit PtySession(const SpawnOptions& options = {});
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  pid_t pid() const { return pid_; }

  // Writes the bytes to the terminal's input, as typed; reads the program's
  // output meanwhile so that neither side blocks. False when they could not
  // all be written within the patience.
  bool send(std::string_view bytes);
  // The terminal's interrupt and suspend characters (from its modes).
  bool sendInterrupt();
  bool sendSuspend();

  // Reads output until the condition holds or the timeout passes.
  bool waitFor(const std::function<bool()>& condition, Millis timeout);
  bool waitFor(const std::function<bool()>& condition) {
    return waitFor(condition, patience());
  }
  // Until the text appears anywhere on the screen.
  bool waitForText(std::string_view utf8, Millis timeout);
  bool waitForText(std::string_view utf8) {
    return waitForText(utf8, patience());
  }
  // Until no output has come for the quiet time; false at the timeout.
  bool settle(Millis quiet = Millis(200));
  // Waits up to the timeout for output; true when some came (it is in
  // output() and on the screen).
  bool readOutput(Millis timeout);
  // When the last output came.
  std::chrono::steady_clock::time_point lastOutputAt() const {
    return lastOutput_;
  }

  // The emulator that shows the program's output.
  const VtermScreen& screen() const { return screen_; }

  // The screen, 1-based, as screen() reads it.
  std::string rowText(int row) const { return screen_.rowText(row); }
  std::string screenText() const { return screen_.screenText(); }
  Cell cell(int row, int column) const { return screen_.cell(row, column); }
  int rows() const { return screen_.rows(); }
  int columns() const { return screen_.columns(); }
  int cursorRow() const { return screen_.cursorRow(); }
  int cursorColumn() const { return screen_.cursorColumn(); }
  bool cursorVisible() const { return screen_.cursorVisible(); }
  int bells() const { return screen_.bells(); }
  bool penIsDefault() const { return screen_.penIsDefault(); }
  bool isPaletteColour(const VTermColor& colour, int index) const {
    return screen_.isPaletteColour(colour, index);
  }

  // Every byte the program has written, as it came from the terminal.
  const std::string& output() const { return output_; }

  // Changes the window size, as a terminal window does (SIGWINCH follows).
  void resize(int rows, int columns);
  // Closes the terminal, as when its window is closed.
  void hangUp();
  // Sends a signal to the program.
  void signal(int signalNumber);
  // Writes to the terminal as another program of the session would (a shell
  // while the job is stopped).
  void writeAsShell(std::string_view bytes) const;
  // Waits until the program has stopped (job control), or has ended.
  bool waitForStop(Millis timeout);
  // Continues the stopped job, as a shell's fg does.
  void resume();

  // Reads output until the program has ended; nothing at the timeout.
  std::optional<ExitStatus> waitForExit(Millis timeout);
  std::optional<ExitStatus> waitForExit() { return waitForExit(patience()); }
  bool running() const { return !status_.has_value(); }

  // User and system CPU time of the running program in clock ticks; -1 when
  // it cannot be read.
  long cpuTicks() const;

  // The test's own descriptor of the terminal the program has: the same
  // open file description as the program's standard streams (for tcflow,
  // or flags such as O_NONBLOCK that the description shares).
  int terminalDescriptor() const { return slave_; }

  // The terminal's modes when the program started, and now.
  const termios& modesBefore() const { return modesBefore_; }
  termios currentModes() const;

 private:
  // Waits up to the timeout for output or news of the job; handles both.
  void pumpOnce(Millis timeout);
  void feed(const char* bytes, size_t length);
  void readEvents();

  int master_ = -1;
  int slave_ = -1;
  int events_ = -1;  // reports of the stand-in shell
  pid_t leader_ = -1;
  pid_t pid_ = -1;
  bool stopped_ = false;
  std::optional<ExitStatus> status_;
  // UTF-8 of each output byte, when the output is converted.
  std::vector<std::string> outputTable_;
  std::string eventBuffer_;

  VtermScreen screen_;
  std::string output_;
  termios modesBefore_{};
  std::chrono::steady_clock::time_point lastOutput_;
};

// Compares two sets of terminal modes in the fields a program changes;
// "" when they agree, otherwise the differences.
std::string describeModeDifferences(const termios& expected,
                                    const termios& actual);

// Runs a program with the given standard streams (paths; "" keeps the pty
// slave of a fresh terminal in that place) and no controlling terminal.
struct PlainRun {
  ExitStatus status;
  std::string stderrText;
  std::string stdoutText;    // when standard output went to a file
  std::string terminalText;  // what reached the terminal, if one was used
  bool finished = false;     // false when the timeout passed first
  termios modesBefore{};
  termios modesAfter{};
};
struct PlainStreams {
  std::string stdinPath;   // "" : the terminal
  std::string stdoutPath;  // "" : the terminal; otherwise a file it creates
  std::string term = "xterm-256color";
};
PlainRun runWithoutTerminal(const PlainStreams& streams, Millis timeout);

}  // namespace diarkes::harness

// The end-to-end tests name these as their own.
namespace diarkes::e2e {
using namespace diarkes::harness;
}  // namespace diarkes::e2e
