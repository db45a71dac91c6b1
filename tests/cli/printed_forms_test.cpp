// The printed forms that cal users know, through the built program and the
// writer: -3 laid across in 8 lines a calendar within 80 columns, -A and
// -B, -y, weeks from Monday, the days of the year, ISO week numbers, and
// -H marking another day as today's is marked.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date_conversion.hpp"
#include "cli/command_line.hpp"
#include "cli/formats/printed_months.hpp"
#include "cli/formats/text_layout.hpp"
#include "cli/run_program.hpp"

namespace diarkes {
namespace {

// 31 January 2027, noon UTC.
const std::vector<std::string> fixedDay = {"LC_ALL=C.UTF-8", "TZ=UTC0",
                                           "DIARKES_TEST_NOW=1801396800"};

RunResult run(const std::vector<std::string>& arguments) {
  return runProgram(arguments, fixedDay);
}

TEST(PrintedForms, ThreeMonthsAcrossInEightLinesACalendar) {
  const RunResult three = run({"-3", "3", "1924"});
  EXPECT_EQ(three.status, 0);
  EXPECT_EQ(
      three.out,
      "ΓΡΗΓΟΡΙΑΝΟ ΗΜΕΡΟΛΟΓΙΟ (στον τίτλο: Γρηγοριανή = Ιουλιανή + ημέρες)\n"
      "\n"
      "ΦΕΒΡΟΥΑΡΙΟΣ 1924 +13   ΜΑΡΤΙΟΣ 1924     +13   ΑΠΡΙΛΙΟΣ 1924    +13\n"
      "Κυ Δε Τρ Τε Πέ Πα Σά   Κυ Δε Τρ Τε Πέ Πα Σά   Κυ Δε Τρ Τε Πέ Πα Σά\n"
      "                1  2                      1          1  2  3  4  5\n"
      " 3  4  5  6  7  8  9    2  3  4  5  6  7  8    6  7  8  9 10 11 12\n"
      "10 11 12 13 14 15 16    9 10 11 12 13 14 15   13 14 15 16 17 18 19\n"
      "17 18 19 20 21 22 23   16 17 18 19 20 21 22   20 21 22 23 24 25 26\n"
      "24 25 26 27 28 29      23 24 25 26 27 28 29   27 28 29 30\n"
      "                       30 31\n"
      "------------------------------------------------------------------------"
      "------\n"
      "ΙΟΥΛΙΑΝΟ ΗΜΕΡΟΛΟΓΙΟ\n"
      "\n"
      "ΦΕΒΡΟΥΑΡΙΟΣ 1924       ΜΑΡΤΙΟΣ 1924           ΑΠΡΙΛΙΟΣ 1924\n"
      "Κυ Δε Τρ Τε Πέ Πα Σά   Κυ Δε Τρ Τε Πέ Πα Σά   Κυ Δε Τρ Τε Πέ Πα Σά\n"
      "             1  2  3                   1  2       1  2  3  4  5  6\n"
      " 4  5  6  7  8  9 10    3  4  5  6  7  8  9    7  8  9 10 11 12 13\n"
      "11 12 13 14 15 16 17   10 11 12 13 14 15 16   14 15 16 17 18 19 20\n"
      "18 19 20 21 22 23 24   17 18 19 20 21 22 23   21 22 23 24 25 26 27\n"
      "25 26 27 28 29         24 25 26 27 28 29 30   28 29 30\n"
      "                       31\n");
  std::istringstream lines(three.out);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(cells(line), 80U) << line;
  }
}

struct Same {
  std::vector<std::string> written;
  std::vector<std::string> plain;
};

// Each option as cal combines them, against the form it comes to.
const Same sameForms[] = {
    {{"-3"}, {"-3", "1", "2027"}},
    {{"-B", "1", "-A", "1", "3", "1924"}, {"-3", "3", "1924"}},
    {{"-A", "0", "3", "1924", "-B", "0", "-M"}, {"-M", "3", "1924"}},
    {{"-3", "-A", "2", "5", "2027"}, {"-B", "1", "-A", "3", "5", "2027"}},
    {{"-y"}, {"2027"}},
    {{"-y", "1924"}, {"1924"}},
    {{"-S", "3", "1924"}, {"3", "1924"}},
    {{"--sunday"}, {"1", "2027"}},
    {{"--monday", "3", "1924"}, {"-M", "3", "1924"}},
    {{"-y", "-M"}, {"-M", "2027"}},
    {{"-M", "-3", "-j"}, {"-j", "-3", "-M", "1", "2027"}},
    {{"-w"}, {"-w", "1", "2027"}},
    {{"-H", "2027-05-03", "5", "2027"}, {"5", "2027"}},  // no mark in a pipe
    // At the ends of the range, what exists.
    {{"-B", "2", "1", "1"}, {"-A", "0", "1", "1"}},
    {{"-A", "5", "12", "2599"}, {"-B", "0", "12", "2599", "-A", "0"}},
};

TEST(PrintedForms, OptionsCombineAsCalsDo) {
  for (const Same& same : sameForms) {
    const RunResult written = run(same.written);
    const RunResult plain = run(same.plain);
    EXPECT_EQ(written.status, 0) << joined(same.written) << written.err;
    EXPECT_FALSE(written.out.empty()) << joined(same.written);
    EXPECT_EQ(written.out, plain.out) << joined(same.written);
  }
}

// A line of a printed text that starts with `start`.
std::string lineStarting(const std::string& text, const std::string& start) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(start)) {
      return line;
    }
  }
  return {};
}

