// The month as data: which day numbers a grid shows, and the week row and
// weekday of each, in both calendars and as the months were lived at the
// three changes of calendar.
#include "calendar/month_days.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/calendar_oracle.hpp"

namespace diarkes {
namespace {

using testing::oracledetail::gregorianCalendarJdn;
using testing::oracledetail::julianCalendarJdn;
using testing::oracledetail::weekdayOfJdn;

constexpr auto J = CalendarKind::Julian;
constexpr auto G = CalendarKind::Gregorian;

std::vector<int> numbersOf(const MonthDays& days) {
  std::vector<int> numbers;
  for (const MonthDay& day : days) {
    numbers.push_back(day.day);
  }
  return numbers;
}

// Day numbers from..to, both included, appended to a list.
std::vector<int> run(std::vector<int> list, int from, int to) {
  for (int day = from; day <= to; ++day) {
    list.push_back(day);
  }
  return list;
}

// The grid's rows run from Sunday: each day stands one column after the day
// before it, on the next row after a Saturday; the first row holds day 1.
void expectWeeksRunOn(const MonthDays& days) {
  ASSERT_GT(days.count, 0);
  EXPECT_EQ(days.days[0].week, 0);
  for (int i = 1; i < days.count; ++i) {
    const MonthDay& before = days.days[i - 1];
    const MonthDay& day = days.days[i];
    EXPECT_EQ(day.weekday, before.weekday % 7 + 1) << day.day;
    EXPECT_EQ(day.week, before.week + (before.weekday == 7 ? 1 : 0)) << day.day;
  }
  EXPECT_EQ(days.weeks, days.last().week + 1);
}

struct DaysCase {
  CalendarKind kind;
  int year;
  int month;
  std::vector<int> numbers;
};

TEST(MonthDays, RunFromOneToTheLastDayOfTheMonth) {
  const DaysCase cases[] = {
      // The gap is the Gregorian October 1582's alone.
      {G, 1582, 10, run(run({}, 1, 4), 15, 31)},
      {J, 1582, 10, run({}, 1, 31)},
      {G, 1583, 10, run({}, 1, 31)},
      {G, 1582, 11, run({}, 1, 30)},
      // 29 February by each calendar's leap rule.
      {J, 1900, 2, run({}, 1, 29)},
      {G, 1900, 2, run({}, 1, 28)},
      {J, 1700, 2, run({}, 1, 29)},
      {G, 1700, 2, run({}, 1, 28)},
      {J, 2500, 2, run({}, 1, 29)},
      {G, 2500, 2, run({}, 1, 28)},
      {J, 1600, 2, run({}, 1, 29)},
      {G, 1600, 2, run({}, 1, 29)},
      {G, 2000, 2, run({}, 1, 29)},
      {J, 2015, 2, run({}, 1, 28)},
      {J, 4, 2, run({}, 1, 29)},
      {J, 1, 2, run({}, 1, 28)},
      {J, 1, 1, run({}, 1, 31)},
      {G, 2599, 12, run({}, 1, 31)},
      {J, 2599, 4, run({}, 1, 30)},
  };
  for (const DaysCase& c : cases) {
    const MonthDays days = monthDays(c.kind, c.year, c.month);
    EXPECT_EQ(numbersOf(days), c.numbers) << c.month << "-" << c.year;
    expectWeeksRunOn(days);
  }
}

// Every month of the range: the weekday of every day is that of its date by
// an independent day number, and the grid needs 4 to 6 rows.
TEST(MonthDays, EveryDayStandsUnderItsWeekday) {
  for (int year = firstYear; year <= lastYear; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const MonthDays julian = monthDays(J, year, month);
      ASSERT_EQ(julian.count, julianMonthLength(year, month));
      ASSERT_GE(julian.weeks, 4);
      ASSERT_LE(julian.weeks, 6);
      for (const MonthDay& day : julian) {
        ASSERT_EQ(day.weekday,
                  weekdayOfJdn(julianCalendarJdn(year, month, day.day)))
            << day.day << "-" << month << "-" << year;
      }
      if (year < 1582 || (year == 1582 && month < 11)) {
        continue;
      }
      const MonthDays gregorian = monthDays(G, year, month);
      ASSERT_EQ(gregorian.count, gregorianMonthLength(year, month));
      for (const MonthDay& day : gregorian) {
        ASSERT_EQ(day.weekday,
                  weekdayOfJdn(gregorianCalendarJdn(year, month, day.day)))
            << day.day << "-" << month << "-" << year;
      }
      expectWeeksRunOn(gregorian);
    }
  }
}

// October 1582 starts on the Monday of the Julian 1 October in both grids;
// 15 October, a Friday, follows 4 October, a Thursday.
TEST(MonthDays, October1582KeepsItsWeekdaysAcrossTheGap) {
  const MonthDays days = monthDays(G, 1582, 10);
  EXPECT_EQ(days.days[0].weekday, 2);
  EXPECT_EQ(days.days[3].day, 4);
  EXPECT_EQ(days.days[3].weekday, 5);
  EXPECT_EQ(days.days[4].day, 15);
  EXPECT_EQ(days.days[4].weekday, 6);
  EXPECT_EQ(days.weeks, 4);
  expectWeeksRunOn(days);
}

struct LivedCase {
  const CalendarSwitch* change;
  int year;
  int month;
  std::vector<int> numbers;
  Weekday weekdayOf1st;
};

// The months at and around each change, as they were lived.
TEST(LivedMonthDays, AtAndAroundEachChange) {
  const LivedCase cases[] = {
      {&switchOf1582, 1582, 9, run({}, 1, 30), 7},
      {&switchOf1582, 1582, 10, run(run({}, 1, 4), 15, 31), 2},
      {&switchOf1582, 1582, 11, run({}, 1, 30), 2},
      {&switchOf1582, 1923, 2, run({}, 1, 28), 5},
      {&switchOfGreece, 1923, 1, run({}, 1, 31), 1},
      {&switchOfGreece, 1923, 2, run({}, 1, 15), 4},
      {&switchOfGreece, 1923, 3, run({}, 1, 31), 5},
      {&switchOfGreece, 1582, 10, run({}, 1, 31), 2},
      {&switchOfGreece, 1924, 3, run({}, 1, 31), 7},
      {&switchOfChurch, 1923, 2, run({}, 1, 28), 4},
      {&switchOfChurch, 1924, 2, run({}, 1, 29), 5},
      {&switchOfChurch, 1924, 3, run(run({}, 1, 9), 23, 31), 6},
      {&switchOfChurch, 1924, 4, run({}, 1, 30), 3},
  };
  for (const LivedCase& c : cases) {
    const MonthDays days = livedMonthDays(*c.change, c.year, c.month);
    EXPECT_EQ(numbersOf(days), c.numbers) << c.month << "-" << c.year;
    EXPECT_EQ(days.days[0].weekday, c.weekdayOf1st) << c.month << "-" << c.year;
    expectWeeksRunOn(days);
  }
}

// A lived day stands under the weekday of the day it was: the Julian date up
// to the change, the Gregorian one after it.
TEST(LivedMonthDays, EveryDayOfTheChangeMonthsIsTheDayItWas) {
  for (const CalendarSwitch* change :
       {&switchOf1582, &switchOfGreece, &switchOfChurch}) {
    const CalendarDate last = change->lastJulianDate;
    for (int month = 1; month <= 12; ++month) {
      for (const MonthDay& day : livedMonthDays(*change, last.year, month)) {
        const CalendarDate date{last.year, month, day.day};
        const long jdn = date <= last
                             ? julianCalendarJdn(last.year, month, day.day)
                             : gregorianCalendarJdn(last.year, month, day.day);
        ASSERT_EQ(day.weekday, weekdayOfJdn(jdn))
            << day.day << "-" << month << "-" << last.year;
      }
    }
  }
}

}  // namespace
}  // namespace diarkes
