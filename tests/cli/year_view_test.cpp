// The printed year: every month of both calendars, within 80 columns, and
// each month's weeks exactly those of the interactive month view.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_rules.hpp"
#include "calendar/day_count.hpp"
#include "cli/command_line.hpp"
#include "screens/month_texts.hpp"
#include "support/month_view_screen.hpp"
#include "support/screen_text.hpp"
#include "text/cp737.hpp"

namespace diarkes {
namespace {

using testing::linesOf;

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Columns 29 to 48 of the week rows of one block of the interactive month
// view, code page 737: the Julian block's rows from row 3, the Gregorian
// block's from row 12, up to the separator.
std::vector<std::string> interactiveWeeks(int month, int year, bool gregorian) {
  const ScreenModel screen = testing::monthViewScreen(month, year);
  std::vector<std::string> weeks;
  for (int row = gregorian ? 12 : 3;; ++row) {
    const auto& cells = screen.cells[row - 1];
    const std::string line(cells.begin(), cells.end());
    if (line.starts_with("---")) {
      return weeks;
    }
    weeks.push_back(trimmed(line.substr(28, 20)));
  }
}

// One month found in the printed year.
struct PrintedBlock {
  bool gregorian = false;
  int month = 0;
  std::string title;
  std::vector<std::string> weeks;  // trailing blank rows dropped
};

int monthNamed(const std::string& title) {
  for (int month = 1; month <= 12; ++month) {
    if (title.starts_with(trimmed(std::string(monthNames[month - 1])) + " ") ||
        title == trimmed(std::string(monthNames[month - 1]))) {
      return month;
    }
  }
  return 0;
}

// The blocks of the printed year, read from its lines: a weekday header
// line has a title line above it and the week rows below it, three blocks
// side by side 23 columns apart; a year's heading names their calendar.
std::vector<PrintedBlock> blocksOf(const std::vector<std::string>& lines) {
  const std::string header = cp737("Κυ Δε Τρ Τε Πέ Πα Σά").str();
  std::vector<PrintedBlock> blocks;
  bool gregorian = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with(cp737("ΕΤΟΣ ").str())) {
      gregorian =
          lines[i].find(cp737("ΓΡΗΓΟΡΙΑΝΟΥ").str()) != std::string::npos;
    }
    if (!lines[i].starts_with(header)) {
      continue;
    }
    for (std::size_t column = 0; column < lines[i].size(); column += 23) {
      PrintedBlock block;
      block.gregorian = gregorian;
      block.title = trimmed(lines[i - 1].substr(column, 20));
      block.month = monthNamed(block.title);
      for (std::size_t w = i + 1; w < lines.size() && !lines[w].empty() &&
                                  !lines[w].starts_with("---");
           ++w) {
        const std::string cells =
            lines[w].size() > column ? lines[w].substr(column, 20) : "";
        block.weeks.push_back(trimmed(cells));
      }
      while (!block.weeks.empty() && block.weeks.back().empty()) {
        block.weeks.pop_back();
      }
      blocks.push_back(std::move(block));
    }
  }
  return blocks;
}

std::string printedYear(int year, std::optional<DayCount> today = {}) {
  const std::string argument = std::to_string(year);
  const std::string_view arguments[] = {argument};
  const auto outcome = runCommandLine(arguments, {"test", today});
  EXPECT_TRUE(outcome.has_value());
  EXPECT_EQ(outcome->exitStatus, 0);
  EXPECT_TRUE(outcome->marks.empty() || today);
  // The printed year as the month view's cells, one byte each.
  return cp737FromUtf8(outcome->out);
}