// Weeks from Monday; the days of the year (1 March 2024 is the 61st);
// ISO weeks (1 January 2027 is in week 53 of 2026, 4 January opens week
// 1; 30 November 2026 opens week 49).
TEST(PrintedForms, TheGridsOfMondayDaysOfTheYearAndIsoWeeks) {
  const std::string monday = run({"-M", "2", "2027"}).out;
  EXPECT_NE(monday.find("Δε Τρ Τε Πέ Πα Σά Κυ\n 1  2  3  4  5  6  7\n"),
            std::string::npos)
      << monday;
  const std::string days = run({"-j", "3", "2024"}).out;
  EXPECT_NE(days.find("\n                     61  62\n 63  64"),
            std::string::npos)
      << days;
  // The Julian 1 March 2024, the 61st day of its year too, is a Thursday.
  EXPECT_NE(days.find("\n                 61  62  63\n 64"), std::string::npos)
      << days;
  const std::string weeks = run({"-w", "-M", "1", "2027"}).out;
  EXPECT_NE(weeks.find("\n53              1  2  3\n 1  4  5"),
            std::string::npos)
      << weeks;
  EXPECT_EQ(lineStarting(run({"-w", "12", "2026"}).out, "49"),
            "49        1  2  3  4  5");
  // The Julian grid has no ISO weeks.
  EXPECT_NE(weeks.find("ΙΟΥΛΙΑΝΟ ΗΜΕΡΟΛΟΓΙΟ\n\nΙΑΝΟΥΑΡΙΟΣ 2027\n"
                       "Δε Τρ Τε Πέ Πα Σά Κυ\n"),
            std::string::npos)
      << weeks;
}

// Today, or the day of -H, is marked once in each calendar's block that
// shows it, on its own number, as wide as the number.
TEST(PrintedForms, TheMarkedDayInEachCalendar) {
  const DayCount day = gregorianDayCount({1924, 4, 1});  // Julian 19 March
  const PrintedText three = printedMonthsAcross({2, 1924, 3}, GridStyle{}, day);
  ASSERT_EQ(three.marks.size(), 2U);
  EXPECT_EQ(three.text.substr(three.marks[0].offset, 2), " 1");
  EXPECT_EQ(three.text.substr(three.marks[1].offset, 2), "19");
  const PrintedText days =
      printedMonthsAcross({3, 1924, 1}, GridStyle{false, true, true}, day);
  ASSERT_EQ(days.marks.size(), 1U);  // April is not shown in Gregorian
  EXPECT_EQ(days.text.substr(days.marks[0].offset, days.marks[0].length),
            " 79");  // Julian 19 March 1924, a leap year
}

