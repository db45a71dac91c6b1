// The one record of program state: the month shown and what is derived from
// its 1st.
#pragma once

#include "calendar/day_count.hpp"

namespace diarkes {

struct CalendarState {
  int month = 1;       // [1, 12] whenever a month is shown
  int year = 1;        // [1, 2599] whenever a month is shown
  int dayOfMonth = 1;  // always 1 once an entry has begun
  DayCount julianCount = 0;
  GregorianGridCount gregorianCountOf1st = 0;
  Weekday julianWeekday = 7;
  Weekday gregorianWeekday = 7;
};

// Fills the four derived fields of the state for its year, month and day.
constexpr void computeMonthStart(CalendarState& state) {
  state.julianCount = julianDayCount(state.year, state.month, state.dayOfMonth);
  state.gregorianCountOf1st = gregorianGridCount(state.julianCount);
  state.julianWeekday = weekdayOf(state.julianCount);
  state.gregorianWeekday = weekdayOf(state.gregorianCountOf1st);
}

}  // namespace diarkes
