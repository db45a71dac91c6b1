#include "calendar/date_conversion.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include "support/calendar_oracle.hpp"

namespace diarkes {

// Dates read as YYYY-MM-DD in failure messages.
void PrintTo(const CalendarDate& date, std::ostream* out) {
  *out << date.year << "-" << date.month << "-" << date.day;
}

namespace {

using testing::oracledetail::gregorianCalendarJdn;
using testing::oracledetail::julianCalendarJdn;

// The Julian day number of 1 January 0001 (Julian), DayCount 0.
const long jdnOfDayCountZero = julianCalendarJdn(1, 1, 1);

TEST(DateConversionTest, JulianFirstOfEveryMonthAgainstTheOracle) {
  for (int year = 1; year <= 2599; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const DayCount count = julianDayCount(year, month, 1);
      ASSERT_EQ(count, julianCalendarJdn(year, month, 1) - jdnOfDayCountZero)
          << year << "-" << month;
      ASSERT_EQ(julianDateOf(count), (CalendarDate{year, month, 1}))
          << year << "-" << month;
      if (count >= julianDayCount(1582, 10, 5)) {
        const CalendarDate gregorian = gregorianDateOf(count);
        ASSERT_TRUE(isGregorianDate(gregorian)) << year << "-" << month;
        ASSERT_EQ(gregorianCalendarJdn(gregorian.year, gregorian.month,
                                       gregorian.day),
                  julianCalendarJdn(year, month, 1))
            << year << "-" << month;
      }
    }
  }
}

TEST(DateConversionTest, GregorianFirstOfEveryMonthAgainstTheOracle) {
  for (int year = 1582; year <= 2599; ++year) {
    for (int month = year == 1582 ? 11 : 1; month <= 12; ++month) {
      const CalendarDate first{year, month, 1};
      const DayCount count = gregorianDayCount(first);
      ASSERT_EQ(count, gregorianCalendarJdn(year, month, 1) - jdnOfDayCountZero)
          << year << "-" << month;
      // The same day as the program's own shift finds it for the view.
      ASSERT_EQ(count, gregorianGridCount(julianDayCount(year, month, 1)))
          << year << "-" << month;
      ASSERT_EQ(gregorianDateOf(count), first) << year << "-" << month;
      const CalendarDate julian = julianDateOf(count);
      ASSERT_EQ(julianCalendarJdn(julian.year, julian.month, julian.day),
                gregorianCalendarJdn(year, month, 1))
          << year << "-" << month;
    }
  }
}

// Every day of the range: the dates step by one day in both calendars, and
// each date comes back from its count.
TEST(DateConversionTest, EveryDayRoundTrips) {
  CalendarDate previousJulian = julianDateOf(0);
  EXPECT_EQ(previousJulian, firstJulianDate);
  const DayCount last = julianDayCount(2599, 12, 31);
  for (DayCount count = 1; count <= last; ++count) {
    const CalendarDate julian = julianDateOf(count);
    ASSERT_TRUE(isJulianDate(julian)) << count;
    ASSERT_GT(julian, previousJulian) << count;
    ASSERT_EQ(julianDayCount(julian.year, julian.month, julian.day), count);
    previousJulian = julian;
  }
  CalendarDate previousGregorian{1582, 10, 14};
  for (DayCount count = julianDayCount(1582, 10, 5); count <= last; ++count) {
    const CalendarDate gregorian = gregorianDateOf(count);
    ASSERT_TRUE(isGregorianDate(gregorian)) << count;
    ASSERT_GT(gregorian, previousGregorian) << count;
    ASSERT_EQ(gregorianDayCount(gregorian), count);
    previousGregorian = gregorian;
  }
  EXPECT_EQ(previousGregorian, (CalendarDate{2600, 1, 17}));
}

struct Validity {
  CalendarDate date;
  bool julian;
  bool gregorian;
};

const Validity validities[] = {
    {{1, 1, 1}, true, false},      {{1582, 10, 4}, true, false},
    {{1582, 10, 5}, true, false},  {{1582, 10, 14}, true, false},
    {{1582, 10, 15}, true, true},  {{1900, 2, 29}, true, false},
    {{2000, 2, 29}, true, true},   {{2024, 2, 30}, false, false},
    {{2023, 2, 29}, false, false}, {{2023, 4, 31}, false, false},
    {{2023, 13, 1}, false, false}, {{2023, 0, 1}, false, false},
    {{2023, 1, 0}, false, false},  {{0, 1, 1}, false, false},
    {{2599, 12, 31}, true, true},
};

TEST(DateConversionTest, WhichDatesEachCalendarHas) {
  for (const Validity& v : validities) {
    EXPECT_EQ(isJulianDate(v.date), v.julian)
        << v.date.year << "-" << v.date.month << "-" << v.date.day;
    EXPECT_EQ(isGregorianDate(v.date), v.gregorian)
        << v.date.year << "-" << v.date.month << "-" << v.date.day;
  }
}

TEST(DateConversionTest, KnownPairs) {
  struct Pair {
    CalendarDate julian;
    CalendarDate gregorian;
  };
  const Pair pairs[] = {
      {{1582, 10, 5}, {1582, 10, 15}}, {{1700, 2, 18}, {1700, 2, 28}},
      {{1700, 2, 19}, {1700, 3, 1}},   {{1700, 2, 29}, {1700, 3, 11}},
      {{1923, 2, 15}, {1923, 2, 28}},  {{1923, 2, 16}, {1923, 3, 1}},
      {{1924, 3, 10}, {1924, 3, 23}},  {{2599, 12, 31}, {2600, 1, 17}},
  };
  for (const Pair& p : pairs) {
    const DayCount count =
        julianDayCount(p.julian.year, p.julian.month, p.julian.day);
    EXPECT_EQ(gregorianDateOf(count), p.gregorian) << count;
    EXPECT_EQ(julianDateOf(gregorianDayCount(p.gregorian)), p.julian) << count;
  }
}

}  // namespace
}  // namespace diarkes
