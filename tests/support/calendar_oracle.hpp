// Reference answers for calendar tests, computed without the program's own
// day count: the Julian side from the Julian day number formula of the
// literature (the Calendar FAQ's integer form, "a, y, m" with months counted
// from March), the Gregorian side from <chrono>'s proleptic Gregorian
// calendar. Weekday 1 = Sunday ... 7 = Saturday.
#pragma once

#include <chrono>

namespace diarkes::testing {

namespace oracledetail {

// Julian day number of a Julian calendar date, year [1, 2600]: the year is
// taken from 4801 BC and from March, so that the leap day ends the year.
inline long julianCalendarJdn(int year, int month, int day) {
  const long a = (14 - month) / 12;   // 1 for January and February
  const long y = year + 4800L - a;    // years since March 4801 BC
  const long m = month + 12 * a - 3;  // [0, 11], March = 0
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083;
}

// Julian day number of a proleptic Gregorian date, through <chrono>: day 0 of
// sys_days, 1 January 1970, is JDN 2440588.
inline long gregorianCalendarJdn(int year, int month, int day) {
  const std::chrono::sys_days date{
      std::chrono::year{year} /
      std::chrono::month{static_cast<unsigned>(month)} /
      std::chrono::day{static_cast<unsigned>(day)}};
  return date.time_since_epoch().count() + 2440588L;
}

// JDN 0 was a Monday, so JDN + 1 modulo 7 is 0 on a Sunday.
inline int weekdayOfJdn(long jdn) {
  return static_cast<int>((jdn + 1) % 7) + 1;
}

}  // namespace oracledetail

// Weekday [1, 7] of the 1st of a month in the Julian calendar, years 1..2599.
inline int oracleJulianWeekdayOf1st(int year, int month) {
  return oracledetail::weekdayOfJdn(
      oracledetail::julianCalendarJdn(year, month, 1));
}

// Days [28, 31] of a Julian month: the distance to the next month's 1st.
inline int oracleJulianMonthLength(int year, int month) {
  const int nextYear = month == 12 ? year + 1 : year;
  const int nextMonth = month == 12 ? 1 : month + 1;
  return static_cast<int>(
      oracledetail::julianCalendarJdn(nextYear, nextMonth, 1) -
      oracledetail::julianCalendarJdn(year, month, 1));
}

// Weekday [1, 7] of the 1st of a month in the proleptic Gregorian calendar.
inline int oracleGregorianWeekdayOf1st(int year, int month) {
  const std::chrono::weekday weekday{std::chrono::sys_days{
      std::chrono::year{year} /
      std::chrono::month{static_cast<unsigned>(month)} / std::chrono::day{1}}};
  return static_cast<int>(weekday.c_encoding()) + 1;
}

// Days [28, 31] of a proleptic Gregorian month.
inline int oracleGregorianMonthLength(int year, int month) {
  const std::chrono::year_month_day_last last{
      std::chrono::year{year}, std::chrono::month_day_last{std::chrono::month{
                                   static_cast<unsigned>(month)}}};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

// Days a Gregorian date runs ahead of the Julian date of the same day, on the
// Julian 1st of the month: the Gregorian 1st of the same label comes that many
// days earlier. Meaningful from November 1582 on.
inline int oracleDifferenceOn1st(int year, int month) {
  return static_cast<int>(oracledetail::julianCalendarJdn(year, month, 1) -
                          oracledetail::gregorianCalendarJdn(year, month, 1));
}

// A date of either calendar, as the oracle gives it.
struct OracleDate {
  int year = 0;
  int month = 0;
  int day = 0;
  bool operator==(const OracleDate&) const = default;
};

// The Julian calendar date of a Julian day number, by the inverse of the
// formula above (the Calendar FAQ's integer form).
inline OracleDate oracleJulianDateOfJdn(long jdn) {
  const long c = jdn + 32082;
  const long d = (4 * c + 3) / 1461;
  const long e = c - 1461 * d / 4;
  const long m = (5 * e + 2) / 153;
  return {static_cast<int>(d - 4800 + m / 10),
          static_cast<int>(m + 3 - 12 * (m / 10)),
          static_cast<int>(e - (153 * m + 2) / 5 + 1)};
}

// The proleptic Gregorian date of a Julian day number, through <chrono>.
inline OracleDate oracleGregorianDateOfJdn(long jdn) {
  const std::chrono::year_month_day date{
      std::chrono::sys_days{std::chrono::days{jdn - 2440588L}}};
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

// Orthodox Easter Sunday as a Julian date: Meeus's Julian algorithm, in
// closed form.
inline OracleDate oracleJulianEaster(int year) {
  const int a = year % 4;
  const int b = year % 7;
  const int c = year % 19;
  const int d = (19 * c + 15) % 30;
  const int e = (2 * a + 4 * b - d + 34) % 7;
  const int f = d + e + 114;
  return {year, f / 31, f % 31 + 1};
}

// Western Easter Sunday as a Gregorian date: Meeus's Gregorian algorithm
// (the anonymous one of 1876), in closed form.
inline OracleDate oracleGregorianEaster(int year) {
  const int a = year % 19;
  const int b = year / 100;
  const int c = year % 100;
  const int d = b / 4;
  const int e = b % 4;
  const int f = (b + 8) / 25;
  const int g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4;
  const int k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int n = h + l - 7 * m + 114;
  return {year, n / 31, n % 31 + 1};
}

}  // namespace diarkes::testing
