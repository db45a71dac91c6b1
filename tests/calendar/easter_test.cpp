#include "calendar/easter.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include "calendar/date_conversion.hpp"
#include "support/calendar_oracle.hpp"

namespace diarkes {

// Dates read as YYYY-MM-DD in failure messages.
void PrintTo(const CalendarDate& date, std::ostream* out) {
  *out << date.year << "-" << date.month << "-" << date.day;
}

namespace {

// The oracle's two computuses, as a second computation.
CalendarDate meeusJulianEaster(int year) {
  const testing::OracleDate date = testing::oracleJulianEaster(year);
  return {date.year, date.month, date.day};
}

CalendarDate meeusGregorianEaster(int year) {
  const testing::OracleDate date = testing::oracleGregorianEaster(year);
  return {date.year, date.month, date.day};
}

TEST(EasterTest, OrthodoxAgreesWithMeeusForEveryYear) {
  for (int year = 1; year <= 2599; ++year) {
    ASSERT_EQ(orthodoxEaster(year), meeusJulianEaster(year)) << year;
  }
}

TEST(EasterTest, WesternAgreesWithMeeusForEveryGregorianYear) {
  for (int year = firstGregorianEasterYear; year <= 2599; ++year) {
    ASSERT_EQ(westernEaster(year), meeusGregorianEaster(year)) << year;
  }
}

TEST(EasterTest, EveryEasterIsASundayBetween22MarchAnd25April) {
  for (int year = 1; year <= 2599; ++year) {
    const CalendarDate julian = orthodoxEaster(year);
    ASSERT_EQ(weekdayOf(julianDayCount(julian.year, julian.month, julian.day)),
              1)
        << year;
    ASSERT_GE(julian, (CalendarDate{year, 3, 22})) << year;
    ASSERT_LE(julian, (CalendarDate{year, 4, 25})) << year;
  }
  for (int year = firstGregorianEasterYear; year <= 2599; ++year) {
    const CalendarDate gregorian = westernEaster(year);
    ASSERT_EQ(weekdayOf(gregorianDayCount(gregorian)), 1) << year;
    ASSERT_GE(gregorian, (CalendarDate{year, 3, 22})) << year;
    ASSERT_LE(gregorian, (CalendarDate{year, 4, 25})) << year;
  }
}

struct KnownEaster {
  int year;
  CalendarDate date;
};

// Orthodox Easter as published, in the Gregorian calendar.
const KnownEaster knownOrthodoxEasters[] = {
    {2000, {2000, 4, 30}}, {2010, {2010, 4, 4}},  {2011, {2011, 4, 24}},
    {2021, {2021, 5, 2}},  {2023, {2023, 4, 16}}, {2024, {2024, 5, 5}},
    {2025, {2025, 4, 20}}, {2027, {2027, 5, 2}},
};

// Western Easter as published, with the earliest and latest dates.
const KnownEaster knownWesternEasters[] = {
    {1818, {1818, 3, 22}}, {1943, {1943, 4, 25}}, {2000, {2000, 4, 23}},
    {2021, {2021, 4, 4}},  {2023, {2023, 4, 9}},  {2024, {2024, 3, 31}},
    {2027, {2027, 3, 28}}, {2038, {2038, 4, 25}}, {2285, {2285, 3, 22}},
};

TEST(EasterTest, KnownDates) {
  for (const KnownEaster& known : knownOrthodoxEasters) {
    const CalendarDate julian = orthodoxEaster(known.year);
    EXPECT_EQ(
        gregorianDateOf(julianDayCount(julian.year, julian.month, julian.day)),
        known.date)
        << known.year;
  }
  EXPECT_EQ(orthodoxEaster(2027), (CalendarDate{2027, 4, 19}));
  for (const KnownEaster& known : knownWesternEasters) {
    EXPECT_EQ(westernEaster(known.year), known.date) << known.year;
  }
}

}  // namespace
}  // namespace diarkes
