// The answers about days: a date in both calendars and the dates of Easter,
// as text; the same facts as JSON in json_answers; the church year in
// church_answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "calendar/day_count.hpp"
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

// "Κυριακή", the weekday's Greek name.
std::string_view weekdayName(DayCount count);
// "YYYY-MM-DD", the ISO 8601 form.
std::string isoDate(CalendarDate date);
// "DD-MM-YYYY", the way the program writes dates.
std::string shownDate(CalendarDate date);

// The day in both calendars, the calendar it was taken in first.
std::string dateAnswer(const AskedDay& day);
// Orthodox Easter of a year [1, 2599] and, from 1583, Western Easter.
std::string easterAnswer(int year);

}  // namespace diarkes
