// The harness itself, against small programs whose output is known: what
// the end-to-end tests conclude is only as good as what it reads back.
#include <gtest/gtest.h>
#include <signal.h>

#include "pty_harness.hpp"

namespace diarkes::e2e {
namespace {

SpawnOptions shell(const std::string& script) {
  SpawnOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", script};
  return options;
}

TEST(PtyHarness, ReadsCellsCursorAndVisibilityBackFromTheEmulator) {
  PtySession session(
      shell("printf '\\033[2J\\033[3;5HΚυ Δε\\033[10;80Hx\\033[?25l\\033[5;7H';"
            " read -r line"));
  ASSERT_TRUE(session.waitFor([&] { return !session.cursorVisible(); }))
      << session.screenText();
  EXPECT_EQ(session.rowText(3).substr(0, 4 + 9), "    Κυ Δε");
  EXPECT_EQ(session.cell(3, 5).text, "Κ");
  EXPECT_EQ(session.cell(3, 6).text, "υ");
  EXPECT_EQ(session.cell(3, 7).text, " ");
  EXPECT_EQ(session.cell(10, 80).text, "x");
  EXPECT_EQ(session.cursorRow(), 5);
  EXPECT_EQ(session.cursorColumn(), 7);
  session.send("\r");
  auto status = session.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
}

TEST(PtyHarness, TellsPaletteColoursFromDefaultOnes) {
  PtySession session(shell(
      "printf 'a\\033[37;40mb\\033[38;5;7;48;5;0mc\\033[0md'; read -r x"));
  ASSERT_TRUE(session.waitForText("abcd"));
  Cell plain = session.cell(1, 1);
  EXPECT_FALSE(session.isPaletteColour(plain.fg, 7));
  EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&plain.fg));
  for (int column : {2, 3}) {
    Cell grey = session.cell(1, column);
    EXPECT_TRUE(session.isPaletteColour(grey.fg, 7)) << column;
    EXPECT_TRUE(session.isPaletteColour(grey.bg, 0)) << column;
    EXPECT_FALSE(session.isPaletteColour(grey.fg, 15)) << column;
  }
  Cell reset = session.cell(1, 4);
  EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&reset.bg));
}

TEST(PtyHarness, SendsLongInputWithoutDeadlockWhileTheProgramEchoes) {
  PtySession session(shell("stty raw -echo; exec cat"));
  ASSERT_TRUE(session.waitFor(
      [&] { return !(session.currentModes().c_lflag & ECHO); }));
  std::string input(10000, 'k');
  ASSERT_TRUE(session.send(input));
  ASSERT_TRUE(session.waitFor([&] { return session.output().size() >= 10000; }))
      << session.output().size();
  EXPECT_EQ(session.output(), input);
}

TEST(PtyHarness, InterruptCharacterRaisesSigintInTheForegroundJob) {
  PtySession session(
      shell("trap 'exit 7' INT; echo ready; while :; do read -r x; done"));
  ASSERT_TRUE(session.waitForText("ready"));
  ASSERT_TRUE(session.sendInterrupt());
  auto status = session.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->exited && status->code == 7) << status->describe();
}

TEST(PtyHarness, ResizeReachesTheProgramAndTheEmulator) {
  PtySession session(shell("stty size; read -r x; stty size; read -r x"));
  ASSERT_TRUE(session.waitForText("25 80"));
  session.resize(30, 100);
  EXPECT_EQ(session.rows(), 30);
  EXPECT_EQ(session.columns(), 100);
  session.send("\r");
  EXPECT_TRUE(session.waitForText("30 100")) << session.screenText();
}

TEST(PtyHarness, HangUpEndsAProgramReadingTheTerminal) {
  PtySession session(shell("echo ready; exec cat"));
  ASSERT_TRUE(session.waitForText("ready"));
  session.hangUp();
  auto status = session.waitForExit();
  ASSERT_TRUE(status) << "cat did not notice the hangup";
}

