#include "program_run.hpp"

#include <cstdio>
#include <sstream>

#include "support/calendar_oracle.hpp"
#include "support/golden_screen.hpp"
#include "support/screen_text.hpp"

namespace diarkes::testing {

namespace {

const std::string hyphens78(78, '-');
const std::string header = std::string(28, ' ') + "Κυ Δε Τρ Τε Πέ Πα Σά";
const std::string differenceText =
    "Ημερομηνία Γρηγορ. Ημερολογίου = Ημερομηνία Ιουλιανού Ημερολογίου ΣΥΝ ";

const std::array<std::string_view, 12> paddedMonthNames = {
    "ΙΑΝΟΥΑΡΙΟΣ  ", "ΦΕΒΡΟΥΑΡΙΟΣ ", "ΜΑΡΤΙΟΣ     ", "ΑΠΡΙΛΙΟΣ    ",
    "ΜΑΙΟΣ       ", "ΙΟΥΝΙΟΣ     ", "ΙΟΥΛΙΟΣ     ", "ΑΥΓΟΥΣΤΟΣ   ",
    "ΣΕΠΤΕΜΒΡΙΟΣ ", "ΟΚΤΩΒΡΙΟΣ   ", "ΝΟΕΜΒΡΙΟΣ   ", "ΔΕΚΕΜΒΡΙΟΣ  "};

std::string fourDigits(int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", year);
  return text;
}

std::vector<int> daysUpTo(int last) {
  std::vector<int> days;
  for (int day = 1; day <= last; ++day) {
    days.push_back(day);
  }
  return days;
}

}  // namespace

RunEnded runProgram(ScriptedTerminal& terminal, const StartTexts& texts) {
  try {
    runFlow(terminal, terminal, texts);
  } catch (const RunEnded& ended) {
    return ended;
  }
}

ScriptedTerminal& enterMonth(ScriptedTerminal& terminal, int month, int year) {
  return terminal.type("\r")
      .type(std::to_string(month) + "\r")
      .type(std::to_string(year) + "\r");
}

ScreenModel goldenScreen(std::string_view name) {
  const GoldenScreen golden = readGoldenScreen(name);
  return screenFromRows(golden.rows, golden.cursorRow, golden.cursorColumn,
                        golden.cursorVisible);
}

std::string weekRowText(const Week& week) {
  std::string row;
  for (int weekday = 1; weekday <= 7; ++weekday) {
    const int day = week[weekday - 1];
    const std::size_t column = 3 * weekday + 26;
    row.resize(column - 1, ' ');
    if (day != 0) {
      if (day < 10) {
        row += ' ';
      }
      row += std::to_string(day);
    }
  }
  return row;
}

std::vector<Week> weeksFrom(int weekdayOf1st, const std::vector<int>& days) {
  std::vector<Week> weeks(1, Week{});
  int weekday = weekdayOf1st;
  for (const int day : days) {
    if (weekday == 8) {
      weeks.push_back(Week{});
      weekday = 1;
    }
    weeks.back()[weekday - 1] = day;
    ++weekday;
  }
  return weeks;
}

ScreenModel expectedView(std::string_view paddedMonthName, int year,
                         const std::vector<Week>& julian,
                         const std::optional<std::vector<Week>>& gregorian,
                         int difference) {
  std::vector<std::string> rows(screenRows);
  const std::string title = std::string(paddedMonthName) + fourDigits(year);
  rows[0] = title + " ΙΟΥΛΙΑΝΟΥ ΗΜΕΡΟΛΟΓΙΟΥ";
  rows[1] = header;
  std::size_t at = 2;
  for (const Week& week : julian) {
    rows.at(at++) = weekRowText(week);
  }
  rows.at(at) = hyphens78;
  if (gregorian) {
    rows[9] = title + " ΓΡΗΓΟΡΙΑΝΟΥ ΗΜΕΡΟΛΟΓΙΟΥ";
    rows[10] = header;
    at = 11;
    for (const Week& week : *gregorian) {
      rows.at(at++) = weekRowText(week);
    }
    rows.at(at) = hyphens78;
    rows[18] = differenceText + std::to_string(difference);
    rows[19] = hyphens78;
  } else {
    rows[9] = "Η Γρηγοριανή μεταρρύθμιση δεν είχε γίνει ακόμη";
    rows[10] = hyphens78;
  }
  rows[20] = "Επόμενος μήνας με +";
  rows[21] = "Προηγούμενος   με -";
  rows[22] = "Αλλος μήνας με <ΕΝΤΕΡ>";
  return screenFromRows(rows, 23, 23, false);
}

ScreenModel oracleView(int year, int month) {
  const auto julian = weeksFrom(oracleJulianWeekdayOf1st(year, month),
                                daysUpTo(oracleJulianMonthLength(year, month)));
  const std::string_view name = paddedMonthNames.at(month - 1);
  if (year < 1582 || (year == 1582 && month < 10)) {
    return expectedView(name, year, julian, std::nullopt, 0);
  }
  if (year == 1582 && month == 10) {
    // The month of the reform: Julian 1 to 4 from Monday, then Gregorian
    // 15 to 31.
    std::vector<int> days = {1, 2, 3, 4};
    for (int day = 15; day <= 31; ++day) {
      days.push_back(day);
    }
    return expectedView(name, year, julian, weeksFrom(2, days), 10);
  }
  const auto gregorian =
      weeksFrom(oracleGregorianWeekdayOf1st(year, month),
                daysUpTo(oracleGregorianMonthLength(year, month)));
  return expectedView(name, year, julian, gregorian,
                      oracleDifferenceOn1st(year, month));
}

ScreenModel rangeMessageOver(const ScreenModel& view) {
  std::vector<std::string> rows(screenRows);
  for (int row = 1; row <= 20; ++row) {
    rows[row - 1] = rowText(view, row);
  }
  rows[21] = "Οι δυνατότητες του προγράμματος εξαντλήθηκαν :-(";
  rows[22] = "Πάτησε ΕΝΤΕΡ για τρέξιμο του προγράμματος από την αρχή? ";
  return screenFromRows(rows, 23, 57, true);
}

std::string dump(const ScreenModel& screen) { return screenToText(screen); }

}  // namespace diarkes::testing
