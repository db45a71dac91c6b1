#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.hpp"

namespace diarkes::testing {
namespace {

// The start of a run: the view of a month, and a key typed at its wait.
struct StepCase {
  int month;
  int year;
  const char* key;
  int shownMonth;  // 0: the range message
  int shownYear;
};

std::ostream& operator<<(std::ostream& out, const StepCase& c) {
  return out << c.key << " from " << c.month << "/" << c.year;
}

class Step : public ::testing::TestWithParam<StepCase> {};

TEST_P(Step, ShowsTheNextViewOrTheRangeMessage) {
  const StepCase& c = GetParam();
  ScriptedTerminal terminal;
  enterMonth(terminal, c.month, c.year).type(c.key).interrupt();
  const RunEnded ended = runProgram(terminal);
  if (c.shownMonth == 0) {
    // The run ends in the range prompt's line input, cursor shown.
    ASSERT_TRUE(ended.byEndRun);
    EXPECT_SCREEN(rangeMessageOver(oracleView(c.year, c.month)), ended.screen);
    EXPECT_EQ(terminal.tonesPlayed(), 1);
  } else {
    ASSERT_FALSE(ended.byEndRun);
    EXPECT_SCREEN(oracleView(c.shownYear, c.shownMonth), ended.screen);
  }
}

INSTANTIATE_TEST_SUITE_P(RangeEnds, Step,
                         ::testing::Values(StepCase{12, 2598, "+", 1, 2599},
                                           StepCase{11, 2599, "+", 12, 2599},
                                           StepCase{12, 2599, "+", 0, 0},
                                           StepCase{1, 2, "-", 12, 1},
                                           StepCase{2, 1, "-", 1, 1},
                                           StepCase{1, 1, "-", 0, 0},
                                           StepCase{3, 1924, "+", 4, 1924},
                                           StepCase{3, 1924, "-", 2, 1924}));

TEST(RangeMessage, AfterDecember2599) {
  ScriptedTerminal terminal;
  enterMonth(terminal, 12, 2599).type("+");
  const RunEnded ended = runProgram(terminal);
  std::vector<std::string> rows;
  const ScreenModel view = oracleView(2599, 12);
  for (int row = 1; row <= 20; ++row) {
    rows.push_back(rowText(view, row));
  }
  ASSERT_EQ(rows[18].substr(rows[18].size() - 10), "17        ");
  rows.push_back("");
  rows.push_back("Οι δυνατότητες του προγράμματος εξαντλήθηκαν :-(");
  rows.push_back("Πάτησε ΕΝΤΕΡ για τρέξιμο του προγράμματος από την αρχή? ");
  EXPECT_SCREEN(screenFromRows(rows, 23, 57, true), ended.screen);
}

TEST(RangeMessage, AnyReplyLeadsToTheNotesScreenWithEmptyPrompts) {
  for (const std::string reply : {"", "5", "abc 2599"}) {
    ScriptedTerminal terminal;
    enterMonth(terminal, 1, 1).type("-").type(reply + "\r").type("3\r");
    const RunEnded ended = runProgram(terminal);
    EXPECT_SCREEN(goldenScreen("notes_with_prompts"), ended.screen)
        << "reply " << reply;
  }
}

TEST(MonthView, EnterLeadsToTheNotesScreenWithoutABeep) {
  ScriptedTerminal terminal;
  enterMonth(terminal, 3, 1924).type("\r").type("3\r").interrupt();
  const RunEnded ended = runProgram(terminal);
  ScreenModel expected = goldenScreen("notes_with_prompts");
  EXPECT_SCREEN(expected, ended.screen);
  EXPECT_EQ(terminal.tonesPlayed(), 0);
}

// Keys the view does not know: each beeps and leaves the view as it was.
TEST(MonthView, OtherKeysBeepAndLeaveTheViewUnchanged) {
  const std::vector<std::vector<Key>> otherKeys = {
      {Key{0, scan::left}}, {Key{'=', 0}}, {Key{'a', 0}}, {Key{' ', 0}},
      {Key{0, scan::f1}},   {Key{0, '+'}}, {Key{0, '-'}}, {Key{0, 13}}};
  for (const std::vector<Key>& key : otherKeys) {
    ScriptedTerminal terminal;
    enterMonth(terminal, 3, 1924).press(key).type("+").interrupt().type("x");
    std::vector<ScreenModel> waits;
    terminal.onWait = [&waits](const ScreenModel& screen) {
      waits.push_back(screen);
    };
    const RunEnded ended = runProgram(terminal);
    const int scan = key[0].scanCode;
    ASSERT_EQ(waits.size(), 7U) << scan;
    // Waits 4 and 5: the view before the key and after it, the same.
    EXPECT_SCREEN(goldenScreen("march_1924"), waits[3]) << scan;
    EXPECT_SCREEN(goldenScreen("march_1924"), waits[4]) << scan;
    // "+" still steps from the month shown; the run ends at the key after
    // the interrupt.
    ScreenModel april = oracleView(1924, 4);
    april.cursorVisible = true;
    EXPECT_TRUE(ended.byEndRun);
    EXPECT_SCREEN(april, ended.screen) << scan;
    EXPECT_EQ(terminal.tonesPlayed(), 1) << scan;
  }
}

TEST(MonthView, KeysTypedAheadAreDiscarded) {
  ScriptedTerminal terminal;
  enterMonth(terminal, 3, 1924).type("++++++++++");
  EXPECT_SCREEN(oracleView(1924, 4), runProgram(terminal).screen);

  // Keys queued behind an unknown key are discarded too.
  ScriptedTerminal again;
  enterMonth(again, 3, 1924).type("x+++");
  EXPECT_SCREEN(goldenScreen("march_1924"), runProgram(again).screen);
}

TEST(MonthView, InterruptEndsTheRunAtTheNextKeyWhichIsNotActedOn) {
  ScriptedTerminal terminal;
  enterMonth(terminal, 3, 1924).interrupt().type("+");
  std::vector<ScreenModel> waits;
  terminal.onWait = [&waits](const ScreenModel& screen) {
    waits.push_back(screen);
  };
  const RunEnded ended = runProgram(terminal);
  EXPECT_TRUE(ended.byEndRun);
  ASSERT_EQ(waits.size(), 5U);
  EXPECT_SCREEN(goldenScreen("march_1924"), waits[4]);
  ScreenModel shown = goldenScreen("march_1924");
  shown.cursorVisible = true;
  EXPECT_SCREEN(shown, ended.screen);
  EXPECT_EQ(terminal.tonesPlayed(), 0);
}

}  // namespace
}  // namespace diarkes::testing
