// The rules of the two calendars: the supported years, the month lengths,
// the leap rule of each calendar, the gap of October 1582 and the
// Julian-Gregorian difference.
#pragma once

#include <array>
#include <compare>

namespace diarkes {

// The years the calendar covers.
inline constexpr int firstYear = 1;
inline constexpr int lastYear = 2599;

// A date of either calendar, as written.
struct CalendarDate {
  int year = 1;   // [1, 2600]
  int month = 1;  // [1, 12]
  int day = 1;    // [1, 31]

  friend constexpr bool operator==(const CalendarDate&,
                                   const CalendarDate&) = default;
  friend constexpr auto operator<=>(const CalendarDate&,
                                    const CalendarDate&) = default;
};

// The days that the reform removed from the Gregorian calendar, and the day
// that followed 4 October 1582 there.
inline constexpr CalendarDate firstGapDate{1582, 10, 5};
inline constexpr CalendarDate lastGapDate{1582, 10, 14};
inline constexpr CalendarDate firstGregorianDate{1582, 10, 15};

// Days in each month of a common year, January first.
inline constexpr std::array<int, 12> commonMonthLengths = {
    31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Year [1, 2599]: every fourth year is a leap year.
constexpr bool isJulianLeapYear(int year) { return year % 4 == 0; }

// Year [1, 2599]: every fourth year, except centuries not divisible by 400.
constexpr bool isGregorianLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) ||
         (year % 4 == 0 && year % 400 == 0);
}

// Days [28, 31] of a month [1, 12] in the Julian calendar.
constexpr int julianMonthLength(int year, int month) {
  return commonMonthLengths[month - 1] +
         (month == 2 && isJulianLeapYear(year) ? 1 : 0);
}

// Number [28, 31] of the last day of a month in the Gregorian calendar; 31
// for October 1582 although it holds only 21 days.
constexpr int gregorianMonthLength(int year, int month) {
  return commonMonthLengths[month - 1] +
         (month == 2 && isGregorianLeapYear(year) ? 1 : 0);
}

// The Gregorian day after a day [1, 31]: day + 1, except that 15 October
// 1582 follows 4 October 1582.
constexpr int nextGregorianDay(int year, int month, int day) {
  const bool beforeGap = year == firstGapDate.year &&
                         month == firstGapDate.month &&
                         day + 1 == firstGapDate.day;
  return beforeGap ? firstGregorianDate.day : day + 1;
}

// Days a Gregorian date runs ahead of the Julian date with the same label
// in that month: the 29 Februaries of the centuries not divisible by 400
// that are past (the Julian rule has them, the Gregorian does not), less the
// 2 by which the Gregorian labels stood behind in year 1. [10, 17] from
// October 1582 on; -2 in January 0001.
constexpr int gregorianDifference(int year, int month) {
  const int februariesPast = month > 2 ? year : year - 1;  // [0, 2599]
  return februariesPast / 100 - februariesPast / 400 - 2;
}

static_assert(gregorianDifference(1582, 10) == 10 &&
              gregorianDifference(1700, 2) == 10 &&
              gregorianDifference(1700, 3) == 11 &&
              gregorianDifference(2000, 3) == 13 &&
              gregorianDifference(2500, 3) == 17 &&
              gregorianDifference(lastYear, 12) == 17);

}  // namespace diarkes
