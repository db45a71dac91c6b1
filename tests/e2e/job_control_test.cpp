// Job control as a user of an interactive bash meets it: the program started
// in the background and brought forward, stopped and continued in the
// background before it comes back, stopped and continued by signals from
// elsewhere. Each time it must come back in its own modes (keys one by one,
// Enter as Enter), and the shell must have its own modes once it ends. And
// the interrupt key must end the run even where the modes found had ISIG
// off.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "e2e_config.hpp"
#include "e2e_screens.hpp"
#include "pty_harness.hpp"

namespace diarkes::e2e {
namespace {

// The number of times the text occurs in everything the terminal showed.
int occurrences(const std::string& output, const std::string& text) {
  int count = 0;
  for (auto at = output.find(text); at != std::string::npos;
       at = output.find(text, at + text.size())) {
    ++count;
  }
  return count;
}

// The process whose parent is parent, read from /proc; 0 when there is none.
pid_t childOf(pid_t parent) {
  DIR* folder = ::opendir("/proc");
  if (folder == nullptr) return 0;
  pid_t found = 0;
  while (dirent* entry = ::readdir(folder)) {
    const pid_t pid = std::atoi(entry->d_name);
    if (pid <= 0) continue;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) continue;
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(line.substr(close + 2));
    std::string state;
    pid_t ppid = 0;
    fields >> state >> ppid;
    if (ppid == parent) {
      found = pid;
      break;
    }
  }
  ::closedir(folder);
  return found;
}

// The state letter of a process (R, S, T, ...) from /proc; '?' when it
// cannot be read.
char processState(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return '?';
  const auto close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size()
             ? '?'
             : line[close + 2];
}

// True while the process is blocked in poll or ppoll (x86-64 and the
// generic numbering of the others), read from /proc.
bool blockedInPoll(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  in >> number;
#if defined(__x86_64__)
  return number == 7 || number == 271;
#else
  return number == 73;
#endif
}

// An interactive bash with job control in the pseudo-terminal, its terminal
// modes saved in $saved before anything runs.
class BashSession {
 public:
  BashSession() : session_(bashOptions()) {
    ready_ = session_.waitForText("bash$") &&
             type("set -b; saved=$(stty -g); echo sa''ved") &&
             session_.waitForText("saved");
  }

  PtySession& session() { return session_; }
  bool ready() const { return ready_; }

  // A command line typed and Enter.
  bool type(const std::string& line) { return session_.send(line + "\r"); }

  // Waits until the terminal has shown the text count times in all.
  bool waitForCount(const std::string& text, int count) {
    return session_.waitFor(
        [&] { return occurrences(session_.output(), text) >= count; });
  }

  // After the program ended: true when bash's modes are those it started
  // with. The answer's text differs from the command's echo.
  bool modesAsSaved() {
    type(
        "[ \"$(stty -g)\" = \"$saved\" ] && echo modes-$((6*7))-same || echo "
        "modes-$((6*7))-changed");
    if (!session_.waitFor(
            [&] { return occurrences(session_.output(), "modes-42-") > 0; })) {
      ADD_FAILURE() << "no answer from the shell\n" << session_.screenText();
      return false;
    }
    return occurrences(session_.output(), "modes-42-same") > 0;
  }

 private:
  static SpawnOptions bashOptions() {
    SpawnOptions options;
    options.program = "/bin/bash";
    options.arguments = {"--norc", "--noprofile", "-i"};
    options.environment = {"PS1=bash$ ", "HISTFILE=/dev/null"};
    return options;
  }

  PtySession session_;
  bool ready_ = false;
};

// Ends the run shown in March 1924 with the interrupt and a key, as a user
// does, and checks that the shell got its own modes back.
void endAndCheckTheShell(BashSession& bash) {
  PtySession& session = bash.session();
  const int prompts = occurrences(session.output(), "bash$");
  ASSERT_TRUE(session.sendInterrupt());
  session.send("+");
  ASSERT_TRUE(bash.waitForCount("bash$", prompts + 1)) << session.screenText();
  EXPECT_TRUE(bash.modesAsSaved()) << session.screenText();
}

struct JobControlCase {
  const char* name;
  // From bash at its prompt to the program's start screen in the
  // foreground, in its own modes.
  std::function<void(BashSession&)> bringForward;