// -H marks its day in place of today's, on the month view and laid across;
// its date is read as --date reads it (Julian before 1923).
TEST(PrintedForms, TheDayOfHMarkedInPlaceOfToday) {
  const DayCount today = gregorianDayCount({2027, 5, 21});
  // Gregorian 3 May 2027 is the Julian 20 April: the Julian May holds no
  // mark, the Julian April of -3 does.
  const struct {
    std::vector<std::string_view> arguments;
    std::vector<std::string> marked;
  } cases[] = {
      {{"-H", "2027-05-03", "5", "2027"}, {" 3"}},
      {{"-M", "-H", "3 Μαΐου 2027"}, {" 3"}},
      {{"-H", "3.5.2027", "-3"}, {" 3", "20"}},
  };
  for (const auto& c : cases) {
    const auto outcome = runCommandLine(c.arguments, {"test", today});
    ASSERT_TRUE(outcome.has_value());
    std::vector<std::string> marked;
    for (const Mark& mark : outcome->marks) {
      marked.push_back(outcome->out.substr(mark.offset, mark.length));
    }
    std::sort(marked.begin(), marked.end());
    EXPECT_EQ(marked, c.marked) << outcome->err << outcome->out;
  }
  const std::string_view before[] = {"-H", "25.3.1821", "3", "1821"};
  const auto julian = runCommandLine(before, {"test", today});
  ASSERT_TRUE(julian.has_value());
  ASSERT_EQ(julian->marks.size(), 1U);  // no Gregorian block before 1582
  EXPECT_EQ(julian->out.substr(julian->marks[0].offset, 2), "25");
}

const std::string tryHelp =
    "\nΔείτε 'diarkes --help'. / Try 'diarkes --help'.\n";

TEST(PrintedForms, EachRefusalIsOneBilingualLine) {
  const struct {
    std::vector<std::string> arguments;
    std::string fault;
  } refusals[] = {
      {{"-M", "-S"}, "-M -S δεν πάνε μαζί / do not go together"},
      {{"-A"},
       "-A θέλει τιμή: ένα πλήθος μηνών / needs a value: a number "
       "of months"},
      {{"-B", "x", "3", "1924"},
       "-B παίρνει πλήθος μηνών από 0 έως 31188 / takes a number of months "
       "from 0 to 31188: x"},
      {{"-A", "2", "1924"},
       "-A ισχύει μόνο με ΜΗΝΑ ΕΤΟΣ ή χωρίς ορίσματα / goes only with MONTH "
       "YEAR or nothing"},
      {{"-j", "--date", "2027-01-01"},
       "-j ισχύει μόνο με ΜΗΝΑ ΕΤΟΣ, ΕΤΟΣ ή χωρίς ορίσματα / goes only with "
       "MONTH YEAR, YEAR or nothing"},
      {{"-y", "3", "1924"},
       "-y παίρνει ΕΤΟΣ ή τίποτα / -y takes YEAR or nothing"},
      {{"-M", "1924", "--julian"},
       "-M --julian δεν πάνε μαζί / do not go together"},
      {{"-w", "3", "1924", "--reform", "church"},
       "-w --reform δεν πάνε μαζί / do not go together"},
      {{"-H", "1.3.24"},
       "-H θέλει ημερομηνία ΕΕΕΕ-ΜΜ-ΗΗ, ΗΗ-ΜΜ-ΕΕΕΕ, ΗΗ/ΜΜ/ΕΕΕΕ, ΗΗ.ΜΜ.ΕΕΕΕ ή "
       "ΗΗ ΜΗΝΑΣ ΕΕΕΕ / -H takes a date: YYYY-MM-DD, DD-MM-YYYY, DD/MM/YYYY, "
       "DD.MM.YYYY or DD MONTH YYYY: 1.3.24"},
      {{"-H", "20.2.1923"},
       "στην Ελλάδα μετά τις 15-02-1923 ήρθε η 01-03-1923· δώστε --julian ή "
       "--gregorian / in Greece 1923-02-15 was followed by 1923-03-01; give "
       "--julian or --gregorian: 20.2.1923"},
      {{"-3M"}, "άγνωστη επιλογή / unknown option: -3M"},
      {{"-A3", "1", "2027"}, "άγνωστη επιλογή / unknown option: -A3"},
  };
  for (const auto& refusal : refusals) {
    const RunResult got = run(refusal.arguments);
    EXPECT_EQ(got.status, 2) << joined(refusal.arguments);
    EXPECT_EQ(got.out, "") << joined(refusal.arguments);
    EXPECT_EQ(got.err, "diarkes: " + refusal.fault + tryHelp)
        << joined(refusal.arguments);
  }
}

}  // namespace
}  // namespace diarkes
