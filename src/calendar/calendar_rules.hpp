// The rules the month view draws by: month names and lengths, the leap rule
// of each calendar, the gap of October 1582, whether the reform had happened
// and the Julian-Gregorian difference.
#pragma once

#include <array>
#include <string_view>

#include "calendar/day_count.hpp"
#include "text/cp737.hpp"

namespace diarkes {

struct MonthTableRow {
  int monthLength;             // days in a common year
  std::string_view monthName;  // code page 737, padded to 12 cells
};

// One row a month, January first: indexed by month - 1.
using MonthTable = std::array<MonthTableRow, 12>;

inline constexpr int monthNameCells = 12;

namespace monthnames {
inline constexpr auto january = cp737("ΙΑΝΟΥΑΡΙΟΣ  ");
inline constexpr auto february = cp737("ΦΕΒΡΟΥΑΡΙΟΣ ");
inline constexpr auto march = cp737("ΜΑΡΤΙΟΣ     ");
inline constexpr auto april = cp737("ΑΠΡΙΛΙΟΣ    ");
inline constexpr auto may = cp737("ΜΑΙΟΣ       ");
inline constexpr auto june = cp737("ΙΟΥΝΙΟΣ     ");
inline constexpr auto july = cp737("ΙΟΥΛΙΟΣ     ");
inline constexpr auto august = cp737("ΑΥΓΟΥΣΤΟΣ   ");
inline constexpr auto september = cp737("ΣΕΠΤΕΜΒΡΙΟΣ ");
inline constexpr auto october = cp737("ΟΚΤΩΒΡΙΟΣ   ");
inline constexpr auto november = cp737("ΝΟΕΜΒΡΙΟΣ   ");
inline constexpr auto december = cp737("ΔΕΚΕΜΒΡΙΟΣ  ");
}  // namespace monthnames

// monthTable[month - 1] for month [1, 12].
inline constexpr MonthTable monthTable = {{
    {31, monthnames::january},
    {28, monthnames::february},
    {31, monthnames::march},
    {30, monthnames::april},
    {31, monthnames::may},
    {30, monthnames::june},
    {31, monthnames::july},
    {31, monthnames::august},
    {30, monthnames::september},
    {31, monthnames::october},
    {30, monthnames::november},
    {31, monthnames::december},
}};

constexpr bool monthNamesFillTheirCells() {
  for (std::size_t i = 0; i < monthTable.size(); ++i) {
    if (monthTable[i].monthName.size() != monthNameCells ||
        monthTable[i].monthLength != commonMonthLengths[i]) {
      return false;
    }
  }
  return true;
}
static_assert(monthNamesFillTheirCells(),
              "every month name takes exactly 12 cells, so the year after it "
              "always starts in column 13");

// DayCount of 5 October 1582, the first date the reform removed.
inline constexpr DayCount firstRemovedDay = 577737;
static_assert(firstRemovedDay == julianDayCount(1582, 10, 5));

// Year [1, 2599]: every fourth year is a leap year.
constexpr bool isJulianLeapYear(int year) { return year % 4 == 0; }

// Year [1, 2599]: every fourth year, except centuries not divisible by 400.
constexpr bool isGregorianLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) ||
         (year % 4 == 0 && year % 400 == 0);
}

// Days [28, 31] of a month [1, 12] in the Julian calendar.
constexpr int julianMonthLength(int year, int month) {
  return monthTable[month - 1].monthLength +
         (month == 2 && isJulianLeapYear(year) ? 1 : 0);
}

// Number [28, 31] of the last day of a month in the Gregorian calendar; 31
// for October 1582 although it holds only 21 days.
constexpr int gregorianMonthLength(int year, int month) {
  return monthTable[month - 1].monthLength +
         (month == 2 && isGregorianLeapYear(year) ? 1 : 0);
}

// The Gregorian day after a day [1, 31]: day + 1, except that 15 October
// 1582 follows 4 October 1582.
constexpr int nextGregorianDay(int year, int month, int day) {
  return (year == 1582 && month == 10 && day == 4) ? 15 : day + 1;
}

// For the count of a 1st of month: true for every month up to September
// 1582, which the Gregorian calendar had not reached.
constexpr bool isBeforeReform(DayCount julianCount) {
  return julianCount < firstRemovedDay - 10;
}

// Days [10, 17] a Gregorian date runs ahead of the Julian date of the same
// day in that month (from October 1582 on): 10, and one more for each
// dropped 29 February that is past.
constexpr int gregorianDifference(int year, int month) {
  constexpr std::array<int, 7> droppedLeapCenturies = {1700, 1800, 1900, 2100,
                                                       2200, 2300, 2500};
  int lower = 10;
  for (const int century : droppedLeapCenturies) {
    if (year < century) {
      return lower;
    }
    if (year == century && month <= 2) {
      return lower;
    }
    if (year == century && month >= 4) {
      return lower + 1;
    }
    ++lower;
  }
  return lower;
}

}  // namespace diarkes
