// Every way out works even when the terminal does not: output that stops,
// signals at any moment, tones still queued, a stdin and stdout on two
// terminals; and keys typed before the program set its modes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <ostream>
#include <random>
#include <string>

#include "e2e_screens.hpp"
#include "pty_harness.hpp"

namespace diarkes::e2e {
namespace {

using Clock = std::chrono::steady_clock;

void expectModesRestored(const PtySession& session) {
  EXPECT_EQ(
      describeModeDifferences(session.modesBefore(), session.currentModes()),
      "");
}

// Output of the terminal suspended, as by the stop character of a terminal
// with flow control, or a link that stopped reading; resumed when the test
// ends, so that the session can be taken down.
class StoppedOutput {
 public:
  explicit StoppedOutput(const PtySession& session)
      : fd_(session.terminalDescriptor()) {
    tcflow(fd_, TCOOFF);
  }
  ~StoppedOutput() { resume(); }
  StoppedOutput(const StoppedOutput&) = delete;
  StoppedOutput& operator=(const StoppedOutput&) = delete;
  void resume() { tcflow(fd_, TCOON); }

 private:
  int fd_;
};

// ----- Output that never drains ---------------------------------------------

struct RequestToEnd {
  const char* name;
  int signal;  // 0: the interrupt key typed
  int status;

