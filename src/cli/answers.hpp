// The answers about days: a date in both calendars and the dates of Easter,
// as text; the same facts as JSON in json_answers; the church year in
// church_answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "calendar/day_count.hpp"
#include "calendar/month_days.hpp"
#include "cli/arguments.hpp"

namespace diarkes {

// A day asked for with --date, and the calendar its date was taken in.
struct AskedDay {
  DayCount count = 0;
  bool gregorian = false;  // taken in the Gregorian calendar
  bool today = false;      // the clock's date, not a written one
};

// The day a --date request names: the written date read in the calendar
// that --julian, --gregorian or the reform gives it, or today. A date that
// does not exist in that calendar, or lies outside [0001, 2599], is a fault.
std::variant<AskedDay, ArgumentFault> askedDay(const Request& request,
                                               std::optional<DayCount> today);

// The change of calendar a reform names: 1582, Greece 1923, Church 1924.
const CalendarSwitch& switchOf(Reform reform);

// "Κυριακή", the weekday's Greek name.
std::string_view weekdayName(DayCount count);
// A number [0, 9999] with at least `width` digits, leading zeros added:
// "0033" for a year, "03" for a month.
std::string zeroPadded(int value, int width);
// "YYYY-MM-DD", the ISO 8601 form.
std::string isoDate(CalendarDate date);
// "DD-MM-YYYY", the way the program writes dates.
std::string shownDate(CalendarDate date);

// Today's year in the Gregorian calendar, for the forms given without a
// year (--easter, --feasts, -3, no argument); a fault when the clock gave no
// date.
std::variant<int, ArgumentFault> yearOfToday(std::optional<DayCount> today);

// Whether the Orthodox and the Western Easter of a year [1583, 2599] fall
// on the same day; false before 1583, when there is no Western Easter.
bool easterOnSameDay(int year);

// The day in both calendars, the calendar it was taken in first.
std::string dateAnswer(const AskedDay& day);
// Orthodox Easter of a year [1, 2599] and, from 1583, Western Easter.
std::string easterAnswer(int year);
// The Paschalion of the years [from, to] within [1, 2599]: two lines of
// headings, then a line a year with the Orthodox and the Western Easter,
// each as a Julian and a Gregorian date, and "ίδια ημέρα" where they are
// the same day. Before 1583 the Orthodox Julian date alone.
std::string paschalionAnswer(int from, int to);

}  // namespace diarkes
