#include "calendar/day_count.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "support/month_start.hpp"

namespace diarkes {
namespace {

using diarkes::testing::monthStart;
using diarkes::testing::MonthStart;

// The anchors, checked where the compiler evaluates them.
static_assert(julianDayCount(1, 1, 1) == 0);
static_assert(weekdayOf(0) == 7, "1 January 0001 (Julian) is a Saturday");
static_assert(julianDayCount(2599, 12, 31) == 949283);
static_assert(monthStart(1924, 3).julianWeekday == 6,
              "1 March 1924 is a Friday in the Julian calendar");
static_assert(monthStart(1924, 3).gregorianWeekday == 7,
              "and a Saturday in the Gregorian one");
static_assert(gregorianGridCount(julianDayCount(1582, 10, 15)) ==
                  julianDayCount(1582, 10, 5),
              "Julian 5 October 1582 is Gregorian 15 October");

constexpr int Sun = 1, Mon = 2, Tue = 3, Wed = 4, Thu = 5, Fri = 6, Sat = 7;

struct MonthStartCase {
  int year;
  int month;
  DayCount julianCount;
  GregorianGridCount gregorianCountOf1st;
  Weekday julianWeekday;
  Weekday gregorianWeekday;
};

constexpr MonthStartCase workedMonths[] = {
    {1, 1, 0, 0, Sat, Sat},
    {1, 2, 31, 31, Tue, Tue},
    {4, 2, 1126, 1126, Fri, Fri},
    {4, 3, 1155, 1155, Sat, Sat},
    {1582, 9, 577703, 577703, Sat, Sat},
    {1582, 10, 577733, 577733, Mon, Mon},
    {1582, 11, 577764, 577754, Thu, Mon},
    {1700, 2, 620590, 620580, Thu, Mon},
    {1700, 3, 620619, 620608, Fri, Mon},
    {1924, 3, 702435, 702422, Fri, Sat},
    {2000, 1, 730134, 730121, Fri, Sat},
    {2500, 3, 912819, 912802, Thu, Mon},
    {2599, 12, 949253, 949236, Wed, Sun},
};

class WorkedMonthStart : public ::testing::TestWithParam<MonthStartCase> {};

TEST_P(WorkedMonthStart, DayCountsAndWeekdaysOfThe1st) {
  const MonthStartCase& c = GetParam();
  const MonthStart start = monthStart(c.year, c.month);
  EXPECT_EQ(start.julianCount, c.julianCount);
  EXPECT_EQ(start.gregorianCountOf1st, c.gregorianCountOf1st);
  EXPECT_EQ(start.julianWeekday, c.julianWeekday);
  EXPECT_EQ(start.gregorianWeekday, c.gregorianWeekday);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WorkedMonthStart, ::testing::ValuesIn(workedMonths),
    [](const ::testing::TestParamInfo<MonthStartCase>& info) {
      // Appended piece by piece: GCC 12 warns falsely on "literal" + string.
      std::string name = std::to_string(info.param.month);
      name.append("_").append(std::to_string(info.param.year));
      return name;
    });

TEST(JulianDayCount, CountsDaysWithinAMonthAndTheLeapDay) {
  struct Case {
    int year, month, day;
    DayCount count;
  } const cases[] = {
      {1, 1, 31, 30},         {1, 12, 31, 364},      {2, 1, 1, 365},
      {4, 2, 28, 1153},       {4, 2, 29, 1154},      {4, 12, 31, 1460},
      {5, 1, 1, 1461},        {1582, 10, 4, 577736}, {1582, 10, 5, 577737},
      {1582, 10, 14, 577746}, {1700, 2, 29, 620618}, {2599, 12, 31, 949283},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(julianDayCount(c.year, c.month, c.day), c.count)
        << c.day << "-" << c.month << "-" << c.year;
  }
}

TEST(GregorianGridCount, EqualToAThresholdIsNotReduced) {
  struct Case {
    DayCount count;
    GregorianGridCount expected;
  } const cases[] = {
      {0, 0},
      {577746, 577746},  // 14 October 1582 itself: no shift yet
      {577747, 577737},  // the day after: 10 days
      {620618, 620608},  // 29 February 1700: still 10
      {620619, 620608},  // 1 March 1700: 11
      {912818, 912802},  // 29 February 2500: still 16
      {912819, 912802},  // 1 March 2500: 17
      {949283, 949266},  // last day of the range
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gregorianGridCount(c.count), c.expected) << "count " << c.count;
  }
}

// Stepping one day rises the result by 1, except across the reform (where
// it falls by 9) and across each dropped 29 February (where it stands
// still). Any test on the partly reduced result, or any >= in place of >,
// moves a step off its threshold.
TEST(GregorianGridCount, StepsOnlyRightAfterTheEightThresholds) {
  const std::array<DayCount, 8> thresholds = {577746, 620618, 657143, 693668,
                                              766718, 803243, 839768, 912818};
  int stepsSeen = 0;
  for (DayCount count = 0; count < 949283; ++count) {
    const int step = gregorianGridCount(count + 1) - gregorianGridCount(count);
    int expected = 1;
    if (count == thresholds[0]) {
      expected = -9;
    } else if (std::find(thresholds.begin() + 1, thresholds.end(), count) !=
               thresholds.end()) {
      expected = 0;
    }
    if (expected != 1) {
      ++stepsSeen;
    }
    ASSERT_EQ(step, expected) << "from count " << count;
  }
  EXPECT_EQ(stepsSeen, 8);
}

TEST(WeekdayOf, MultiplesOfSevenAreSaturdayNeverZero) {
  for (const DayCount count : {0, 7, 14, 577703, 577745, 702429, 949277}) {
    ASSERT_EQ(count % 7, 0) << "case " << count << " is not a multiple of 7";
    EXPECT_EQ(weekdayOf(count), Sat) << "count " << count;
  }
}

TEST(WeekdayOf, RemaindersOneToSixAreSundayToFriday) {
  for (int remainder = 1; remainder <= 6; ++remainder) {
    EXPECT_EQ(weekdayOf(remainder), remainder);
    EXPECT_EQ(weekdayOf(949236 - 1 + remainder), remainder);  // 949236: Sunday
  }
}

// The shift of each 1st of month, at both sides of every step and in the
// century years that keep their leap day.
TEST(MonthStartShift, ShiftStepsFromMarchOfTheDroppedLeapYears) {
  struct Case {
    int year, month, shift;
  } const cases[] = {
      {1, 1, 0},      {1582, 10, 0}, {1582, 11, 10}, {1582, 12, 10},
      {1600, 2, 10},  {1600, 3, 10}, {1700, 2, 10},  {1700, 3, 11},
      {1800, 2, 11},  {1800, 3, 12}, {1900, 2, 12},  {1900, 3, 13},
      {2000, 2, 13},  {2000, 3, 13}, {2100, 2, 13},  {2100, 3, 14},
      {2200, 2, 14},  {2200, 3, 15}, {2300, 2, 15},  {2300, 3, 16},
      {2400, 2, 16},  {2400, 3, 16}, {2500, 2, 16},  {2500, 3, 17},
      {2599, 12, 17},
  };
  for (const Case& c : cases) {
    const MonthStart state = monthStart(c.year, c.month);
    EXPECT_EQ(state.julianCount - state.gregorianCountOf1st, c.shift)
        << c.month << "-" << c.year;
  }
}

}  // namespace
}  // namespace diarkes
