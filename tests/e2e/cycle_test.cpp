// The whole cycle as a user meets it in a terminal: start screen, notes and
// prompts, a month view, the next month, the notes again, a rejected reply,
// and the interrupt key that ends the run.
#include <gtest/gtest.h>

#include "e2e_screens.hpp"
#include "pty_harness.hpp"

namespace diarkes::e2e {
namespace {

TEST(WholeCycle, StartNotesViewNextMonthNotesRejectedReplyAndInterrupt) {
  PtySession session;

  ASSERT_EQ(waitForScreen(session, startScreen()), "");
  EXPECT_EQ(checkLightGreyOnBlack(session, true), "");

  session.send("\r");
  ASSERT_EQ(waitForScreen(session, notesWithMonthPrompt()), "");
  EXPECT_EQ(checkLightGreyOnBlack(session, true), "");

  session.send("3\r");
  ExpectedScreen withYearPrompt = notesWithMonthPrompt("3");
  withYearPrompt.rows.push_back(yearPrompt);
  withYearPrompt.cursorRow = 22;
  withYearPrompt.cursorColumn = 27;
  ASSERT_EQ(waitForScreen(session, withYearPrompt), "");

  session.send("1924\r");
  ASSERT_EQ(waitForScreen(session, march1924View()), "");
  EXPECT_EQ(checkLightGreyOnBlack(session, true), "");

  session.send("+");
  ASSERT_EQ(waitForScreen(session, april1924View()), "");
  EXPECT_EQ(checkLightGreyOnBlack(session, true), "");

  session.send("\r");
  ASSERT_EQ(waitForScreen(session, notesWithMonthPrompt()), "");

  int bellsBefore = session.bells();
  session.send("13\r");
  const ExpectedScreen rejected = monthRejected();
  ASSERT_EQ(waitForScreen(session, rejected), "");
  EXPECT_TRUE(session.waitFor([&] { return session.bells() > bellsBefore; }))
      << "the rejected reply did not sound";

  ASSERT_TRUE(session.sendInterrupt());
  auto status = session.waitForExit();
  ASSERT_TRUE(status) << "the interrupt key did not end the run";
  EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
  // The screen keeps what it showed, the cursor mark is back and the
  // terminal's modes and attributes are as before the start.
  EXPECT_EQ(compareScreen(session, rejected, false), "");
  EXPECT_TRUE(session.cursorVisible());
  EXPECT_TRUE(session.penIsDefault());
  EXPECT_EQ(
      describeModeDifferences(session.modesBefore(), session.currentModes()),
      "");
}

TEST(WholeCycle, TypedLettersAreEchoedAsGreekAndErasedByTheEditingKeys) {
  PtySession session;
  ASSERT_TRUE(reachMonthPrompt(session));
  // Greek letters arrive as UTF-8, the left arrow as its escape sequence;
  // Backspace as DEL. Editing leaves "αβ".
  session.send("αβγδ");
  ASSERT_EQ(waitForScreen(session, notesWithMonthPrompt("αβγδ")), "");
  session.send("\x7f");
  session.send("\x1b[D");
  ASSERT_EQ(waitForScreen(session, notesWithMonthPrompt("αβ")), "");
  session.send("\r");
  EXPECT_EQ(waitForScreen(session, monthRejected()), "");
}

}  // namespace
}  // namespace diarkes::e2e
