// What a command line asks for, read strictly from its arguments: one
// request, or the one fault that makes the command line bad.
#pragma once

#include <optional>
#include <string>

#include "calendar/date_conversion.hpp"

namespace diarkes {

enum class Form {
  Interactive,
  Help,
  Version,
  Month,
  Year,
  Date,
  Easter,
  Feasts,
  Name,
  Holidays
};

// Which calendar a written date is read in.
enum class DateCalendar { ByReform, Julian, Gregorian };

// The change of calendar that decides a date written without --julian or
// --gregorian: the reform of October 1582, the Greek state's of February
// 1923, the Church of Greece's of March 1924. A date written without any
// of them is read as it was lived in Greece.
enum class Reform { Rome1582, Greece, Church };

struct Request {
  Form form = Form::Interactive;
  int month = 1;  // Form::Month: [1, 12]
  // Form::Month, Year: the year [1, lastYear]. Form::Easter, Feasts, Name:
  // the first and last year of the years asked for, the same year for one;
  // Form::Holidays: the year, in year and toYear.
  int year = 1;
  int toYear = 1;
  // Form::Easter, Feasts, Name: written FROM-TO.
  bool yearRange = false;
  // Form::Easter, Feasts, Name, Holidays: no year given, today's.
  bool thisYear = false;
  // Form::Date: the date as written, nothing for today.
  std::optional<CalendarDate> date;
  std::string dateText;  // as typed, made safe to print (UTF-8)
  // Form::Date without a date: the day that many days from today
  // (tomorrow 1, yesterday -1).
  int dayOffset = 0;
  DateCalendar calendar = DateCalendar::ByReform;
  Reform reform = Reform::Greece;
  bool json = false;
  // Form::Feasts: the month of "--feasts MONTH YEAR", nothing for the
  // movable feasts of the year.
  std::optional<int> feastsMonth;
  // Form::Name: the name as typed, any bytes.
  std::string name;
  // The fixed feasts on the Julian calendar in every year.
  bool oldCalendar = false;
  // Form::Feasts, Form::Name: the answer as one iCalendar object.
  bool ics = false;
  // Form::Month: with the months before and after (-3, -B N, -A N), laid
  // across; thisMonth when no MONTH YEAR was given.
  bool threeMonths = false;
  int monthsBefore = 0;
  int monthsAfter = 0;
  bool thisMonth = false;
  // Form::Month, Year: the grid as cal draws it: weeks from Monday (-M),
  // the days of the year (-j), ISO week numbers (-w); `across` when the
  // months are laid across rather than as the month view draws them.
  bool mondayFirst = false;
  bool dayOfYear = false;
  bool weekNumbers = false;
  bool across = false;
  // Form::Month, Year: the day marked as today is (-H DATE), read as
  // --date reads a date; its text as typed, made safe to print.
  std::optional<CalendarDate> markedDate;
  std::string markedText;
  // Form::Month, Year: as lived under the reform; Form::Year with calendar
  // Julian or Gregorian: in that calendar alone.
  bool lived = false;
};

// The fault of a bad command line, one line in UTF-8 without the program's
// name: "<Greek> / <English>", often ending with the argument.
struct ArgumentFault {
  std::string text;
};

}  // namespace diarkes
