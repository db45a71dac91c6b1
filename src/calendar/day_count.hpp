// Days counted in the Julian calendar, their weekday and, by the shift in
// force, the count of the same date label in the Gregorian calendar.
#pragma once

#include <cstdint>

#include "calendar/calendar_rules.hpp"

namespace diarkes {

// Days counted in the proleptic Julian calendar from 1 January 0001 (day 0).
using DayCount = std::int32_t;
// A DayCount less the Julian-Gregorian shift in force: the count of the day
// that bears the same date label in the Gregorian calendar.
using GregorianGridCount = std::int32_t;
// 1 = Sunday, 2 = Monday, ... 7 = Saturday.
using Weekday = int;

// Julian date (year [1, 2600], month [1, 12], day [1, 31]) to its DayCount:
// 365 a year, a leap day every 4 years before, the months before, and this
// year's 29 February once it is past.
constexpr DayCount julianDayCount(int year, int month, int dayOfMonth) {
  DayCount count = 365 * (year - 1);  // [0, 948635]
  count += (year - 1) / 4;            // [0, 949284]
  for (int i = 1; i < month; ++i) {
    count += commonMonthLengths[i - 1];
    if (year % 4 == 0 && i == 2) {
      count += 1;
    }
  }
  return dayOfMonth + count - 1;
}

constexpr DayCount julianDayCount(CalendarDate date) {
  return julianDayCount(date.year, date.month, date.day);
}

// The first and the last day of the range.
inline constexpr DayCount lastDayCount = julianDayCount(lastYear, 12, 31);
static_assert(julianDayCount(firstYear, 1, 1) == 0 && lastDayCount == 949283);

// The first day the Gregorian calendar has, 15 October 1582: the day the
// Julian calendar calls 5 October.
inline constexpr DayCount firstGregorianDay = julianDayCount(firstGapDate);
static_assert(firstGregorianDay == 577737);

// The Julian date of a DayCount [0, 949300]: whole four-year cycles of 1461
// days, then the years of the cycle (the fourth one a leap year), then the
// months.
constexpr CalendarDate julianDateOf(DayCount count) {
  const int cycle = count / 1461;       // [0, 649]
  const int dayOfCycle = count % 1461;  // [0, 1460]
  const int yearOfCycle =
      dayOfCycle / 365 < 3 ? dayOfCycle / 365 : 3;  // [0, 3]
  CalendarDate date{4 * cycle + yearOfCycle + 1, 1, 1};
  int dayOfYear = dayOfCycle - 365 * yearOfCycle;  // [0, 365]
  while (dayOfYear >= julianMonthLength(date.year, date.month)) {
    dayOfYear -= julianMonthLength(date.year, date.month);
    ++date.month;
  }
  date.day = dayOfYear + 1;
  return date;
}

// For the count of a 1st of month: true for every month up to September
// 1582, which the Gregorian calendar had not reached.
constexpr bool isBeforeReform(DayCount julianCount) {
  return julianCount < firstGregorianDay - 10;
}

// DayCount [0, 949283] to GregorianGridCount: after 14 October 1582 the count
// less the difference of its Julian month, so that a 1st of month takes the
// larger shift of a century from its March on; no shift before.
constexpr GregorianGridCount gregorianGridCount(DayCount count) {
  if (count <= julianDayCount(lastGapDate)) {
    return count;
  }
  const CalendarDate julian = julianDateOf(count);
  return count - gregorianDifference(julian.year, julian.month);
}

// Count (0 or more) to Weekday [1, 7]: day 0 is a Saturday, so a remainder
// of 0 is Saturday (7) and 1 is Sunday.
constexpr Weekday weekdayOf(DayCount count) {
  const int remainder = count % 7;  // [0, 6]
  return remainder == 0 ? 7 : remainder;
}

}  // namespace diarkes
