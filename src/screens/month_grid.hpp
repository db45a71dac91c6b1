// One calendar block of a month: title, weekday header, the week rows and a
// separator, in the Julian or the Gregorian calendar.
#pragma once

#include <array>
#include <string_view>

#include "calendar/day_count.hpp"
#include "console/console.hpp"
#include "text/cp737.hpp"

namespace diarkes {

enum class CalendarKind { Julian, Gregorian };

// The line under each block, and under the whole month view.
inline constexpr auto separatorLine = cp737(
    "------------------------------------------------------------------------"
    "------");

// The weekday names over the day numbers, Sunday first.
inline constexpr auto weekdayHeader = cp737("Κυ Δε Τρ Τε Πέ Πα Σά");

// The four things a kind chooses.
// The title after the month name and year: 22 cells (Julian) or 24.
std::string_view titleSuffix(CalendarKind kind);
// The weekday [1, 7] of the month's 1st, as computed into the state.
Weekday weekdayOfFirst(CalendarKind kind, const CalendarState& state);
// Whether the year [1, 2599] has a 29 February in this calendar.
bool hasLeapDay(CalendarKind kind, int year);
// The day number printed after day [1, 31] of the month.
int dayAfter(CalendarKind kind, int year, int month, int day);

// The day numbers a block prints, in order, and the weekday of the first.
struct MonthDays {
  Weekday weekdayOf1st = 1;
  std::array<int, 31> numbers{};
  int count = 0;  // [21, 31]
};

// The days of the state's month in this calendar: 1 up to the month's
// length, 29 February where the leap test admits it, the 1582 gap skipped.
MonthDays monthDays(CalendarKind kind, const CalendarState& state);

// Draws the block from the cursor (column 1 of its first row) downward; the
// cursor ends in column 1 of the row below the separator.
void drawMonthGrid(Console& console, CalendarKind kind,
                   const CalendarState& state);

}  // namespace diarkes