TEST(YearViewTest, EveryMonthWithTheWeeksOfTheMonthView) {
  struct Case {
    int year;
    int firstGregorianMonth;  // 13: none
  };
  for (const Case c : {Case{1924, 1}, Case{1500, 13}, Case{1582, 10},
                       Case{2599, 1}, Case{1700, 1}}) {
    const std::vector<std::string> lines = linesOf(printedYear(c.year));
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), 80U) << c.year << ": " << utf8FromCp737(line);
      EXPECT_EQ(line, trimmed(line)) << c.year;
    }
    std::vector<PrintedBlock> blocks = blocksOf(lines);
    ASSERT_EQ(blocks.size(), 12U + 13U - c.firstGregorianMonth) << c.year;
    // The calendar in force in Greece leads: Gregorian from 1923.
    EXPECT_EQ(blocks.front().gregorian, c.year >= 1923) << c.year;
    std::stable_partition(blocks.begin(), blocks.end(),
                          [](const PrintedBlock& b) { return !b.gregorian; });
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      const PrintedBlock& block = blocks[b];
      const int expectedMonth =
          b < 12 ? static_cast<int>(b) + 1
                 : c.firstGregorianMonth + static_cast<int>(b) - 12;
      SCOPED_TRACE(std::to_string(c.year) + " block " + std::to_string(b) +
                   " " + utf8FromCp737(block.title));
      EXPECT_EQ(block.gregorian, b >= 12);
      EXPECT_EQ(block.month, expectedMonth);
      EXPECT_EQ(block.weeks,
                interactiveWeeks(expectedMonth, c.year, block.gregorian));
      if (block.gregorian) {
        const std::string difference =
            std::to_string(gregorianDifference(c.year, expectedMonth));
        EXPECT_TRUE(block.title.ends_with(difference))
            << utf8FromCp737(block.title);
        EXPECT_EQ(block.title[block.title.size() - difference.size() - 1], ' ')
            << utf8FromCp737(block.title);
      }
    }
    const std::string reformNotYet(reformNotYetMessage.view());
    const auto said = std::count(lines.begin(), lines.end(), reformNotYet);
    EXPECT_EQ(said, c.firstGregorianMonth == 13 ? 1 : 0) << c.year;
  }
}

// The year before the reform says so once, after the Julian months; 1700
// shows the difference growing from 10 in February to 11 in March.
TEST(YearViewTest, GoldenParts) {
  const std::string year1500 = utf8FromCp737(printedYear(1500));
  EXPECT_TRUE(year1500.starts_with(
      "ΕΤΟΣ 1500 ΙΟΥΛΙΑΝΟΥ ΗΜΕΡΟΛΟΓΙΟΥ\n"
      "\n"
      "ΙΑΝΟΥΑΡΙΟΣ             ΦΕΒΡΟΥΑΡΙΟΣ            ΜΑΡΤΙΟΣ\n"
      "Κυ Δε Τρ Τε Πέ Πα Σά   Κυ Δε Τρ Τε Πέ Πα Σά   Κυ Δε Τρ Τε Πέ Πα Σά\n"
      "          1  2  3  4                      1    1  2  3  4  5  6  7\n"))
      << year1500;
  EXPECT_TRUE(
      year1500.ends_with(std::string(78, '-') +
                         "\nΗ Γρηγοριανή μεταρρύθμιση δεν είχε γίνει ακόμη\n"))
      << year1500;

  const std::string year1582 = utf8FromCp737(printedYear(1582));
  EXPECT_TRUE(year1582.ends_with(
      std::string(78, '-') +
      "\n"
      "ΕΤΟΣ 1582 ΓΡΗΓΟΡΙΑΝΟΥ ΗΜΕΡΟΛΟΓΙΟΥ\n"
      "Ημερομηνία Γρηγορ. Ημερολογίου = Ημερομηνία Ιουλιανού Ημερολογίου ΣΥΝ\n"
      "\n"
      "ΟΚΤΩΒΡΙΟΣ     ΣΥΝ 10   ΝΟΕΜΒΡΙΟΣ     ΣΥΝ 10   ΔΕΚΕΜΒΡΙΟΣ    ΣΥΝ 10\n"
      "Κυ Δε Τρ Τε Πέ Πα Σά   Κυ Δε Τρ Τε Πέ Πα Σά   Κυ Δε Τρ Τε Πέ Πα Σά\n"
      "    1  2  3  4 15 16       1  2  3  4  5  6             1  2  3  4\n"
      "17 18 19 20 21 22 23    7  8  9 10 11 12 13    5  6  7  8  9 10 11\n"
      "24 25 26 27 28 29 30   14 15 16 17 18 19 20   12 13 14 15 16 17 18\n"
      "31                     21 22 23 24 25 26 27   19 20 21 22 23 24 25\n"
      "                       28 29 30               26 27 28 29 30 31\n"))
      << year1582;

  const std::string year1700 = utf8FromCp737(printedYear(1700));
  EXPECT_NE(year1700.find("ΙΑΝΟΥΑΡΙΟΣ    ΣΥΝ 10   ΦΕΒΡΟΥΑΡΙΟΣ   ΣΥΝ 10   "
                          "ΜΑΡΤΙΟΣ       ΣΥΝ 11\n"),
            std::string::npos)
      << year1700;
}

}  // namespace
}  // namespace diarkes
