// The month view: the Julian block, then the Gregorian block with the
// difference line or the message that the reform had not yet happened, and
// the menu of the three keys.
#pragma once

#include "console/console.hpp"
#include "screens/calendar_state.hpp"

namespace diarkes {

// Clears the screen and draws the whole view of the state's month (month
// [1, 12], year [1, 2599]); the cursor ends in row 23,
// column 23, after the menu.
void drawMonthView(Console& console, const CalendarState& state);

}  // namespace diarkes