  friend void PrintTo(const RequestToEnd& c, std::ostream* out) {
    *out << c.name;
  }
};

class StoppedOutputThen : public ::testing::TestWithParam<RequestToEnd> {};

TEST_P(StoppedOutputThen, TheRunEndsWithinASecondWithItsModesRestored) {
  PtySession session;
  ASSERT_TRUE(reachMonthPrompt(session));
  StoppedOutput stopped(session);
  // The echo of the reply and the month view wait for a terminal that takes
  // nothing.
  ASSERT_TRUE(session.send("3\r1924\r"));
  session.waitFor([] { return false; }, Millis(200));
  ASSERT_TRUE(session.running());

  const auto asked = Clock::now();
  if (GetParam().signal == 0) {
    ASSERT_TRUE(session.sendInterrupt());
  } else {
    session.signal(GetParam().signal);
  }
  auto status = session.waitForExit(Millis(1000) * timeScale());
  ASSERT_TRUE(status) << "still running a second after the request";
  EXPECT_LT(Clock::now() - asked, Millis(1000) * timeScale());
  EXPECT_TRUE(status->exited && status->code == GetParam().status)
      << status->describe();
  expectModesRestored(session);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, StoppedOutputThen,
    ::testing::Values(RequestToEnd{"Term", SIGTERM, 128 + SIGTERM},
                      RequestToEnd{"HangUpByKill", SIGHUP, 128 + SIGHUP},
                      RequestToEnd{"IntBySignal", SIGINT, 0},
                      RequestToEnd{"InterruptKey", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A description left non-blocking by an earlier program, and a terminal that
// takes nothing for longer than a second: the program waits, and the frame
// is complete once output flows again.
TEST(NonBlockingTerminal, AStallOfOneAndAHalfSecondsIsWaitedOut) {
  PtySession session;
  ASSERT_TRUE(reachMonthPrompt(session));
  const int fd = session.terminalDescriptor();
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  StoppedOutput stopped(session);
  ASSERT_TRUE(session.send("3\r1924\r"));
  session.waitFor([] { return false; }, Millis(1500));
  ASSERT_TRUE(session.running()) << session.waitForExit()->describe();
  stopped.resume();
  EXPECT_EQ(waitForScreen(session, march1924View()), "");
  EXPECT_TRUE(session.running());
}

// ----- Tones still queued at the end -----------------------------------------

struct AfterTheBurst {
  const char* name;
  bool termAfterInterrupt;  // SIGTERM 0.1 s after the interrupt and a key

  friend void PrintTo(const AfterTheBurst& c, std::ostream* out) {
    *out << c.name;
  }
};

class HeldArrowThen : public ::testing::TestWithParam<AfterTheBurst> {};

// An arrow key held for two seconds in the month view queues a tone for
// each repeat, 32 of them waiting at the end. A pty's tones are bells, rung
// at once: nothing is left to be heard, so nothing is waited for.
TEST_P(HeldArrowThen, TheRunEndsWithoutWaitingForTheQueuedTones) {
  PtySession session;
  ASSERT_TRUE(showMarch1924(session));
  for (int repeat = 0; repeat < 66; ++repeat) {
    ASSERT_TRUE(session.send("\x1b[A"));
    session.waitFor([] { return false; }, Millis(30));
  }
  ASSERT_GT(session.bells(), 0);
  const auto asked = Clock::now();
  ASSERT_TRUE(session.sendInterrupt());
  ASSERT_TRUE(session.send("+"));
  if (GetParam().termAfterInterrupt) {
    session.waitFor([] { return false; }, Millis(100));
    session.signal(SIGTERM);
  }
  auto status = session.waitForExit(Millis(500) * timeScale());
  ASSERT_TRUE(status) << "still running half a second after the interrupt";
  EXPECT_LT(Clock::now() - asked, Millis(500) * timeScale());
  // With SIGTERM the run may end either way first: by the interrupt or by
  // the signal.
  EXPECT_TRUE(status->exited &&
              (status->code == 0 || (GetParam().termAfterInterrupt &&
                                     status->code == 128 + SIGTERM)))
      << status->describe();
  expectModesRestored(session);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, HeldArrowThen,
    ::testing::Values(AfterTheBurst{"InterruptAndAKey", false},
                      AfterTheBurst{"TermWhileTonesWait", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ----- Signals at any moment -------------------------------------------------

// Waits until the process runs the calendar's own program.
bool waitForExec(pid_t pid) {
  const std::string link = "/proc/" + std::to_string(pid) + "/exe";
  char target[4096];
  const auto deadline = Clock::now() + patience();
  while (Clock::now() < deadline) {
    const ssize_t length = readlink(link.c_str(), target, sizeof target);
    if (length > 0 && std::string(target, static_cast<std::size_t>(length)) ==
                          diarkesBinary()) {
      return true;
    }
  }
  return false;
}

// A signal in the first milliseconds of a run, before, while and after the
// program sets its modes: the terminal's modes are those it found, every
// time. Every other run sends it the moment the modes are seen to change,
// where a program that sets them before its handlers are in place is
// caught at once.
TEST(SignalsAtStart, ThreeHundredRandomMomentsLeaveTheModesAsTheyWere) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> micros(0, 10000);
  std::uniform_int_distribution<int> afterChange(0, 40);
  const int signals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
  int left = 0;
  for (int run = 0; run < 300; ++run) {
    PtySession session;
    // Timed from the program's exec: before it the job still has the
    // dispositions of the stand-in shell, which ignores SIGHUP and SIGINT.
    ASSERT_TRUE(waitForExec(session.pid())) << "run " << run;
    const bool atChange = run % 2 == 1;
    const auto start = Clock::now();
    if (atChange) {
      const auto deadline = start + patience();
      while ((session.currentModes().c_lflag & ICANON) != 0 &&
             Clock::now() < deadline) {
      }
    }
    const auto until =
        Clock::now() + std::chrono::microseconds(atChange ? afterChange(random)
                                                          : micros(random));
    while (Clock::now() < until) {
    }
    const auto sentAfter =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() -
                                                              start);
    const int number = signals[run % 4];
    session.signal(number);
    auto status = session.waitForExit();
    ASSERT_TRUE(status) << "run " << run << ": no end after signal " << number;
    const std::string differences =
        describeModeDifferences(session.modesBefore(), session.currentModes());
    if (!differences.empty()) {
      ++left;
      ADD_FAILURE() << "run " << run << ", signal " << number << " "
                    << sentAfter.count()
                    << (atChange ? " us after the modes changed: "
                                 : " us after exec: ")
                    << differences;
    }
  }
  EXPECT_EQ(left, 0);
}

// Every signal whose default action ends the process: the terminal restored,
// then the end with 128 + the signal's number, as SIGTERM does.
class EndingSignal : public ::testing::TestWithParam<int> {};

TEST_P(EndingSignal, RestoresTheTerminalAndEndsWithItsStatus) {
  PtySession session;
  ASSERT_TRUE(reachMonthPrompt(session));
  session.signal(GetParam());
  auto status = session.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->exited && status->code == 128 + GetParam())
      << status->describe();
  expectModesRestored(session);
  EXPECT_TRUE(session.cursorVisible());
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         ::testing::Values(SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE,
                                           SIGVTALRM, SIGPROF, SIGPWR,
                                           SIGSTKFLT, SIGPOLL, SIGRTMIN,
                                           SIGRTMIN + 7, SIGRTMAX),
                         [](const auto& info) {
                           return "Signal" + std::to_string(info.param);
                         });

// A signal the shell started the program with ignored stays ignored, but
// for SIGTERM, SIGHUP and SIGQUIT, which always end the run.
TEST(IgnoredSignal, StaysIgnoredButTermStillEndsTheRun) {
  SpawnOptions options;
  options.program = "/bin/sh";
  options.arguments = {
      "-c", std::string("trap '' USR1 TERM; exec ") + diarkesBinary()};
  PtySession session(options);
  ASSERT_TRUE(reachMonthPrompt(session));
  session.signal(SIGUSR1);
  session.waitFor([] { return false; }, Millis(200));
  ASSERT_TRUE(session.running());
  ASSERT_TRUE(session.send("3\r1924\r"));
  EXPECT_EQ(waitForScreen(session, march1924View()), "");
  session.signal(SIGTERM);
  auto status = session.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->exited && status->code == 128 + SIGTERM)
      << status->describe();
  expectModesRestored(session);
}

// The crash signals: the terminal restored, then the default action.
class CrashSignal : public ::testing::TestWithParam<int> {};

TEST_P(CrashSignal, RestoresTheTerminalThenTakesTheDefaultAction) {
  PtySession session;
  ASSERT_TRUE(reachMonthPrompt(session));
  session.signal(GetParam());
  auto status = session.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(!status->exited && status->signal == GetParam())
      << status->describe();
  expectModesRestored(session);
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashSignal,
                         ::testing::Values(SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ,
                                           SIGSEGV),
                         [](const auto& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// ----- Standard input and output on two terminals ----------------------------

// Reads what is there on a pty master, without waiting.
std::string readAvailable(int master) {
  std::string text;
  char buffer[4096];
  for (;;) {
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, 0) <= 0 || (ready.revents & POLLIN) == 0) {
      return text;
    }
    const ssize_t count = read(master, buffer, sizeof buffer);
    if (count <= 0) {
      return text;
    }
    text.append(buffer, static_cast<std::size_t>(count));
  }
}

TEST(TwoTerminals, ACrashRestoresEachTerminalsOwnModes) {
  PseudoTerminal input = openPseudoTerminal(25, 80);
  PseudoTerminal output = openPseudoTerminal(25, 80);
  // The output terminal's modes differ from the input's, so that modes put
  // on the wrong one show.
  termios outputModes{};
  tcgetattr(output.slave, &outputModes);
  outputModes.c_lflag &= ~static_cast<tcflag_t>(ECHOE | ECHOK);
  outputModes.c_cc[VERASE] = 0x08;
  outputModes.c_cc[VKILL] = 0x19;
  tcsetattr(output.slave, TCSANOW, &outputModes);
  termios inputBefore{};
  termios outputBefore{};
  tcgetattr(input.slave, &inputBefore);
  tcgetattr(output.slave, &outputBefore);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setsid();
    ioctl(input.slave, TIOCSCTTY, 0);
    dup2(input.slave, STDIN_FILENO);
    dup2(output.slave, STDOUT_FILENO);
    dup2(output.slave, STDERR_FILENO);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    SpawnOptions options;
    execClean({diarkesBinary()}, environmentFor(options));
  }
  // The start screen on the output terminal means the modes are set.
  std::string shown;
  const auto deadline = Clock::now() + patience();
  while (shown.find("\xce\x95\xce\x9d\xce\xa4\xce\x95\xce\xa1") ==
             std::string::npos &&
         Clock::now() < deadline) {
    poll(nullptr, 0, 10);
    shown += readAvailable(output.master);
  }
  ASSERT_NE(shown.find("\xce\x95\xce\x9d\xce\xa4\xce\x95\xce\xa1"),
            std::string::npos)
      << "no start screen";
  termios inputRaw{};
  tcgetattr(input.slave, &inputRaw);
  ASSERT_EQ(inputRaw.c_lflag & ICANON, 0U) << "the input is not in key mode";

  kill(child, SIGSEGV);
  int waitStatus = 0;
  ASSERT_EQ(waitpid(child, &waitStatus, 0), child);
  EXPECT_TRUE(WIFSIGNALED(waitStatus) && WTERMSIG(waitStatus) == SIGSEGV);
  termios inputAfter{};
  termios outputAfter{};
  tcgetattr(input.slave, &inputAfter);
  tcgetattr(output.slave, &outputAfter);
  EXPECT_EQ(describeModeDifferences(inputBefore, inputAfter), "")
      << "the input terminal";
  EXPECT_EQ(describeModeDifferences(outputBefore, outputAfter), "")
      << "the output terminal";
  for (const int fd :
       {input.master, input.slave, output.master, output.slave}) {
    close(fd);
  }
}

// ----- Continued without a stop ----------------------------------------------

// SIGCONT alone changes nothing: the set-up is not undone and redone, so the
// terminal never returns to the shell's modes meanwhile (keys typed then
// would be echoed) and the keypad mode is never switched off.
TEST(ContinueWithoutStop, LeavesTheSessionAsItIs) {
  PtySession session;
  ASSERT_TRUE(showMarch1924(session));
  ASSERT_TRUE(session.settle());
  const termios raw = session.currentModes();
  const std::size_t before = session.output().size();
  for (int round = 0; round < 20; ++round) {
    session.signal(SIGCONT);
    session.waitFor([] { return false; }, Millis(10));
  }
  ASSERT_TRUE(session.settle());
  const std::string after = session.output().substr(before);
  EXPECT_EQ(after.find("\x1b[?1l"), std::string::npos)
      << "the keypad mode was switched off";
  EXPECT_EQ(describeModeDifferences(raw, session.currentModes()), "");
  EXPECT_EQ(compareScreen(session, march1924View()), "");
  ASSERT_TRUE(session.send("+"));
  EXPECT_EQ(waitForScreen(session, april1924View()), "");
}

// ----- Keys typed ahead ------------------------------------------------------

// Keys typed while the program is still starting, in the shell's line mode
// where the terminal turns Enter into a line feed, are taken as typed.
TEST(TypedAhead, EnterMonthAndYearTypedBeforeTheStartShowTheMonth) {
  SpawnOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", std::string("sleep 0.4; exec ") + diarkesBinary()};
  PtySession session(options);
  ASSERT_TRUE(session.send("\r3\r1924\r"));
  EXPECT_EQ(waitForScreen(session, march1924View()), "");
}

}  // namespace
}  // namespace diarkes::e2e
