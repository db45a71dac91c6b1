// Every way out of a run, through the real terminal: the interrupt key in
// each kind of wait, the terminating signals, suspend and resume, and a
// terminal that goes away. Each leaves the terminal as it found it.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>
#include <ostream>

#include "e2e_screens.hpp"
#include "pty_harness.hpp"

namespace diarkes::e2e {
namespace {

// The terminal after the run: modes as before, cursor mark shown,
// attributes reset.
void expectTerminalRestored(const PtySession& session) {
  EXPECT_EQ(
      describeModeDifferences(session.modesBefore(), session.currentModes()),
      "");
  EXPECT_TRUE(session.cursorVisible()) << session.screenText();
  EXPECT_TRUE(session.penIsDefault());
}

ExpectedScreen shownWithCursor(ExpectedScreen screen) {
  screen.cursorVisible = true;
  return screen;
}

TEST(Interrupt, WhileALineIsTypedEndsTheRunAtOnceKeepingTheTypedText) {
  PtySession session;
  ASSERT_TRUE(reachMonthPrompt(session));
  session.send("12");
  ASSERT_EQ(waitForScreen(session, notesWithMonthPrompt("12")), "");
  ASSERT_TRUE(session.sendInterrupt());
  auto status = session.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
  // No new row: the cursor stays after the typed text.
  EXPECT_EQ(compareScreen(session, notesWithMonthPrompt("12")), "");
  expectTerminalRestored(session);
}

TEST(Interrupt, WhileTheViewWaitsEndsTheRunWithoutActingOnTheNextKey) {
  PtySession session;
  ASSERT_TRUE(showMarch1924(session));
  ASSERT_TRUE(session.sendInterrupt());
  // The run ends at the latest at the next key, which has no other effect.
  session.send("+");
  auto status = session.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
  EXPECT_EQ(compareScreen(session, shownWithCursor(march1924View())), "");
  expectTerminalRestored(session);
}

TEST(Interrupt, IsTheTerminalsOwnInterruptCharacter) {
  SpawnOptions options;
  options.interruptCharacter = 0x18;  // stty intr ^X
  PtySession session(options);
  ASSERT_TRUE(reachMonthPrompt(session));
  // Ctrl+C is now an ordinary key: it joins the line.
  session.send("\x03");
  ASSERT_TRUE(session.waitFor([&] { return session.cursorColumn() == 28; }))
      << session.screenText();
  EXPECT_TRUE(session.running());
  ASSERT_TRUE(session.sendInterrupt());
  auto status = session.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
  expectTerminalRestored(session);
}

// The interrupt typed right behind keys that make the program draw: it
// arrives while the program reads those keys or draws what they ask for.
struct TypedAhead {
  const char* name;
  const char* keys;
  bool fromView;  // typed in the month view rather than at the month prompt

