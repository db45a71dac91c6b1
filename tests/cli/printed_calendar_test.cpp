// The printed month as the program prints it, held to the month view: the
// golden screens cell by cell, and the interactive view of further months;
// the months as lived and three months at once held to the notes screen and
// to the printed month.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/date_conversion.hpp"
#include "cli/formats/calendar_texts.hpp"
#include "cli/formats/printed_calendar.hpp"
#include "console/screen_model.hpp"
#include "run_program.hpp"
#include "screens/month_texts.hpp"
#include "support/golden_screen.hpp"
#include "support/month_view_screen.hpp"
#include "support/screen_text.hpp"
#include "text/cp737.hpp"

namespace diarkes {
namespace {

using testing::describeDifferences;
using testing::linesOf;
using testing::screenFromRows;

// The command line prints in UTF-8 the words the month view draws in code
// page 737: each of its texts is the view's, letter for letter.
TEST(PrintedTexts, AreTheMonthViewsTexts) {
  for (std::size_t month = 0; month < 12; ++month) {
    EXPECT_EQ(cp737FromUtf8(printed::monthNames[month]), monthNames[month]);
  }
  EXPECT_EQ(cp737FromUtf8(printed::julianTitleSuffix),
            julianTitleSuffix.view());
  EXPECT_EQ(cp737FromUtf8(printed::gregorianTitleSuffix),
            gregorianTitleSuffix.view());
  EXPECT_EQ(cp737FromUtf8(printed::weekdayHeader), weekdayHeader.view());
  EXPECT_EQ(printed::weekdayHeaderCells, weekdayHeader.size());
  EXPECT_EQ(printed::monthNameCells,
            static_cast<std::size_t>(diarkes::monthNameCells));
  EXPECT_EQ(cp737FromUtf8(printed::separatorLine), separatorLine.view());
  EXPECT_EQ(cp737FromUtf8(printed::reformNotYetMessage),
            reformNotYetMessage.view());
  EXPECT_EQ(cp737FromUtf8(printed::differenceText), differenceText.view());
}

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

// The program's output for these arguments, which must be answered.
std::string printed(const std::vector<std::string>& arguments) {
  const RunResult run = runProgram(arguments);
  EXPECT_EQ(run.status, 0) << joined(arguments);
  EXPECT_EQ(run.err, "") << joined(arguments);
  return run.out;
}

// The output's lines in code page 737, one byte a cell.
std::vector<std::string> cellLines(const std::string& out) {
  std::vector<std::string> lines;
  for (const std::string& line : linesOf(out)) {
    lines.push_back(cp737FromUtf8(line));
  }
  return lines;
}

std::string cellsAt(const std::string& line, std::size_t column,
                    std::size_t width) {
  std::string cells = column < line.size() ? line.substr(column, width) : "";
  cells.resize(width, ' ');
  return cells;
}

// The lines of one block of the printed month: from its title to its
// separator, the first block found from line `from`.
std::vector<std::string> blockFrom(const std::vector<std::string>& lines,
                                   std::size_t from) {
  std::vector<std::string> block;
  for (std::size_t i = from; i < lines.size(); ++i) {
    block.push_back(lines[i]);
    if (lines[i].starts_with("---")) {
      break;
    }
  }
  return block;
}

// The month view's lines of a block are its title, the header, the weeks
// and the separator; the Gregorian block starts on row 10.
constexpr std::size_t gregorianBlockLine = 9;

// A month before or after a change is printed as lived in the one calendar
// then in force, exactly as that calendar's block of the two-calendar month.
TEST(LivedMonth, AroundEachChangeIsThatCalendarsBlock) {
  const struct {
    std::vector<std::string> arguments;
    bool gregorian;
  } cases[] = {
      {{"9", "1582", "--reform", "1582"}, false},
      {{"11", "1582", "--reform", "1582"}, true},
      {{"1", "1923", "--reform", "greece"}, false},
      {{"3", "1923", "--reform", "greece"}, true},
      {{"10", "1582", "--reform", "greece"}, false},
      {{"2", "1924", "--reform", "church"}, false},
      {{"4", "1924", "--reform", "church"}, true},
      {{"3", "1924", "--reform", "greece"}, true},
      {{"5", "1000", "--reform", "church"}, false},
      {{"12", "2599", "--reform", "1582"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(joined(c.arguments));
    const std::vector<std::string> both =
        cellLines(printed({c.arguments[0], c.arguments[1]}));
    const std::vector<std::string> lived = cellLines(printed(c.arguments));
    EXPECT_EQ(lived, blockFrom(both, c.gregorian ? gregorianBlockLine : 0));
  }
}

// The month of a change is drawn as the notes screen draws it, the rest of
// a week that the month lost shown "--": each row of the header and the
// weeks cell by cell, the title with the same name and year.
TEST(LivedMonth, TheChangeMonthIsTheNotesScreensGrid) {
  const struct {
    std::vector<std::string> arguments;
    int notesTitleRow;
    int weeks;
  } cases[] = {
      {{"10", "1582", "--reform", "1582"}, 2, 4},
      {{"2", "1923", "--reform", "greece"}, 9, 3},
      {{"3", "1924", "--reform", "church"}, 15, 4},
  };
  const testing::GoldenScreen notes =
      testing::readGoldenScreen("notes_with_prompts");
  const auto words = [](const std::string& cells) {
    std::string collapsed;
    for (const char c : cells) {
      if (c != ' ' || (!collapsed.empty() && collapsed.back() != ' ')) {
        collapsed += c;
      }
    }
    return collapsed.substr(0, collapsed.find_last_not_of(' ') + 1);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(joined(c.arguments));
    const std::vector<std::string> lived = cellLines(printed(c.arguments));
    ASSERT_EQ(lived.size(), static_cast<std::size_t>(c.weeks + 3));
    const auto notesRow = [&](int row) {
      return cp737FromUtf8(notes.rows[static_cast<std::size_t>(row - 1)]);
    };
    EXPECT_EQ(words(lived[0]),
              words(cellsAt(notesRow(c.notesTitleRow), 58, 22)));
    for (int line = 1; line <= c.weeks + 1; ++line) {
      EXPECT_EQ(cellsAt(lived[line], 28, 20),
                cellsAt(notesRow(c.notesTitleRow + line), 58, 20))
          << "line " << line + 1;
    }
    EXPECT_EQ(lived.back(), std::string(78, '-'));
  }
}

// The week rows of month [1, 12] in a printed year: the g-th row of months
// holds months 3g+1 to 3g+3, from column 0, 23 and 46.
std::vector<std::string> yearWeeks(const std::vector<std::string>& lines,
                                   int month) {
  const std::string header = cp737FromUtf8("Κυ Δε Τρ Τε Πέ Πα Σά");
  const std::size_t column = static_cast<std::size_t>((month - 1) % 3) * 23;
  int headersToPass = (month - 1) / 3;
  std::vector<std::string> weeks;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (cellsAt(lines[i], column, 20) != header || headersToPass-- > 0) {
      continue;
    }
    for (std::size_t w = i + 1; w < lines.size() && !lines[w].empty(); ++w) {
      weeks.push_back(cellsAt(lines[w], column, 20));
    }
    break;
  }
  while (!weeks.empty() && weeks.back() == std::string(20, ' ')) {
    weeks.pop_back();
  }
  return weeks;
}

// A year as lived shows every month as the month is printed as lived; a
// year wholly in one calendar is that calendar's half of the two-calendar
// year, which is also what --julian or --gregorian prints.
TEST(LivedYear, EveryMonthAsTheMonthIsLived) {
  for (const auto& [year, reform] :
       {std::pair{"1582", "1582"}, {"1923", "greece"}, {"1924", "church"}}) {
    SCOPED_TRACE(std::string(year) + " " + reform);
    const std::vector<std::string> lines =
        cellLines(printed({year, "--reform", reform}));
    for (int month = 1; month <= 12; ++month) {
      const std::vector<std::string> lived =
          cellLines(printed({std::to_string(month), year, "--reform", reform}));
      std::vector<std::string> weeks;
      for (std::size_t line = 2; line + 1 < lived.size(); ++line) {
        weeks.push_back(cellsAt(lived[line], 28, 20));
      }
      EXPECT_EQ(yearWeeks(lines, month), weeks) << "month " << month;
    }
  }
}

TEST(LivedYear, OneCalendarIsHalfOfTheTwoCalendarYear) {
  for (const char* year : {"1000", "1582", "1583", "1700", "1923", "2599"}) {
    SCOPED_TRACE(year);
    const std::string both = printed({year});
    const std::string separator = std::string(78, '-') + "\n";
    const std::size_t split = both.find(separator);
    ASSERT_NE(split, std::string::npos);
    // The calendar in force in Greece comes first: Gregorian from 1923.
    const bool gregorianFirst = std::stoi(year) >= 1923;
    const std::string first = both.substr(0, split);
    const std::string second = both.substr(split + separator.size());
    const std::string& julian = gregorianFirst ? second : first;
    const std::string& gregorian = gregorianFirst ? first : second;
    EXPECT_EQ(printed({year, "--julian"}), julian);
    EXPECT_EQ(printed({"--gregorian", year}), gregorian);
    for (const auto& [reform, changeYear] :
         {std::pair{"1582", 1582}, {"greece", 1923}, {"church", 1924}}) {
      if (std::stoi(year) != changeYear) {
        EXPECT_EQ(printed({year, "--reform", reform}),
                  std::stoi(year) < changeYear ? julian : gregorian)
            << reform;
      }
    }
  }
}

// Today is marked as it was lived: 9 March 1924 is the Julian 9th of the
// Church's March, the next day its Gregorian 23rd.
TEST(LivedMonth, MarksTodayInTheCalendarInForce) {
  const struct {
    DayCount today;
    const char* cells;
  } cases[] = {
      {julianDayCount(1924, 3, 9), " 9"},
      {julianDayCount(1924, 3, 10), "23"},
      {gregorianDayCount({1924, 3, 31}), "31"},
  };
  for (const auto& c : cases) {
    const PrintedText text =
        printedLivedMonth(switchOfChurch, 3, 1924, c.today);
    ASSERT_EQ(text.marks.size(), 1U) << c.cells;
    EXPECT_EQ(text.text.substr(text.marks[0].offset, 2), c.cells);
  }
  EXPECT_TRUE(
      printedLivedMonth(switchOfChurch, 3, 1924, julianDayCount(1924, 3, 1) - 1)
          .marks.empty());
}

// A printed form with an option it does not take: exit 2, nothing printed,
// one line in both languages and the pointer to the help.
TEST(PrintedForms, BadCombinationsAreOneBilingualLine) {
  const std::vector<std::string> bad[] = {
      {"-3", "1924"},
      {"-3", "--reform", "greece"},
      {"-3", "3", "1924", "--julian"},
      {"-3", "--date", "1924-03-10"},
      {"-3", "--easter", "1924"},
      {"-3", "--json"},
      {"--version", "-3"},
      {"3", "1924", "--julian"},
      {"3", "1924", "--gregorian", "--reform", "church"},
      {"1924", "--reform", "greece", "--gregorian"},
      {"1924", "--julian", "--gregorian"},
      {"1924", "--reform", "rome"},
      {"1924", "--reform", "church", "--json"},
      {"--reform", "greece"},
      {"--gregorian"},
  };
  const std::string tryHelp =
      "Δείτε 'diarkes --help'. / Try 'diarkes --help'.\n";
  for (const std::vector<std::string>& arguments : bad) {
    SCOPED_TRACE(joined(arguments));
    const RunResult run = runProgram(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    const std::vector<std::string> lines = linesOf(run.err);
    ASSERT_EQ(lines.size(), 2U) << run.err;
    EXPECT_TRUE(lines[0].starts_with("diarkes: ")) << lines[0];
    EXPECT_NE(lines[0].find(" / "), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1] + "\n", tryHelp);
  }
}

}  // namespace
}  // namespace diarkes
