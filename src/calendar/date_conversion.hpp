// A date of either calendar to its DayCount and back, for converting a date
// from one calendar into the other through the day both name.
#pragma once

#include "calendar/calendar_rules.hpp"
#include "calendar/day_count.hpp"

namespace diarkes {

struct CalendarDate {
  int year = 1;   // [1, 2600]
  int month = 1;  // [1, 12]
  int day = 1;    // [1, 31]

  friend constexpr bool operator==(const CalendarDate&,
                                   const CalendarDate&) = default;
  friend constexpr auto operator<=>(const CalendarDate&,
                                    const CalendarDate&) = default;
};

// The first and last dates a conversion takes: every Julian date of years
// [1, 2599], and the Gregorian ones from the first day of the reform.
inline constexpr CalendarDate firstJulianDate{1, 1, 1};
inline constexpr CalendarDate lastSupportedDate{2599, 12, 31};
inline constexpr CalendarDate firstGregorianDate{1582, 10, 15};
// The days that the reform removed from the Gregorian calendar.
inline constexpr CalendarDate firstGapDate{1582, 10, 5};
inline constexpr CalendarDate lastGapDate{1582, 10, 14};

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
// 1st of a month from November 1582 on it equals gregorianCount of the
// Julian count of that 1st.
constexpr DayCount gregorianDayCount(CalendarDate date) {
  return julianDayCount(date.year, date.month, date.day) -
         gregorianDifference(date.year, date.month);
}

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

// The Gregorian date of a DayCount [577737, 949283], from 15 October 1582
// on: the Gregorian label is the Julian label of a day 10 to 17 days later,
// the one whose month has exactly that difference and which the Gregorian
// calendar has.
constexpr CalendarDate gregorianDateOf(DayCount count) {
  for (int shift = 10; shift <= 17; ++shift) {
    const CalendarDate label = julianDateOf(count + shift);
    if (isGregorianDate(label) &&
        gregorianDifference(label.year, label.month) == shift) {
      return label;
    }
  }
  return {};  // not reached for a count of the range
}

static_assert(gregorianDayCount(firstGregorianDate) ==
                  julianDayCount(1582, 10, 5),
              "15 October 1582 (Gregorian) is 5 October 1582 (Julian)");
static_assert(julianDateOf(0) == firstJulianDate);
static_assert(julianDateOf(949283) == lastSupportedDate);

}  // namespace diarkes
