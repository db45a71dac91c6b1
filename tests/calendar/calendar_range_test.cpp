// The arithmetic over the whole range, every month and every day, against
// computations that share nothing with it.
#include <gtest/gtest.h>

#include "calendar/calendar_rules.hpp"
#include "calendar/day_count.hpp"
#include "support/calendar_oracle.hpp"
#include "support/month_start.hpp"

namespace diarkes {
namespace {

using namespace diarkes::testing;

TEST(WholeRange, JulianWeekdayAndLengthOfEveryMonth) {
  int monthsChecked = 0;
  DayCount previousCount = -1;
  int previousLength = 0;
  for (int year = 1; year <= 2599; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const MonthStart state = monthStart(year, month);
      ASSERT_EQ(state.julianWeekday, oracleJulianWeekdayOf1st(year, month))
          << month << "-" << year;
      const int length = julianMonthLength(year, month);
      ASSERT_EQ(length, oracleJulianMonthLength(year, month))
          << month << "-" << year;
      // The 1st of each month lies the previous month's length after the
      // previous 1st, starting from 0.
      ASSERT_EQ(state.julianCount,
                previousCount < 0 ? 0 : previousCount + previousLength)
          << month << "-" << year;
      previousCount = state.julianCount;
      previousLength = length;
      ++monthsChecked;
    }
  }
  EXPECT_EQ(monthsChecked, 2599 * 12);
  EXPECT_EQ(previousCount, 949253);
}

TEST(WholeRange, GregorianWeekdayLengthAndDifferenceFromNovember1582) {
  int monthsChecked = 0;
  for (int year = 1582; year <= 2599; ++year) {
    for (int month = year == 1582 ? 11 : 1; month <= 12; ++month) {
      const MonthStart state = monthStart(year, month);
      ASSERT_EQ(state.gregorianWeekday,
                oracleGregorianWeekdayOf1st(year, month))
          << month << "-" << year;
      ASSERT_EQ(gregorianMonthLength(year, month),
                oracleGregorianMonthLength(year, month))
          << month << "-" << year;
      const int difference = gregorianDifference(year, month);
      ASSERT_EQ(difference, oracleDifferenceOn1st(year, month))
          << month << "-" << year;
      ASSERT_EQ(state.julianCount - state.gregorianCountOf1st, difference)
          << month << "-" << year;
      ++monthsChecked;
    }
  }
  EXPECT_EQ(monthsChecked, 2 + 1017 * 12);
}

// The leap rule also holds for the proleptic years before the reform.
TEST(WholeRange, GregorianLengthOfEveryMonthFromYearOne) {
  for (int year = 1; year <= 2599; ++year) {
    for (int month = 1; month <= 12; ++month) {
      ASSERT_EQ(gregorianMonthLength(year, month),
                oracleGregorianMonthLength(year, month))
          << month << "-" << year;
    }
  }
}

// October 1582 starts before the gap: no shift, the same Monday in both
// calendars, but the difference it states is already the true one, 10.
TEST(WholeRange, October1582) {
  const MonthStart state = monthStart(1582, 10);
  EXPECT_EQ(state.gregorianCountOf1st, state.julianCount);
  EXPECT_EQ(state.julianWeekday, 2);
  EXPECT_EQ(state.gregorianWeekday, 2);
  EXPECT_EQ(oracleJulianWeekdayOf1st(1582, 10), 2);
  EXPECT_EQ(gregorianDifference(1582, 10), oracleDifferenceOn1st(1582, 10));
  // Julian 5 October, the first removed date, is Gregorian 15 October, two
  // weeks after the proleptic Gregorian 1 October: a Friday.
  EXPECT_EQ(weekdayOf(julianDayCount(1582, 10, 5)),
            oracleGregorianWeekdayOf1st(1582, 10));
  EXPECT_EQ(weekdayOf(julianDayCount(1582, 10, 5)), 6);
}

TEST(WholeRange, EveryDayCountsOneMore) {
  int daysChecked = 0;
  DayCount expected = 0;
  Weekday expectedWeekday = 7;  // 1 January 0001
  for (int year = 1; year <= 2599; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const int length = julianMonthLength(year, month);
      for (int day = 1; day <= length; ++day) {
        const DayCount count = julianDayCount(year, month, day);
        ASSERT_EQ(count, expected) << day << "-" << month << "-" << year;
        ASSERT_EQ(weekdayOf(count), expectedWeekday)
            << day << "-" << month << "-" << year;
        ++expected;
        expectedWeekday = expectedWeekday % 7 + 1;
        ++daysChecked;
      }
    }
  }
  EXPECT_EQ(daysChecked, 949284);
  EXPECT_EQ(expected - 1, 949283);
}

}  // namespace
}  // namespace diarkes
