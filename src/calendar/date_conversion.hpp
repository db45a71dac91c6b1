// A date of either calendar to its DayCount and back, for converting a date
// from one calendar into the other through the day both name.
#pragma once

#include "calendar/calendar_rules.hpp"
#include "calendar/day_count.hpp"

namespace diarkes {

// The first and last dates a conversion takes: every Julian date of years
// [1, 2599], and the Gregorian ones from the first day of the reform.
inline constexpr CalendarDate firstJulianDate{firstYear, 1, 1};
inline constexpr CalendarDate lastSupportedDate{lastYear, 12, 31};

// True when the date exists in the Julian calendar (any year >= 1).
constexpr bool isJulianDate(CalendarDate date) {
  return date.year >= 1 && date.month >= 1 && date.month <= 12 &&
         date.day >= 1 && date.day <= julianMonthLength(date.year, date.month);
}

// True when the date exists in the Gregorian calendar: from 15 October 1582
// on, by the Gregorian leap rule.
constexpr bool isGregorianDate(CalendarDate date) {
  return date >= firstGregorianDate && date.month >= 1 && date.month <= 12 &&
         date.day >= 1 &&
         date.day <= gregorianMonthLength(date.year, date.month);
}

// DayCount of a Gregorian date (isGregorianDate, year up to 2600): the
// Julian count of the same label less the difference of its month. For the
// 1st of a month from November 1582 on it equals gregorianGridCount of the
// Julian count of that 1st.
constexpr DayCount gregorianDayCount(CalendarDate date) {
  return julianDayCount(date) - gregorianDifference(date.year, date.month);
}

// The count of the proleptic Gregorian 1 January 0001, where the Gregorian
// cycles begin.
inline constexpr DayCount gregorianEpoch = gregorianDayCount({1, 1, 1});
static_assert(gregorianEpoch == 2, "it is 3 January 0001 in the Julian count");

// The Gregorian date of a DayCount [577737, 949300], from 15 October 1582
// on: gregorianDayCount inverted by the Gregorian cycles, 400 years of
// 146097 days, 100 of 36524 (the fourth one a day longer), 4 of 1461 (the
// fourth one a day shorter at a century), then years and months.
constexpr CalendarDate gregorianDateOf(DayCount count) {
  int days = count - gregorianEpoch;
  const int cycles = days / 146097;  // [0, 6]
  days %= 146097;
  const int centuries = days / 36524 < 3 ? days / 36524 : 3;  // [0, 3]
  days -= 36524 * centuries;
  const int quads = days / 1461;  // [0, 24]
  days %= 1461;
  const int years = days / 365 < 3 ? days / 365 : 3;  // [0, 3]
  days -= 365 * years;                                // [0, 365]
  CalendarDate date{400 * cycles + 100 * centuries + 4 * quads + years + 1, 1,
                    1};
  while (days >= gregorianMonthLength(date.year, date.month)) {
    days -= gregorianMonthLength(date.year, date.month);
    ++date.month;
  }
  date.day = days + 1;
  return date;
}

static_assert(gregorianDayCount(firstGregorianDate) == firstGregorianDay,
              "15 October 1582 (Gregorian) is 5 October 1582 (Julian)");
static_assert(gregorianDateOf(firstGregorianDay) == firstGregorianDate);
static_assert(gregorianDateOf(lastDayCount) == CalendarDate{2600, 1, 17});
static_assert(julianDateOf(0) == firstJulianDate);
static_assert(julianDateOf(lastDayCount) == lastSupportedDate);

}  // namespace diarkes
