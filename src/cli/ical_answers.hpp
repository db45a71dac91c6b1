// The church year as iCalendar, for calendar programs to import: one
// VCALENDAR with an all-day VEVENT for each feast of a day (its name days
// in the summary), written by libical (line ends, folding and escaping are
// its work). Each event's UID is made of its date and its feast, so that
// importing an answer again updates the events instead of doubling them.
//
// iCalendar dates are Gregorian: a day before 15 October 1582 is written
// as its proleptic Gregorian date (the Julian 25 December 1000 as
// 1000-12-31), the Julian date beside it in the description. The two days
// before the proleptic Gregorian 1 January 0001 (the Julian 1 and 2 January
// 0001) have no iCalendar date, and an answer with an event on them is
// refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar/day_count.hpp"
#include "church/church_year.hpp"
#include "cli/arguments.hpp"

namespace diarkes {

// What the calendar object carries besides the events.
struct IcalContext {
  std::string_view version;  // the program's, in the PRODID
  // The local date, for DTSTAMP (00:00 UTC of it), so that an answer is the
  // same all day long; the epoch's 1 January 1970 when unknown.
  std::optional<DayCount> today;
};

// The calendar object (UTF-8, every line ended by CR LF); or the fault of a
// day iCalendar cannot write; or why libical, which is opened only for
// these answers, could not be loaded.
struct IcalAnswer {
  std::string text;
  std::optional<ArgumentFault> fault;
  std::string unavailable;
};

// The movable feasts of the years [from, to] of [1, 2599], Orthodox and
// Western, the Western ones marked as such.
IcalAnswer movableFeastsIcal(int from, int to, ChurchCalendar calendar,
                             const IcalContext& context);

// The feasts of every day of a civil month [1, 12] of a year [1, 2599].
IcalAnswer churchMonthIcal(int month, int year, ChurchCalendar calendar,
                           const IcalContext& context);

// The feasts on which a typed name is celebrated in a civil year [1, 2599];
// nothing when no one bears the name.
std::optional<IcalAnswer> nameIcal(std::string_view typed, int year,
                                   ChurchCalendar calendar,
                                   const IcalContext& context);

}  // namespace diarkes
