// Window sizes: the 80 x 25 screen stands in the top-left corner of a larger
// window; a smaller one shows a notice, and the screen comes back whole,
// with every key typed meanwhile, once the window is large enough again.
#include <gtest/gtest.h>

#include "e2e_screens.hpp"
#include "pty_harness.hpp"

namespace diarkes::e2e {
namespace {

// The too-small notice is on screen: something is shown, nothing of the
// calendar is left, and it names the size that is needed.
bool showsSmallWindowNotice(const PtySession& session) {
  std::string all;
  for (int row = 1; row <= session.rows(); ++row) all += session.rowText(row);
  bool blank = all.find_first_not_of(' ') == std::string::npos;
  return !blank && all.find("ΗΜΕΡΟΛΟΓΙΟΥ") == std::string::npos &&
         all.find("ΔΙΑΡΚΕΣ") == std::string::npos &&
         all.find("Δώσε") == std::string::npos &&
         all.find("80") != std::string::npos &&
         all.find("25") != std::string::npos;
}

TEST(Window, LargerWindowShowsTheScreenInItsTopLeftCorner) {
  SpawnOptions options;
  options.rows = 30;
  options.columns = 100;
  PtySession session(options);
  ASSERT_EQ(waitForScreen(session, startScreen()), "");
  ASSERT_TRUE(showMarch1924(session));
  EXPECT_EQ(checkLightGreyOnBlack(session, true), "");
}

TEST(Window, ShrinkingShowsTheNoticeAndGrowingBackTheSameScreen) {
  PtySession session;
  ASSERT_TRUE(showMarch1924(session));
  session.resize(20, 70);
  ASSERT_TRUE(session.waitFor([&] { return showsSmallWindowNotice(session); }))
      << session.screenText();
  session.resize(25, 80);
  EXPECT_EQ(waitForScreen(session, march1924View()), "");
  EXPECT_EQ(checkLightGreyOnBlack(session, true), "");

  // Larger than needed, then exactly the size again.
  session.resize(30, 100);
  EXPECT_EQ(waitForScreen(session, march1924View()), "");
  session.resize(25, 80);
  EXPECT_EQ(waitForScreen(session, march1924View()), "");
}

TEST(Window, KeysTypedWhileTheWindowIsTooSmallAreKept) {
  PtySession session;
  ASSERT_TRUE(reachMonthPrompt(session));
  session.resize(20, 70);
  ASSERT_TRUE(session.waitFor([&] { return showsSmallWindowNotice(session); }))
      << session.screenText();
  session.send("3");
  ASSERT_TRUE(session.settle());
  session.resize(25, 80);
  ASSERT_EQ(waitForScreen(session, notesWithMonthPrompt("3")), "");

  session.send("\r1924\r");
  ASSERT_EQ(waitForScreen(session, march1924View()), "");
  session.resize(24, 80);
  ASSERT_TRUE(session.waitFor([&] { return showsSmallWindowNotice(session); }))
      << session.screenText();
  session.send("+");
  ASSERT_TRUE(session.settle());
  session.resize(25, 80);
  EXPECT_EQ(waitForScreen(session, april1924View()), "");
}

TEST(Window, StartingInATooSmallWindowShowsTheNoticeFirst) {
  SpawnOptions options;
  options.rows = 24;
  options.columns = 80;
  PtySession session(options);
  ASSERT_TRUE(session.waitFor([&] { return showsSmallWindowNotice(session); }))
      << session.screenText();
  session.resize(25, 80);
  EXPECT_EQ(waitForScreen(session, startScreen()), "");
}

}  // namespace
}  // namespace diarkes::e2e
