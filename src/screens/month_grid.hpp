// One calendar block of a month: title, weekday header, the week rows and a
// separator, in the Julian or the Gregorian calendar.
#pragma once

#include <string_view>

#include "calendar/month_days.hpp"
#include "console/console.hpp"
#include "screens/calendar_state.hpp"

namespace diarkes {

// The title after the month name and year: 22 cells (Julian) or 24.
std::string_view titleSuffix(CalendarKind kind);

// The first of the two columns [29, 47] of a day number under its weekday
// [1, 7] in the header, which starts in column 29.
constexpr int dayColumn(Weekday weekday) { return 3 * weekday + 26; }

// Draws the block of the state's month from the cursor (column 1 of its
// first row) downward; the cursor ends in column 1 of the row below the
// separator.
void drawMonthGrid(Console& console, CalendarKind kind,
                   const CalendarState& state);

}  // namespace diarkes
