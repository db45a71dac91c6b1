// Day count and weekday of the 1st of a month, in the Julian calendar and,
// by the shift in force, in the Gregorian calendar.
#pragma once

#include <array>
#include <cstdint>

namespace diarkes {

// Days counted in the proleptic Julian calendar from 1 January 0001 (day 0).
using DayCount = std::int32_t;
// A DayCount less the Julian-Gregorian shift in force: the count of the day
// that bears the same date label in the Gregorian calendar.
using GregorianCount = std::int32_t;
// 1 = Sunday, 2 = Monday, ... 7 = Saturday.
using Weekday = int;

// The one record of program state: the month shown and what is derived
// from its 1st.
struct CalendarState {
  int month = 1;       // [1, 12] whenever a month is shown
  int year = 1;        // [1, 2599] whenever a month is shown
  int dayOfMonth = 1;  // always 1 once an entry has begun
  DayCount julianCount = 0;
  GregorianCount gregorianCountOf1st = 0;
  Weekday julianWeekday = 7;
  Weekday gregorianWeekday = 7;
};

// Days in each month of a common year, January first.
inline constexpr std::array<int, 12> commonMonthLengths = {
    31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Julian date (year [1, 2599], month [1, 12], day [1, 31]) to its DayCount
// [0, 949283]: 365 a year, a leap day every 4 years before, the months
// before, and this year's 29 February once it is past.
constexpr DayCount julianDayCount(int year, int month, int dayOfMonth) {
  DayCount count = 365 * (year - 1);  // [0, 948270]
  count += (year - 1) / 4;            // [0, 948919]
  for (int i = 1; i < month; ++i) {
    count += commonMonthLengths[i - 1];
    if (year % 4 == 0 && i == 2) {
      count += 1;
    }
  }
  return dayOfMonth + count - 1;  // [0, 949283]
}

// Shift thresholds: the DayCount of 14 October 1582, then of each 29
// February that only the Julian calendar has (1700 ... 2500). A count
// strictly greater than a threshold takes its part of the shift.
inline constexpr DayCount reformThreshold = 577746;
inline constexpr std::array<DayCount, 7> droppedLeapDayThresholds = {
    620618, 657143, 693668, 766718, 803243, 839768, 912818};

static_assert(reformThreshold == julianDayCount(1582, 10, 14));
static_assert(droppedLeapDayThresholds[0] == julianDayCount(1700, 2, 29));
static_assert(droppedLeapDayThresholds[1] == julianDayCount(1800, 2, 29));
static_assert(droppedLeapDayThresholds[2] == julianDayCount(1900, 2, 29));
static_assert(droppedLeapDayThresholds[3] == julianDayCount(2100, 2, 29));
static_assert(droppedLeapDayThresholds[4] == julianDayCount(2200, 2, 29));
static_assert(droppedLeapDayThresholds[5] == julianDayCount(2300, 2, 29));
static_assert(droppedLeapDayThresholds[6] == julianDayCount(2500, 2, 29));

// DayCount [0, 949283] to GregorianCount: less 10 after 14 October 1582 and
// one more after each dropped 29 February; every test is on the input.
constexpr GregorianCount gregorianCount(DayCount count) {
  GregorianCount result = count;
  if (count > reformThreshold) {
    result -= 10;
  }
  for (const DayCount threshold : droppedLeapDayThresholds) {
    if (count > threshold) {
      result -= 1;
    }
  }
  return result;
}

// Count (0 or more) to Weekday [1, 7]: day 0 is a Saturday, so a remainder
// of 0 is Saturday (7) and 1 is Sunday.
constexpr Weekday weekdayOf(DayCount count) {
  const int remainder = count % 7;  // [0, 6]
  return remainder == 0 ? 7 : remainder;
}

// Fills the four derived fields of the state for its year, month and day.
constexpr void computeMonthStart(CalendarState& state) {
  state.julianCount = julianDayCount(state.year, state.month, state.dayOfMonth);
  state.gregorianCountOf1st = gregorianCount(state.julianCount);
  state.julianWeekday = weekdayOf(state.julianCount);
  state.gregorianWeekday = weekdayOf(state.gregorianCountOf1st);
}

}  // namespace diarkes
