// Easter Sunday by the two computuses: the Julian one, which the Orthodox
// churches keep, and the Gregorian one of the West. Each finds the paschal
// full moon of the year from its place in the 19-year lunar cycle, then the
// Sunday after it by the calendar's own weekday.
#pragma once

#include "calendar/date_conversion.hpp"
#include "calendar/day_count.hpp"

namespace diarkes {

// The first year of the Gregorian computus: the first Easter after the
// reform of October 1582.
inline constexpr int firstGregorianEasterYear = 1583;

namespace easterdetail {

// A day of March [1, 62], counting on into April, as a date of that year.
constexpr CalendarDate dayOfMarch(int year, int day) {
  return day <= 31 ? CalendarDate{year, 3, day}
                   : CalendarDate{year, 4, day - 31};
}

// Day of March of the first Sunday strictly after a full moon on day of
// March fullMoon, given the DayCount of that full moon.
constexpr int sundayAfter(int fullMoon, DayCount fullMoonCount) {
  return fullMoon + 8 - weekdayOf(fullMoonCount);  // weekday 1 is Sunday
}

}  // namespace easterdetail

// Orthodox Easter Sunday of a year [1, 2599] as a Julian date: the paschal
// full moon falls 11 days earlier each year of the lunar cycle (19 more,
// modulo 30), from 5 April in the cycle's first year. Result 22 March to
// 25 April.
constexpr CalendarDate orthodoxEaster(int year) {
  const int fullMoon = 21 + (19 * (year % 19) + 15) % 30;  // [21, 50]
  const DayCount fullMoonCount = julianDayCount(year, 3, 1) + fullMoon - 1;
  return easterdetail::dayOfMarch(
      year, easterdetail::sundayAfter(fullMoon, fullMoonCount));
}

// Western Easter Sunday of a year [1583, 2599] as a Gregorian date: the
// epact of the lunar cycle, corrected for the centuries that drop a leap
// day (solar) and for the drift of the 19-year cycle (lunar), gives the
// paschal full moon. Result 22 March to 25 April.
constexpr CalendarDate westernEaster(int year) {
  const int golden = year % 19 + 1;                                 // [1, 19]
  const int century = year / 100 + 1;                               // [16, 26]
  const int solar = 3 * century / 4 - 12;                           // [0, 7]
  const int lunar = (8 * century + 5) / 25 - 5;                     // [0, 3]
  int epact = ((11 * golden + 20 + lunar - solar) % 30 + 30) % 30;  // [0, 29]
  // Epact 24 would put the full moon on 19 April, beyond the latest full
  // moon of the tables, and 25 late in the cycle on 18 April, which another
  // year of the cycle already has; both move a day earlier.
  if ((epact == 25 && golden > 11) || epact == 24) {
    ++epact;
  }
  int fullMoon = 44 - epact;  // day of March
  if (fullMoon < 21) {
    fullMoon += 30;  // [21, 50]
  }
  const DayCount fullMoonCount = gregorianDayCount({year, 3, 1}) + fullMoon - 1;
  return easterdetail::dayOfMarch(
      year, easterdetail::sundayAfter(fullMoon, fullMoonCount));
}

}  // namespace diarkes