  friend void PrintTo(const TypedAhead& c, std::ostream* out) {
    *out << c.name;
  }
};

class InterruptBehindKeys : public ::testing::TestWithParam<TypedAhead> {};

TEST_P(InterruptBehindKeys, EndsTheRunAndRestoresTheTerminal) {
  PtySession session;
  if (GetParam().fromView) {
    ASSERT_TRUE(showMarch1924(session));
  } else {
    ASSERT_TRUE(reachMonthPrompt(session));
  }
  std::string keys = GetParam().keys;
  keys += static_cast<char>(session.modesBefore().c_cc[VINTR]);
  keys += "+";  // a key for a month view that may be waiting by then
  ASSERT_TRUE(session.send(keys));
  auto status = session.waitForExit();
  ASSERT_TRUE(status) << session.screenText();
  EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
  expectTerminalRestored(session);
}

INSTANTIATE_TEST_SUITE_P(
    Drawing, InterruptBehindKeys,
    ::testing::Values(TypedAhead{"MonthAndYear", "3\r1924\r", false},
                      TypedAhead{"RejectedReply", "13\r", false},
                      TypedAhead{"Steps", "++++", true},
                      TypedAhead{"BackToNotes", "\r", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct EndingSignal {
  const char* name;
  int number;
  bool inView;

  friend void PrintTo(const EndingSignal& c, std::ostream* out) {
    *out << c.name;
  }
};

class EndingSignals : public ::testing::TestWithParam<EndingSignal> {};

TEST_P(EndingSignals, EndTheRunWithTheTerminalRestored) {
  PtySession session;
  if (GetParam().inView) {
    ASSERT_TRUE(showMarch1924(session));
  } else {
    ASSERT_TRUE(reachMonthPrompt(session));
  }
  session.signal(GetParam().number);
  auto status = session.waitForExit();
  ASSERT_TRUE(status) << "the program did not end";
  bool byStatus = status->exited && status->code == 128 + GetParam().number;
  bool bySignal = !status->exited && status->signal == GetParam().number;
  EXPECT_TRUE(byStatus || bySignal) << status->describe();
  expectTerminalRestored(session);
  if (GetParam().inView) {
    EXPECT_EQ(compareScreen(session, shownWithCursor(march1924View())), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EndingSignals,
    ::testing::Values(EndingSignal{"TermInView", SIGTERM, true},
                      EndingSignal{"TermAtPrompt", SIGTERM, false},
                      EndingSignal{"HupInView", SIGHUP, true},
                      EndingSignal{"HupAtPrompt", SIGHUP, false},
                      EndingSignal{"QuitInView", SIGQUIT, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Suspend, RestoresTheTerminalWhileStoppedAndRepaintsOnResume) {
  PtySession session;
  ASSERT_TRUE(showMarch1924(session));
  ASSERT_TRUE(session.sendSuspend());
  ASSERT_TRUE(session.waitForStop(patience())) << "Ctrl+Z did not stop it";
  EXPECT_TRUE(session.running());
  EXPECT_EQ(
      describeModeDifferences(session.modesBefore(), session.currentModes()),
      "");
  EXPECT_TRUE(session.waitFor([&] { return session.cursorVisible(); }));

  // The shell writes over the screen meanwhile, as shells do.
  session.writeAsShell("\x1b[H\x1b[2J[1]+  Stopped    diarkes\r\n$ fg\r\n");
  ASSERT_TRUE(session.waitForText("Stopped"));
  session.resume();
  EXPECT_EQ(waitForScreen(session, march1924View()), "");

  // Raw keys again: "+" steps at once and is not echoed.
  session.send("+");
  EXPECT_EQ(waitForScreen(session, april1924View()), "");
}

TEST(Suspend, AtAPromptKeepsTheTypedTextAcrossTheStop) {
  PtySession session;
  ASSERT_TRUE(reachMonthPrompt(session));
  session.send("1");
  ASSERT_EQ(waitForScreen(session, notesWithMonthPrompt("1")), "");
  ASSERT_TRUE(session.sendSuspend());
  ASSERT_TRUE(session.waitForStop(patience()));
  session.writeAsShell("\x1b[H\x1b[2J$ fg\r\n");
  session.resume();
  EXPECT_EQ(waitForScreen(session, notesWithMonthPrompt("1")), "");
  session.send("2");
  EXPECT_EQ(waitForScreen(session, notesWithMonthPrompt("12")), "");
}

struct HangUpCase {
  const char* name;
  bool inView;

  friend void PrintTo(const HangUpCase& c, std::ostream* out) {
    *out << c.name;
  }
};

class HangUp : public ::testing::TestWithParam<HangUpCase> {};

TEST_P(HangUp, EndsTheRunWithinASecondWithoutSpinning) {
  PtySession session;
  if (GetParam().inView) {
    ASSERT_TRUE(showMarch1924(session));
  } else {
    ASSERT_TRUE(reachMonthPrompt(session));
  }
  ASSERT_TRUE(session.settle());
  long ticksBefore = session.cpuTicks();
  ASSERT_GE(ticksBefore, 0);
  session.hangUp();
  auto status = session.waitForExit(Millis(1000) * timeScale());
  ASSERT_TRUE(status) << "still running a second after the terminal closed";
  bool lost = status->exited && status->code == 128 + SIGHUP;
  bool bySignal = !status->exited && status->signal == SIGHUP;
  EXPECT_TRUE(lost || bySignal) << status->describe();
  double cpuBefore = static_cast<double>(ticksBefore) /
                     static_cast<double>(sysconf(_SC_CLK_TCK));
  EXPECT_LT(status->cpuSeconds - cpuBefore, 0.25 * timeScale())
      << "CPU used between the hangup and the end";
}

INSTANTIATE_TEST_SUITE_P(Terminal, HangUp,
                         ::testing::Values(HangUpCase{"AtPrompt", false},
                                           HangUpCase{"InView", true}),
                         [](const auto& info) {
                           return std::string(info.param.name);
                         });

// Waits in the given state use no CPU at all: no timer, no polling.
TEST(Idle, NoCpuTicksInFiveSecondsOfWaiting) {
  PtySession session;
  ASSERT_TRUE(reachMonthPrompt(session));
  ASSERT_TRUE(session.settle(Millis(500)));
  long before = session.cpuTicks();
  ASSERT_GE(before, 0);
  session.waitFor([] { return false; }, Millis(5000));
  ASSERT_TRUE(session.running());
  EXPECT_EQ(session.cpuTicks() - before, 0) << "at the month prompt";

  session.send("3\r1924\r");
  ASSERT_EQ(waitForScreen(session, march1924View()), "");
  ASSERT_TRUE(session.settle(Millis(500)));
  before = session.cpuTicks();
  ASSERT_GE(before, 0);
  session.waitFor([] { return false; }, Millis(5000));
  ASSERT_TRUE(session.running());
  EXPECT_EQ(session.cpuTicks() - before, 0) << "in the month view";
}

}  // namespace
}  // namespace diarkes::e2e
