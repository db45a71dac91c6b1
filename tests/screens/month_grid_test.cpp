// The month block against the calendar oracle, which shares nothing with the
// program's day count: every day of the month once, under its weekday, a
// new week row after each Saturday.
#include "screens/month_grid.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "calendar/calendar_rules.hpp"
#include "console/console.hpp"
#include "screens/month_texts.hpp"
#include "support/calendar_oracle.hpp"
#include "support/scripted_terminal.hpp"
#include "text/cp737.hpp"

namespace diarkes {
namespace {

using testing::oracledetail::gregorianCalendarJdn;
using testing::oracledetail::julianCalendarJdn;
using testing::oracledetail::weekdayOfJdn;

TEST(MonthNames, GreekCapitalsPaddedToTwelveCells) {
  const char* const expected[12] = {
      "ΙΑΝΟΥΑΡΙΟΣ  ", "ΦΕΒΡΟΥΑΡΙΟΣ ", "ΜΑΡΤΙΟΣ     ", "ΑΠΡΙΛΙΟΣ    ",
      "ΜΑΙΟΣ       ", "ΙΟΥΝΙΟΣ     ", "ΙΟΥΛΙΟΣ     ", "ΑΥΓΟΥΣΤΟΣ   ",
      "ΣΕΠΤΕΜΒΡΙΟΣ ", "ΟΚΤΩΒΡΙΟΣ   ", "ΝΟΕΜΒΡΙΟΣ   ", "ΔΕΚΕΜΒΡΙΟΣ  ",
  };
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(utf8FromCp737(monthNames[i]), expected[i]) << "month " << i + 1;
  }
}

// A common year's months are as long in both calendars, by the oracle.
TEST(MonthLengths, CommonYear) {
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(commonMonthLengths[month - 1],
              testing::oracleGregorianMonthLength(2023, month))
        << "month " << month;
    EXPECT_EQ(commonMonthLengths[month - 1],
              testing::oracleJulianMonthLength(2023, month))
        << "month " << month;
  }
}

// Where a day number stands in the drawn block.
struct Place {
  int row;
  int weekday;
};

// The day numbers of the week rows (below the title and the header), read
// from the two columns under each weekday; a cell outside them that is not
// blank fails the test.
std::map<int, Place> drawnDays(const ScreenModel& screen) {
  std::map<int, Place> days;
  for (int row = 3; row <= screenRows; ++row) {
    const auto& cells = screen.cells[row - 1];
    if (cells[0] != ' ') {
      break;  // the separator
    }
    for (int column = 1; column <= screenColumns; ++column) {
      const int weekday = (column - 26) / 3;
      const bool dayCell =
          column >= dayColumn(1) && column <= dayColumn(7) + 1 && weekday >= 1;
      if (!dayCell) {
        EXPECT_EQ(cells[column - 1], ' ')
            << "row " << row << ", column " << column;
      }
    }
    for (int weekday = 1; weekday <= 7; ++weekday) {
      const std::string number(
          reinterpret_cast<const char*>(&cells[dayColumn(weekday) - 1]), 2);
      if (number != "  ") {
        days[std::stoi(number)] = {row, weekday};
      }
    }
  }
  return days;
}

struct GridCase {
  CalendarKind kind;
  int year;
  int month;
};

class MonthGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(MonthGrid, EveryDayUnderItsWeekday) {
  const GridCase& c = GetParam();
  testing::ScriptedTerminal terminal;
  TonePlayer tones(terminal, terminal);
  Console console{terminal, tones};
  drawMonthGrid(console, c.kind, {c.month, c.year});

  const bool julian = c.kind == CalendarKind::Julian;
  const auto jdn = [&](int day) {
    return julian ? julianCalendarJdn(c.year, c.month, day)
                  : gregorianCalendarJdn(c.year, c.month, day);
  };
  const int length = julian
                         ? testing::oracleJulianMonthLength(c.year, c.month)
                         : testing::oracleGregorianMonthLength(c.year, c.month);
  const std::map<int, Place> days = drawnDays(console.screen);
  ASSERT_EQ(static_cast<int>(days.size()), length);
  for (int day = 1; day <= length; ++day) {
    ASSERT_EQ(days.count(day), 1U) << "day " << day;
    const Place place = days.at(day);
    EXPECT_EQ(place.weekday, weekdayOfJdn(jdn(day))) << "day " << day;
    if (day > 1) {
      const Place before = days.at(day - 1);
      EXPECT_EQ(place.row, before.row + (place.weekday == 1 ? 1 : 0))
          << "day " << day;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Months, MonthGrid,
    ::testing::Values(GridCase{CalendarKind::Julian, 1, 1},
                      GridCase{CalendarKind::Julian, 4, 2},
                      GridCase{CalendarKind::Julian, 1582, 10},
                      GridCase{CalendarKind::Julian, 1700, 2},
                      GridCase{CalendarKind::Julian, 1924, 3},
                      GridCase{CalendarKind::Julian, 2599, 12},
                      GridCase{CalendarKind::Gregorian, 1582, 11},
                      GridCase{CalendarKind::Gregorian, 1700, 2},
                      GridCase{CalendarKind::Gregorian, 1900, 2},
                      GridCase{CalendarKind::Gregorian, 2000, 2},
                      GridCase{CalendarKind::Gregorian, 2021, 2},
                      GridCase{CalendarKind::Gregorian, 2599, 12}),
    [](const ::testing::TestParamInfo<GridCase>& info) {
      std::string name =
          info.param.kind == CalendarKind::Julian ? "Julian" : "Gregorian";
      name += std::to_string(info.param.year);
      name += "_";
      name += std::to_string(info.param.month);
      return name;
    });

}  // namespace
}  // namespace diarkes