TEST(PtyHarness, SuspendStopsTheJobAndResumeContinuesIt) {
  // Without echo, only cat itself can show what was typed.
  PtySession session(shell("stty -echo; echo ready; exec cat"));
  ASSERT_TRUE(session.waitForText("ready"));
  ASSERT_TRUE(session.sendSuspend());
  ASSERT_TRUE(session.waitForStop(patience()));
  session.send("again\r");
  session.settle();
  EXPECT_EQ(session.output().find("again"), std::string::npos);
  session.resume();
  EXPECT_TRUE(session.waitForText("again")) << session.screenText();
  EXPECT_TRUE(session.running());
  EXPECT_GE(session.cpuTicks(), 0);
}

TEST(PtyHarness, SignalAndExitStatusOfAKilledProgram) {
  PtySession session(shell("echo ready; exec cat"));
  ASSERT_TRUE(session.waitForText("ready"));
  session.signal(SIGTERM);
  auto status = session.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_FALSE(status->exited);
  EXPECT_EQ(status->signal, SIGTERM);
}

TEST(PtyHarness, ModesLeftChangedAreReported) {
  PtySession session(shell("stty -echo -icanon; echo done"));
  ASSERT_TRUE(session.waitForExit());
  std::string diff =
      describeModeDifferences(session.modesBefore(), session.currentModes());
  EXPECT_NE(diff.find("c_lflag"), std::string::npos) << diff;
  PtySession untouched(shell("echo done"));
  ASSERT_TRUE(untouched.waitForExit());
  EXPECT_EQ(describeModeDifferences(untouched.modesBefore(),
                                    untouched.currentModes()),
            "");
}

TEST(PtyHarness, ConvertsIso88597OutputForTheEmulator) {
  SpawnOptions options = shell("printf '\\341\\342\\334 \\201'; read -r x");
  options.outputCodeset = "ISO-8859-7";
  PtySession session(options);
  ASSERT_TRUE(session.waitForText("αβά"));
  EXPECT_EQ(session.cell(1, 5).text, "\xEF\xBF\xBD");  // a C1 byte shows
}

TEST(PtyHarness, RawModeAndExtraEnvironmentAreInPlaceWhenTheProgramStarts) {
  SpawnOptions options = shell("printf '%s|' \"$NO_COLOR\"; exec cat");
  options.rawMode = true;
  options.environment = {"NO_COLOR=1"};
  PtySession session(options);
  ASSERT_TRUE(session.waitForText("1|"));
  EXPECT_FALSE(session.currentModes().c_lflag & (ECHO | ICANON));
  // In raw mode a carriage return stays one and nothing is echoed: cat
  // writes back exactly what it read.
  const std::size_t before = session.output().size();
  ASSERT_TRUE(session.send("ab\r"));
  ASSERT_TRUE(session.readOutput(patience()));
  ASSERT_TRUE(
      session.waitFor([&] { return session.output().size() >= before + 3; }));
  EXPECT_EQ(session.output().substr(before), "ab\r");
}

TEST(PtyHarness, ReadOutputGivesUpAtItsTimeoutWhenNothingComes) {
  PtySession session(shell("echo ready; exec cat"));
  ASSERT_TRUE(session.waitForText("ready"));
  session.settle(Millis(50));
  EXPECT_FALSE(session.readOutput(Millis(30)));
}

// A program without a terminal: both of its streams are read back, and one
// that hangs is ended at the timeout instead of hanging the test.
ChildOptions shellWithoutTerminal(const std::string& script) {
  ChildOptions options;
  options.command = {"/bin/sh", "-c", script};
  options.environment = {"PATH=/usr/bin:/bin"};
  return options;
}

TEST(ChildRun, ReadsBothStreamsAndTheExitStatus) {
  ChildRun run =
      runChild(shellWithoutTerminal("printf out; printf err >&2; exit 3"));
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(run.out, "out");
  EXPECT_EQ(run.err, "err");
  EXPECT_TRUE(run.status.exited && run.status.code == 3)
      << run.status.describe();
}

TEST(ChildRun, AProgramThatHangsIsKilledAtTheTimeout) {
  ChildOptions options = shellWithoutTerminal("exec sleep 30");
  options.timeout = Millis(200);
  ChildRun run = runChild(options);
  EXPECT_FALSE(run.finished);
  EXPECT_FALSE(run.status.exited);
  EXPECT_EQ(run.status.signal, SIGKILL);
}

}  // namespace
}  // namespace diarkes::e2e
