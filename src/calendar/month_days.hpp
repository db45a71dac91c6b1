// The month as data: the day numbers of a month in either calendar, or as
// it was lived under a change of calendar, each with its week row and its
// weekday, for every grid to lay out.
//
//   for (const MonthDay& day : monthDays(CalendarKind::Gregorian, 1582, 10))
//     put(day.week, day.weekday, day.day);  // 1-4 Mon-Thu, 15 Fri, ...
#pragma once

#include <array>

#include "calendar/calendar_rules.hpp"
#include "calendar/date_conversion.hpp"
#include "calendar/day_count.hpp"

namespace diarkes {

enum class CalendarKind { Julian, Gregorian };

// One day of a month's grid.
struct MonthDay {
  int day = 1;          // [1, 31], the number the grid shows
  int week = 0;         // [0, 5], the row, weeks beginning on Sunday
  Weekday weekday = 1;  // [1, 7], the column
};

// The days of one month in the order they were lived.
struct MonthDays {
  std::array<MonthDay, 31> days{};
  int count = 0;  // [15, 31]
  int weeks = 0;  // [3, 6], the rows the grid needs

  constexpr const MonthDay* begin() const { return days.data(); }
  constexpr const MonthDay* end() const { return days.data() + count; }
  constexpr const MonthDay& last() const { return days[count - 1]; }
};

namespace monthdaysdetail {

constexpr void append(MonthDays& days, Weekday weekdayOf1st, int day) {
  const int place = weekdayOf1st - 1 + days.count;  // [0, 36]
  days.days[days.count++] = {day, place / 7, place % 7 + 1};
  days.weeks = place / 7 + 1;
}

}  // namespace monthdaysdetail

// The weekday [1, 7] of the 1st of a month (year [1, 2599], month [1, 12])
// as the grid of the kind shows it: the Gregorian one through
// gregorianGridCount, which shifts no 1st before November 1582, so that October
// 1582 begins on the same Monday in both.
constexpr Weekday weekdayOfFirst(CalendarKind kind, int year, int month) {
  const DayCount count = julianDayCount(year, month, 1);
  return weekdayOf(kind == CalendarKind::Julian ? count
                                                : gregorianGridCount(count));
}

// The days of a month (year [1, 2599], month [1, 12]) in one calendar: 1 up
// to its length by the kind's leap rule; the Gregorian October 1582 skips
// 5 to 14.
constexpr MonthDays monthDays(CalendarKind kind, int year, int month) {
  MonthDays days;
  const Weekday first = weekdayOfFirst(kind, year, month);
  const int length = kind == CalendarKind::Julian
                         ? julianMonthLength(year, month)
                         : gregorianMonthLength(year, month);
  for (int day = 1; day <= length;
       day = kind == CalendarKind::Julian
                 ? day + 1
                 : nextGregorianDay(year, month, day)) {
    monthdaysdetail::append(days, first, day);
  }
  return days;
}

// A change from the Julian to the Gregorian calendar: the last Julian date
// lived and the Gregorian date of the next day.
struct CalendarSwitch {
  CalendarDate lastJulianDate;
  CalendarDate firstGregorianDate;
};

// The reform of October 1582, the Greek state's of February 1923 and the
// Church of Greece's of March 1924.
inline constexpr CalendarSwitch switchOf1582{{1582, 10, 4}, firstGregorianDate};
inline constexpr CalendarSwitch switchOfGreece{{1923, 2, 15}, {1923, 3, 1}};
inline constexpr CalendarSwitch switchOfChurch{{1924, 3, 9}, {1924, 3, 23}};

static_assert(julianDayCount(switchOfGreece.lastJulianDate) + 1 ==
              gregorianDayCount(switchOfGreece.firstGregorianDate));
static_assert(julianDayCount(switchOfChurch.lastJulianDate) + 1 ==
              gregorianDayCount(switchOfChurch.firstGregorianDate));
static_assert(julianDayCount(switchOf1582.lastJulianDate) + 1 ==
              gregorianDayCount(switchOf1582.firstGregorianDate));

// True for the month of the switch, the one that holds its last Julian date.
constexpr bool isSwitchMonth(const CalendarSwitch& change, int year,
                             int month) {
  return year == change.lastJulianDate.year &&
         month == change.lastJulianDate.month;
}
// The calendar in force on the 1st of a month.
constexpr CalendarKind kindInForce(const CalendarSwitch& change, int year,
                                   int month) {
  return CalendarDate{year, month, 1} < change.lastJulianDate
             ? CalendarKind::Julian
             : CalendarKind::Gregorian;
}

// The days of a month (year [1, 2599], month [1, 12]) as they were lived:
// the calendar in force; in the month of the switch, the Julian days up to
// the last one and then the Gregorian days from the first one, if it falls
// in the same month, the weekdays running on.
constexpr MonthDays livedMonthDays(const CalendarSwitch& change, int year,
                                   int month) {
  if (!isSwitchMonth(change, year, month)) {
    return monthDays(kindInForce(change, year, month), year, month);
  }
  MonthDays days;
  const Weekday first = weekdayOf(julianDayCount(year, month, 1));
  for (int day = 1; day <= change.lastJulianDate.day; ++day) {
    monthdaysdetail::append(days, first, day);
  }
  if (change.firstGregorianDate.month == month) {
    for (int day = change.firstGregorianDate.day;
         day <= gregorianMonthLength(year, month); ++day) {
      monthdaysdetail::append(days, first, day);
    }
  }
  return days;
}

}  // namespace diarkes
