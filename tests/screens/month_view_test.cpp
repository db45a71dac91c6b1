#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "program_run.hpp"

namespace diarkes::testing {
namespace {

RunEnded viewOf(int month, int year) {
  ScriptedTerminal terminal;
  enterMonth(terminal, month, year);
  return runProgram(terminal);
}

// The views the end-to-end tests also compare the real terminal with.
struct GoldenView {
  const char* golden;
  int month;
  int year;
};

const GoldenView goldenViews[] = {
    {"march_1924", 3, 1924},  // rows 1 to 23 filled, six week rows
    {"april_1924", 4, 1924},  // five week rows, a blank row after each block
    {"may_1000", 5, 1000},    // before the reform: the reform message
};

TEST(MonthView, MatchesItsGoldenScreen) {
  for (const GoldenView& view : goldenViews) {
    SCOPED_TRACE(view.golden);
    EXPECT_SCREEN(goldenScreen(view.golden),
                  viewOf(view.month, view.year).screen);
  }
}

// Views written from week tables: the day under each weekday, Sunday
// first, 0 for an empty cell.
struct ViewCase {
  const char* name;
  int month;
  int year;
  const char* title;
  std::vector<Week> julian;
  std::optional<std::vector<Week>> gregorian;
  int difference;
};

std::ostream& operator<<(std::ostream& out, const ViewCase& c) {
  return out << c.name;
}

class MonthViewOf : public ::testing::TestWithParam<ViewCase> {};

TEST_P(MonthViewOf, ShowsItsWeekTables) {
  const ViewCase& c = GetParam();
  EXPECT_SCREEN(
      expectedView(c.title, c.year, c.julian, c.gregorian, c.difference),
      viewOf(c.month, c.year).screen);
}

INSTANTIATE_TEST_SUITE_P(
    Months, MonthViewOf,
    ::testing::Values(ViewCase{"January0001",
                               1,
                               1,
                               "ΙΑΝΟΥΑΡΙΟΣ  ",
                               {{0, 0, 0, 0, 0, 0, 1},
                                {2, 3, 4, 5, 6, 7, 8},
                                {9, 10, 11, 12, 13, 14, 15},
                                {16, 17, 18, 19, 20, 21, 22},
                                {23, 24, 25, 26, 27, 28, 29},
                                {30, 31, 0, 0, 0, 0, 0}},
                               std::nullopt,
                               0},
                      ViewCase{"September1582",
                               9,
                               1582,
                               "ΣΕΠΤΕΜΒΡΙΟΣ ",
                               {{0, 0, 0, 0, 0, 0, 1},
                                {2, 3, 4, 5, 6, 7, 8},
                                {9, 10, 11, 12, 13, 14, 15},
                                {16, 17, 18, 19, 20, 21, 22},
                                {23, 24, 25, 26, 27, 28, 29},
                                {30, 0, 0, 0, 0, 0, 0}},
                               std::nullopt,
                               0},
                      ViewCase{"October1582",
                               10,
                               1582,
                               "ΟΚΤΩΒΡΙΟΣ   ",
                               {{0, 1, 2, 3, 4, 5, 6},
                                {7, 8, 9, 10, 11, 12, 13},
                                {14, 15, 16, 17, 18, 19, 20},
                                {21, 22, 23, 24, 25, 26, 27},
                                {28, 29, 30, 31, 0, 0, 0}},
                               std::vector<Week>{{0, 1, 2, 3, 4, 15, 16},
                                                 {17, 18, 19, 20, 21, 22, 23},
                                                 {24, 25, 26, 27, 28, 29, 30},
                                                 {31, 0, 0, 0, 0, 0, 0}},
                               10},
                      ViewCase{"February1900",
                               2,
                               1900,
                               "ΦΕΒΡΟΥΑΡΙΟΣ ",
                               {{0, 0, 1, 2, 3, 4, 5},
                                {6, 7, 8, 9, 10, 11, 12},
                                {13, 14, 15, 16, 17, 18, 19},
                                {20, 21, 22, 23, 24, 25, 26},
                                {27, 28, 29, 0, 0, 0, 0}},
                               std::vector<Week>{{0, 0, 0, 0, 1, 2, 3},
                                                 {4, 5, 6, 7, 8, 9, 10},
                                                 {11, 12, 13, 14, 15, 16, 17},
                                                 {18, 19, 20, 21, 22, 23, 24},
                                                 {25, 26, 27, 28, 0, 0, 0}},
                               12},
                      ViewCase{"February2015",
                               2,
                               2015,
                               "ΦΕΒΡΟΥΑΡΙΟΣ ",
                               {{0, 0, 0, 0, 0, 0, 1},
                                {2, 3, 4, 5, 6, 7, 8},
                                {9, 10, 11, 12, 13, 14, 15},
                                {16, 17, 18, 19, 20, 21, 22},
                                {23, 24, 25, 26, 27, 28, 0}},
                               std::vector<Week>{{1, 2, 3, 4, 5, 6, 7},
                                                 {8, 9, 10, 11, 12, 13, 14},
                                                 {15, 16, 17, 18, 19, 20, 21},
                                                 {22, 23, 24, 25, 26, 27, 28}},
                               13},
                      ViewCase{"December2599",
                               12,
                               2599,
                               "ΔΕΚΕΜΒΡΙΟΣ  ",
                               {{0, 0, 0, 1, 2, 3, 4},
                                {5, 6, 7, 8, 9, 10, 11},
                                {12, 13, 14, 15, 16, 17, 18},
                                {19, 20, 21, 22, 23, 24, 25},
                                {26, 27, 28, 29, 30, 31, 0}},
                               std::vector<Week>{{1, 2, 3, 4, 5, 6, 7},
                                                 {8, 9, 10, 11, 12, 13, 14},
                                                 {15, 16, 17, 18, 19, 20, 21},
                                                 {22, 23, 24, 25, 26, 27, 28},
                                                 {29, 30, 31, 0, 0, 0, 0}},
                               17}),
    [](const auto& info) { return std::string(info.param.name); });

// The step of the difference between February and March of a year whose
// 29 February only the Julian calendar has.
TEST(MonthView, DifferenceStepsAtEachDroppedLeapDay) {
  const std::vector<std::pair<int, int>> steps = {
      {1700, 10}, {1800, 11}, {1900, 12}, {2100, 13},
      {2200, 14}, {2300, 15}, {2500, 16}};
  for (const auto& [year, before] : steps) {
    for (const auto& [month, difference] :
         {std::pair{2, before}, std::pair{3, before + 1}}) {
      const ScreenModel screen = viewOf(month, year).screen;
      EXPECT_EQ(rowText(screen, 19).substr(rowText(screen, 19).size() - 10),
                std::to_string(difference) + std::string(8, ' '))
          << month << "/" << year;
    }
  }
}

}  // namespace
}  // namespace diarkes::testing