  friend void PrintTo(const JobControlCase& c, std::ostream* out) {
    *out << c.name;
  }
};

// Each way ends with a fg after the program was stopped for trying to set
// its modes from the background; bash says "Stopped" each time the job
// stops.
void startedInTheBackground(BashSession& bash) {
  bash.type(std::string(diarkesBinary()) + " &");
  ASSERT_TRUE(bash.waitForCount("Stopped", 1)) << bash.session().screenText();
  bash.type("fg");
}

void suspendedAndContinuedInTheBackground(BashSession& bash) {
  PtySession& session = bash.session();
  bash.type(diarkesBinary());
  ASSERT_TRUE(session.waitForText(startPrompt)) << session.screenText();
  ASSERT_TRUE(session.sendSuspend());
  ASSERT_TRUE(bash.waitForCount("Stopped", 1)) << session.screenText();
  bash.type("bg");
  ASSERT_TRUE(bash.waitForCount("Stopped", 2)) << session.screenText();
  bash.type("fg");
}

void stoppedAndContinuedBySignals(BashSession& bash) {
  PtySession& session = bash.session();
  bash.type(diarkesBinary());
  ASSERT_TRUE(session.waitForText(startPrompt)) << session.screenText();
  const pid_t program = childOf(session.pid());
  ASSERT_GT(program, 0);
  ::kill(program, SIGTSTP);
  ASSERT_TRUE(bash.waitForCount("Stopped", 1)) << session.screenText();
  ::kill(program, SIGCONT);
  ASSERT_TRUE(bash.waitForCount("Stopped", 2)) << session.screenText();
  bash.type("fg");
}

// SIGSTOP cannot be caught: the program stops in its own modes, bash sets
// its own, and the continue alone must find the difference.
void stoppedUncaughtAndContinuedBySignals(BashSession& bash) {
  PtySession& session = bash.session();
  bash.type(diarkesBinary());
  ASSERT_TRUE(session.waitForText(startPrompt)) << session.screenText();
  const pid_t program = childOf(session.pid());
  ASSERT_GT(program, 0);
  ::kill(program, SIGSTOP);
  ASSERT_TRUE(bash.waitForCount("Stopped", 1)) << session.screenText();
  ::kill(program, SIGCONT);
  ASSERT_TRUE(bash.waitForCount("Stopped", 2)) << session.screenText();
  bash.type("fg");
}

// The program run by a wrapper that stays (sh -c, a script without exec),
// its restore at Ctrl+Z made to wait until bash has taken the terminal back:
// the restore stops on SIGTTOU, and bash's fg continues the job, with no
// other continue to come.
void suspendedInAWrapper(BashSession& bash, const std::string& wrapper) {
  PtySession& session = bash.session();
  bash.type(wrapper);
  ASSERT_TRUE(session.waitForText(startPrompt)) << session.screenText();
  const pid_t shell = childOf(session.pid());
  ASSERT_GT(shell, 0);
  const pid_t program = childOf(shell);
  ASSERT_GT(program, 0);
  ASSERT_TRUE(session.sendSuspend());
  ASSERT_TRUE(bash.waitForCount("Stopped", 1)) << session.screenText();
  ASSERT_TRUE(session.waitFor([&] { return processState(program) == 'T'; }))
      << "the restore did not stop the program";
  bash.type("fg");
}

// The program's command with the slow restore preloaded.
std::string withSlowRestore() {
  return std::string("LD_PRELOAD=") + config::slowRestoreShim +
         " ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0 " +
         diarkesBinary();
}

void suspendedUnderShC(BashSession& bash) {
  suspendedInAWrapper(bash, "sh -c '" + withSlowRestore() + "; :'");
}

void suspendedUnderAScript(BashSession& bash) {
  const std::string script = ::testing::TempDir() + "diarkes-wrapper.sh";
  {
    std::ofstream out(script);
    out << "#!/bin/sh\n" << withSlowRestore() << "\n";
  }
  ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
  suspendedInAWrapper(bash, script);
}

class UnderBash : public ::testing::TestWithParam<JobControlCase> {};

TEST_P(UnderBash, TheProgramComesBackInItsOwnModesAndTheShellInItsOwn) {
  BashSession bash;
  ASSERT_TRUE(bash.ready()) << bash.session().screenText();
  GetParam().bringForward(bash);
  if (::testing::Test::HasFatalFailure()) return;
  // Enter, 3, Enter, 1924, Enter, typed at once after the fg: March 1924.
  ASSERT_TRUE(showMarch1924(bash.session()));
  endAndCheckTheShell(bash);
}

INSTANTIATE_TEST_SUITE_P(
    JobControl, UnderBash,
    ::testing::Values(
        JobControlCase{"StartedInTheBackgroundThenFg", startedInTheBackground},
        JobControlCase{"CtrlZThenBgThenFg",
                       suspendedAndContinuedInTheBackground},
        JobControlCase{"KillTstpThenKillContThenFg",
                       stoppedAndContinuedBySignals},
        JobControlCase{"KillStopThenKillContThenFg",
                       stoppedUncaughtAndContinuedBySignals},
        JobControlCase{"CtrlZThenFgUnderShC", suspendedUnderShC},
        JobControlCase{"CtrlZThenFgUnderAScript", suspendedUnderAScript}),
    [](const auto& info) { return std::string(info.param.name); });

// stty -isig before the start: the interrupt key still ends the run, at once
// at a prompt and with the next key in the month view, and ISIG is off again
// afterwards.
struct SignalsOffCase {
  const char* name;
  bool inView;

