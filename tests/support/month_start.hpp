// The calendar state at the 1st of a month, as the program computes it: the
// starting point of tests of the month grid and of the day count.
#pragma once

#include "screens/calendar_state.hpp"

namespace diarkes::testing {

// Year [1, 2599], month [1, 12].
constexpr CalendarState monthStart(int year, int month) {
  CalendarState state;
  state.year = year;
  state.month = month;
  state.dayOfMonth = 1;
  computeMonthStart(state);
  return state;
}

}  // namespace diarkes::testing
