#include "calendar/calendar_rules.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/day_count.hpp"

namespace diarkes {
namespace {

TEST(LeapYears, BothRules) {
  struct Case {
    int year;
    bool julian, gregorian;
  } const cases[] = {
      {1, false, false},    {4, true, true},      {100, true, false},
      {400, true, true},    {1582, false, false}, {1600, true, true},
      {1700, true, false},  {1800, true, false},  {1900, true, false},
      {1924, true, true},   {1999, false, false}, {2000, true, true},
      {2100, true, false},  {2200, true, false},  {2300, true, false},
      {2400, true, true},   {2500, true, false},  {2596, true, true},
      {2599, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isJulianLeapYear(c.year), c.julian) << c.year;
    EXPECT_EQ(isGregorianLeapYear(c.year), c.gregorian) << c.year;
  }
}

TEST(MonthLength, BothCalendars) {
  struct Case {
    int year, month, julian, gregorian;
  } const cases[] = {
      {4, 2, 29, 29},    {5, 2, 28, 28},    {1582, 10, 31, 31},
      {1600, 2, 29, 29}, {1900, 2, 29, 28}, {2000, 2, 29, 29},
      {2100, 2, 29, 28}, {2023, 4, 30, 30}, {2023, 12, 31, 31},
      {1700, 1, 31, 31}, {1700, 3, 31, 31}, {2599, 2, 28, 28},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(julianMonthLength(c.year, c.month), c.julian)
        << c.month << "-" << c.year;
    EXPECT_EQ(gregorianMonthLength(c.year, c.month), c.gregorian)
        << c.month << "-" << c.year;
  }
}

TEST(NextGregorianDay, OnlyTheFourthOfOctober1582Jumps) {
  struct Case {
    int year, month, day, next;
  } const cases[] = {
      {1582, 10, 4, 15}, {1582, 10, 3, 4}, {1582, 10, 15, 16}, {1583, 10, 4, 5},
      {1582, 11, 4, 5},  {1582, 9, 4, 5},  {1582, 10, 31, 32},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nextGregorianDay(c.year, c.month, c.day), c.next)
        << c.day << "-" << c.month << "-" << c.year;
  }
}

// The day numbers a Gregorian grid prints: from 1, advancing with the gap,
// while the number is within the month.
std::vector<int> gregorianDayNumbers(int year, int month) {
  std::vector<int> days;
  for (int day = 1; day <= gregorianMonthLength(year, month);
       day = nextGregorianDay(year, month, day)) {
    days.push_back(day);
  }
  return days;
}

TEST(NextGregorianDay, October1582HoldsTwentyOneDays) {
  std::vector<int> expected = {1, 2, 3, 4};
  for (int day = 15; day <= 31; ++day) {
    expected.push_back(day);
  }
  EXPECT_EQ(gregorianDayNumbers(1582, 10), expected);
  EXPECT_EQ(gregorianDayNumbers(1582, 10).size(), 21u);
  EXPECT_EQ(gregorianDayNumbers(1583, 10).size(), 31u);
  EXPECT_EQ(gregorianDayNumbers(1582, 11).size(), 30u);
}

TEST(IsBeforeReform, TrueUpToSeptember1582) {
  struct Case {
    DayCount julianCount;
    bool before;
  } const cases[] = {
      {0, true},       {577703, true},  // 1 September 1582
      {577726, true},                   // 24 September 1582
      {577727, false},                  // 25 September 1582
      {577733, false},                  // 1 October 1582
      {577764, false},                  // 1 November 1582
      {949253, false},                  // 1 December 2599
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isBeforeReform(c.julianCount), c.before) << c.julianCount;
  }
}

TEST(GregorianDifference, WorkedCases) {
  struct Case {
    int year, month, difference;
  } const cases[] = {
      {1582, 10, 10}, {1700, 2, 10}, {1700, 3, 11},  {1700, 4, 11},
      {1800, 3, 12},  {2000, 2, 13}, {2100, 2, 13},  {2100, 3, 14},
      {2500, 2, 16},  {2500, 3, 17}, {2599, 12, 17},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gregorianDifference(c.year, c.month), c.difference)
        << c.month << "-" << c.year;
  }
}

// Every band of years, at its first and last year, for all twelve months:
// January and February keep the lower value in a dropped leap year, March
// on takes the higher one.
TEST(GregorianDifference, EveryBandForEveryMonth) {
  struct Case {
    int year, januaryFebruary, marchOn;
  } const cases[] = {
      {1582, 10, 10}, {1699, 10, 10}, {1700, 10, 11}, {1701, 11, 11},
      {1799, 11, 11}, {1800, 11, 12}, {1801, 12, 12}, {1899, 12, 12},
      {1900, 12, 13}, {1901, 13, 13}, {2000, 13, 13}, {2099, 13, 13},
      {2100, 13, 14}, {2101, 14, 14}, {2199, 14, 14}, {2200, 14, 15},
      {2201, 15, 15}, {2299, 15, 15}, {2300, 15, 16}, {2301, 16, 16},
      {2400, 16, 16}, {2499, 16, 16}, {2500, 16, 17}, {2501, 17, 17},
      {2599, 17, 17},
  };
  for (const Case& c : cases) {
    for (int month = 1; month <= 12; ++month) {
      EXPECT_EQ(gregorianDifference(c.year, month),
                month <= 2 ? c.januaryFebruary : c.marchOn)
          << month << "-" << c.year;
    }
  }
}

}  // namespace
}  // namespace diarkes
