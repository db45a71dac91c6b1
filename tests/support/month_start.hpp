// The 1st of a month as the calendar's day count gives it: the starting
// point of tests of the day count over whole months.
#pragma once

#include "calendar/day_count.hpp"

namespace diarkes::testing {

struct MonthStart {
  DayCount julianCount = 0;
  GregorianGridCount gregorianCountOf1st = 0;
  Weekday julianWeekday = 7;
  Weekday gregorianWeekday = 7;
};

// Year [1, 2599], month [1, 12].
constexpr MonthStart monthStart(int year, int month) {
  MonthStart start;
  start.julianCount = julianDayCount(year, month, 1);
  start.gregorianCountOf1st = gregorianGridCount(start.julianCount);
  start.julianWeekday = weekdayOf(start.julianCount);
  start.gregorianWeekday = weekdayOf(start.gregorianCountOf1st);
  return start;
}

}  // namespace diarkes::testing