  friend void PrintTo(const SignalsOffCase& c, std::ostream* out) {
    *out << c.name;
  }
};

class SignalsOff : public ::testing::TestWithParam<SignalsOffCase> {};

TEST_P(SignalsOff, TheInterruptKeyEndsTheRunAndTheModesFoundComeBack) {
  SpawnOptions options;
  options.localFlagsOff = ISIG;
  PtySession session(options);
  ASSERT_EQ(session.modesBefore().c_lflag & ISIG, 0U);
  if (GetParam().inView) {
    ASSERT_TRUE(showMarch1924(session));
  } else {
    ASSERT_TRUE(reachMonthPrompt(session));
  }
  ASSERT_TRUE(session.sendInterrupt());
  if (GetParam().inView) {
    session.send("+");
  }
  const auto status = session.waitForExit();
  ASSERT_TRUE(status) << session.screenText();
  EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
  EXPECT_EQ(
      describeModeDifferences(session.modesBefore(), session.currentModes()),
      "");
}

INSTANTIATE_TEST_SUITE_P(Modes, SignalsOff,
                         ::testing::Values(SignalsOffCase{"AtAPrompt", false},
                                           SignalsOffCase{"InTheView", true}),
                         [](const auto& info) {
                           return std::string(info.param.name);
                         });

// Stopped by SIGSTOP, the terminal's interrupt character changed with stty
// meanwhile, brought back with fg: the new character interrupts the run, and
// it is the one the shell has afterwards.
TEST(ModesChangedWhileStopped, AreTheOnesTheProgramKeepsAndGivesBack) {
  BashSession bash;
  ASSERT_TRUE(bash.ready()) << bash.session().screenText();
  PtySession& session = bash.session();
  bash.type(diarkesBinary());
  ASSERT_TRUE(session.waitForText(startPrompt)) << session.screenText();
  const pid_t program = childOf(session.pid());
  ASSERT_GT(program, 0);
  ::kill(program, SIGSTOP);
  ASSERT_TRUE(bash.waitForCount("Stopped", 1)) << session.screenText();
  bash.type("stty intr ^G");
  bash.type("fg");
  ASSERT_TRUE(showMarch1924(session));
  const int prompts = occurrences(session.output(), "bash$");
  ASSERT_TRUE(session.send("\x07"));
  session.send("+");
  ASSERT_TRUE(bash.waitForCount("bash$", prompts + 1)) << session.screenText();
  bash.type("stty -a | grep -q 'intr = ^G;' && echo intr-$((6*7))-kept");
  EXPECT_TRUE(bash.waitForCount("intr-42-kept", 1)) << session.screenText();
}

// Started in the background with SIGTTOU ignored, so that nothing stops it
// when it sets its modes: it sets none and draws nothing until fg brings it
// to the foreground, waiting meanwhile without using the processor.
TEST(BackgroundStartWithTtouIgnored, WaitsForTheForeground) {
  BashSession bash;
  ASSERT_TRUE(bash.ready()) << bash.session().screenText();
  PtySession& session = bash.session();
  bash.type(std::string("(trap '' TTOU; exec ") + diarkesBinary() + ") &");
  pid_t program = 0;
  ASSERT_TRUE(session.waitFor([&] {
    program = childOf(session.pid());
    return program > 0 && blockedInPoll(program);
  })) << session.screenText();
  EXPECT_EQ(session.screenText().find(startPrompt), std::string::npos)
      << session.screenText();
  EXPECT_TRUE(bash.modesAsSaved()) << session.screenText();
  bash.type("fg");
  ASSERT_TRUE(session.waitForText(startPrompt)) << session.screenText();
  ASSERT_TRUE(showMarch1924(session));
  endAndCheckTheShell(bash);
}

// stty intr undef: the program's own modes have ^C as the interrupt key,
// which ends the run at the start screen's prompt; the shell gets its
// modes back, the interrupt character undefined.
TEST(InterruptCharacterUndefined, ControlCEndsTheRun) {
  BashSession bash;
  ASSERT_TRUE(bash.ready()) << bash.session().screenText();
  PtySession& session = bash.session();
  bash.type(std::string("stty intr undef; ") + diarkesBinary());
  ASSERT_TRUE(session.waitForText(startPrompt)) << session.screenText();
  const int prompts = occurrences(session.output(), "bash$");
  ASSERT_TRUE(session.send("\x03"));
  ASSERT_TRUE(bash.waitForCount("bash$", prompts + 1)) << session.screenText();
  bash.type("stty -a | grep -q 'intr = <undef>;' && echo intr-$((6*7))-undef");
  EXPECT_TRUE(bash.waitForCount("intr-42-undef", 1)) << session.screenText();
}

}  // namespace
}  // namespace diarkes::e2e
