#include <gtest/gtest.h>

#include <vector>

#include "calendar/day_count.hpp"
#include "screens/month_grid.hpp"
#include "support/month_start.hpp"

namespace diarkes {
namespace {

using diarkes::testing::monthStart;

struct DaysCase {
  CalendarKind kind;
  int year;
  int month;
  int last;      // the last day number printed
  bool gap1582;  // 5 to 14 left out
};

std::vector<int> expectedDays(const DaysCase& c) {
  std::vector<int> days;
  for (int day = 1; day <= c.last; ++day) {
    if (!(c.gap1582 && day >= 5 && day <= 14)) {
      days.push_back(day);
    }
  }
  return days;
}

class MonthDaysOf : public ::testing::TestWithParam<DaysCase> {};

TEST_P(MonthDaysOf, RunFromOneToTheLastDayOfTheMonth) {
  const DaysCase& c = GetParam();
  const CalendarState state = monthStart(c.year, c.month);
  const MonthDays days = monthDays(c.kind, state);
  const std::vector<int> printed(days.numbers.begin(),
                                 days.numbers.begin() + days.count);
  EXPECT_EQ(printed, expectedDays(c));
  EXPECT_EQ(days.weekdayOf1st, c.kind == CalendarKind::Julian
                                   ? state.julianWeekday
                                   : state.gregorianWeekday);
}

constexpr auto J = CalendarKind::Julian;
constexpr auto G = CalendarKind::Gregorian;

INSTANTIATE_TEST_SUITE_P(
    Months, MonthDaysOf,
    ::testing::Values(
        // The gap is the Gregorian block's of October 1582 alone.
        DaysCase{G, 1582, 10, 31, true}, DaysCase{J, 1582, 10, 31, false},
        DaysCase{G, 1583, 10, 31, false}, DaysCase{G, 1582, 11, 30, false},
        // 29 February by each calendar's leap rule.
        DaysCase{J, 1900, 2, 29, false}, DaysCase{G, 1900, 2, 28, false},
        DaysCase{J, 1700, 2, 29, false}, DaysCase{G, 1700, 2, 28, false},
        DaysCase{J, 2500, 2, 29, false}, DaysCase{G, 2500, 2, 28, false},
        DaysCase{J, 1600, 2, 29, false}, DaysCase{G, 1600, 2, 29, false},
        DaysCase{J, 2000, 2, 29, false}, DaysCase{G, 2000, 2, 29, false},
        DaysCase{J, 2015, 2, 28, false}, DaysCase{G, 2015, 2, 28, false},
        DaysCase{J, 4, 2, 29, false}, DaysCase{J, 1, 2, 28, false},
        DaysCase{J, 1, 1, 31, false}, DaysCase{J, 1582, 9, 30, false},
        DaysCase{G, 2599, 12, 31, false}, DaysCase{J, 2599, 4, 30, false}));

TEST(CalendarKinds, ChooseTheirOwnParameters) {
  EXPECT_EQ(titleSuffix(CalendarKind::Julian).size(), 22U);
  EXPECT_EQ(titleSuffix(CalendarKind::Gregorian).size(), 24U);
  EXPECT_EQ(dayAfter(CalendarKind::Julian, 1582, 10, 4), 5);
  EXPECT_EQ(dayAfter(CalendarKind::Gregorian, 1582, 10, 4), 15);
  EXPECT_EQ(dayAfter(CalendarKind::Gregorian, 1582, 9, 4), 5);
  EXPECT_TRUE(hasLeapDay(CalendarKind::Julian, 1900));
  EXPECT_FALSE(hasLeapDay(CalendarKind::Gregorian, 1900));
}

}  // namespace
}  // namespace diarkes
