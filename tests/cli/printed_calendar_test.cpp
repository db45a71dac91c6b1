// The printed month as the program prints it, held to the month view: the
// golden screens cell by cell, and the interactive view of further months;
// the months as lived and three months at once held to the notes screen and
// to the printed month.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen_model.hpp"
#include "run_program.hpp"
#include "support/golden_screen.hpp"
#include "support/month_view_screen.hpp"
#include "support/screen_text.hpp"

namespace diarkes {
namespace {

using testing::describeDifferences;
using testing::linesOf;
using testing::screenFromRows;

// The rows of the month view that the printed month holds.
constexpr int printedRows = 20;

// Printed lines laid on a screen from row 1, cursor at the home position.
ScreenModel printedScreen(const std::string& out) {
  return screenFromRows(linesOf(out), 1, 1);
}

// Rows 1 to 20 of a screen, the rest blank, cursor at the home position.
ScreenModel calendarRowsOf(const ScreenModel& screen) {
  std::vector<std::string> rows;
  for (int row = 1; row <= printedRows; ++row) {
    rows.push_back(testing::rowText(screen, row));
  }
  return screenFromRows(rows, 1, 1);
}

TEST(PrintedMonth, IsTheGoldenMonthViewCellByCell) {
  const struct {
    const char* golden;
    std::vector<std::string> arguments;
  } goldens[] = {
      {"march_1924", {"3", "1924"}},
      {"april_1924", {"4", "1924"}},
      {"may_1000", {"5", "1000"}},
  };
  for (const auto& g : goldens) {
    SCOPED_TRACE(g.golden);
    const testing::GoldenScreen golden = testing::readGoldenScreen(g.golden);
    const std::vector<std::string> rows(golden.rows.begin(),
                                        golden.rows.begin() + printedRows);
    const RunResult run = runProgram(g.arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(linesOf(run.out).size(), static_cast<std::size_t>(printedRows));
    EXPECT_EQ(
        describeDifferences(screenFromRows(rows, 1, 1), printedScreen(run.out)),
        "");
  }
}

// Months the golden screens do not show, in the spellings a month takes:
// the range ends, the reform month and the month before it, a century's
// February.
TEST(PrintedMonth, IsTheInteractiveView) {
  const struct {
    std::vector<std::string> arguments;
    int month;
    int year;
  } printedMonths[] = {
      {{"1", "1"}, 1, 1},
      {{"9", "1582"}, 9, 1582},
      {{"10", "1582"}, 10, 1582},
      {{"12", "2599"}, 12, 2599},
      {{"2", "1700"}, 2, 1700},
      {{"03", "1924"}, 3, 1924},
      {{"--", "12", "02599"}, 12, 2599},
  };
  for (const auto& printed : printedMonths) {
    SCOPED_TRACE(joined(printed.arguments));
    const RunResult run = runProgram(printed.arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(linesOf(run.out).size(), static_cast<std::size_t>(printedRows));
    EXPECT_EQ(describeDifferences(calendarRowsOf(testing::monthViewScreen(
                                      printed.month, printed.year)),
                                  printedScreen(run.out)),
              "");
  }
}

}  // namespace
}  // namespace diarkes
