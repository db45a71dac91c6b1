#include <gtest/gtest.h>

#include "program_run.hpp"

namespace diarkes::testing {
namespace {

// From January 0001 every "+" shows the next month, each compared whole
// with an independent calendar, up to December 2599; one more "+" gives
// the range message.
TEST(WholeRange, EveryMonthFromJanuary0001ToDecember2599) {
  constexpr int steps = 2599 * 12 - 1;
  ScriptedTerminal terminal;
  enterMonth(terminal, 1, 1);
  for (int i = 0; i <= steps; ++i) {
    terminal.type("+");
  }
  int waits = 0;
  int views = 0;
  int failures = 0;
  terminal.onWait = [&](const ScreenModel& screen) {
    // The first three waits are the start screen and the two prompts.
    if (++waits <= 3 || views > steps) {
      return;
    }
    const int year = 1 + views / 12;
    const int month = 1 + views % 12;
    ++views;
    const std::string differences =
        describeDifferences(oracleView(year, month), screen);
    if (!differences.empty() && ++failures <= 3) {
      ADD_FAILURE() << month << "/" << year << ":\n" << differences;
    }
  };
  const RunEnded ended = runProgram(terminal);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(views, steps + 1);
  EXPECT_SCREEN(rangeMessageOver(oracleView(2599, 12)), ended.screen);
}

}  // namespace
}  // namespace diarkes::testing
