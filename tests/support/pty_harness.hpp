// A program run in a pseudo-terminal and watched through a terminal
// emulator: keys go in as a terminal sends them, the screen comes back as the
// emulator's cells. The program runs as a job under a small stand-in for a
// shell (the session leader), so that job control signals work as they do
// under a real shell.
#pragma once

#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace diarkes::e2e {

using Millis = std::chrono::milliseconds;

// Factor for every timeout and time bound: larger in sanitizer builds.
int timeScale();

// A generous wait for something that should happen at once.
Millis patience();

struct SpawnOptions {
  std::string program;                 // empty: the calendar under test
  std::vector<std::string> arguments;  // after the program's name
  int rows = 25;
  int columns = 80;
  std::string term = "xterm-256color";  // empty: TERM is not set
  std::string locale = "C.UTF-8";       // LANG and LC_ALL
  std::string localePath;               // LOCPATH when not empty
  // The program writes ISO-8859-7: its output is converted before the
  // emulator sees it.
  bool outputIso88597 = false;
  // The terminal's interrupt character (stty intr); 0 keeps Ctrl+C.
  unsigned char interruptCharacter = 0;
};

// How a process ended.
struct ExitStatus {
  bool exited = false;  // by exit(); code holds the status
  int code = 0;
  int signal = 0;         // the signal that killed it, when not exited
  double cpuSeconds = 0;  // user and system time of its whole life
  std::string describe() const;
};

// One cell as the emulator shows it.
struct Cell {
  std::string text;  // UTF-8; a blank for an empty cell
  VTermColor fg{};
  VTermColor bg{};
  VTermScreenCellAttrs attrs{};
};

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

  // The screen, 1-based. rowText has all the window's cells of the row.
  std::string rowText(int row) const;
  std::string screenText() const;  // numbered rows and the cursor
  Cell cell(int row, int column) const;
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  bool cursorVisible() const { return cursorVisible_; }
  int bells() const { return bells_; }
  // True when the emulator's current attributes are its defaults (no
  // colour, bold, underline, blink or reverse), as after a reset.
  bool penIsDefault() const;
  // True when the colour is entry index of the emulator's palette, given as
  // an index or as its RGB value; false for a default colour.
  bool isPaletteColour(const VTermColor& colour, int index) const;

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
  void writeAsShell(std::string_view bytes);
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

  // The terminal's modes when the program started, and now.
  const termios& modesBefore() const { return modesBefore_; }
  termios currentModes() const;

 private:
  // Waits up to the timeout for output or news of the job; handles both.
  void pumpOnce(Millis timeout);
  void feed(const char* bytes, size_t length);
  void readEvents();

  static int onMoveCursor(VTermPos pos, VTermPos oldpos, int visible,
                          void* user);
  static int onTermProp(VTermProp prop, VTermValue* val, void* user);
  static int onBell(void* user);
  static void onTerminalReply(const char* bytes, size_t length, void* user);

  int master_ = -1;
  int slave_ = -1;
  int events_ = -1;  // reports of the stand-in shell
  pid_t leader_ = -1;
  pid_t pid_ = -1;
  bool stopped_ = false;
  std::optional<ExitStatus> status_;
  bool iso88597_ = false;
  std::string eventBuffer_;

  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int rows_ = 0;
  int columns_ = 0;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool cursorVisible_ = true;
  int bells_ = 0;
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

// The number of UTF-8 characters of a text.
int utf8Length(std::string_view text);

}  // namespace diarkes::e2e
