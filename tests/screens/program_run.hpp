// Running the whole program on a scripted terminal, and the expected screens
// the screen tests compare with, built from week tables and golden files.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen_model.hpp"
#include "screens/flow.hpp"
#include "support/screen_text.hpp"
#include "support/scripted_terminal.hpp"

namespace diarkes::testing {

// The credit and contact lines of the runs that do not test them.
inline constexpr StartTexts plainTexts{"credit", "contact"};

// Runs the program until the script is used up or the run ends.
RunEnded runProgram(ScriptedTerminal& terminal,
                    const StartTexts& texts = plainTexts);

// Types the reply to the start screen and a month and a year (code page
// 737 ASCII), each reply its own batch.
ScriptedTerminal& enterMonth(ScriptedTerminal& terminal, int month, int year);

// The screen of a golden file tests/screens/golden/<name>.txt: a cursor line
// and 25 rows "NN|<80 cells>|".
ScreenModel goldenScreen(std::string_view name);

// One week row: the day number under each weekday, Sunday first; 0 leaves
// the cell blank.
using Week = std::array<int, 7>;

// A week row as 80 cells: the day of weekday w [1, 7] right-aligned in
// columns 3w + 26 and 3w + 27.
std::string weekRowText(const Week& week);

// The week rows of days printed one after the other from a weekday [1, 7].
std::vector<Week> weeksFrom(int weekdayOf1st, const std::vector<int>& days);

// The whole month view: month name (UTF-8, as the title shows it, padded to
// 12), year, the Julian block and, from the reform on, the Gregorian block
// and the difference; the cursor after the menu, hidden.
ScreenModel expectedView(std::string_view paddedMonthName, int year,
                         const std::vector<Week>& julian,
                         const std::optional<std::vector<Week>>& gregorian,
                         int difference);

// The view of a month [1, 12] of a year [1, 2599] as an independent
// calendar computes it.
ScreenModel oracleView(int year, int month);

// The range message written over a view: rows 1 to 20 of the view, row 22
// the message, row 23 the prompt with "? " and the cursor in column 57.
ScreenModel rangeMessageOver(const ScreenModel& view);

// Rows 1 to 25 of a screen as UTF-8 text, for readable failures.
std::string dump(const ScreenModel& screen);

}  // namespace diarkes::testing

// Compares two whole screens cell by cell, cursor and mark included.
#define EXPECT_SCREEN(expected, actual)                                        \
  EXPECT_EQ(::diarkes::testing::describeDifferences((expected), (actual)), "") \
      << ::diarkes::testing::dump(actual)
