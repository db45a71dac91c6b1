// The church year as iCalendar, for calendar programs to import: one
// VCALENDAR with an all-day VEVENT for each feast of a day, its name days in
// the summary, written by the iCalendar module (libical) a piece at a time
// as the events are made, so that any number of years can be asked for.
// Each event's UID is made of its date and its feast, so that importing an
// answer again, or another answer that holds the same event, updates the
// event instead of doubling it.
//
// iCalendar dates are Gregorian: a day before 15 October 1582 is written
// as its proleptic Gregorian date (the Julian 25 December 1000 as
// 1000-12-31), the Julian date beside it in the description. The two days
// before the proleptic Gregorian 1 January 0001 (the Julian 1 and 2 January
// 0001) have no iCalendar date: their events are left out, and counted.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "church/church_year.hpp"

namespace diarkes {

// What the calendar object carries besides the events.
struct IcalContext {
  std::string_view version;  // the program's, in the PRODID
  std::int64_t stamp = 0;    // DTSTAMP, in seconds since 1970-01-01 00:00 UTC
};

// Takes the next piece of the answer's text; false when it could not be
// written, which ends the answer.
using PieceWriter = std::function<bool(std::string_view bytes)>;

// How the writing of an answer ended.
struct IcalEnd {
  // Why the iCalendar module could not be loaded; nothing was written then.
  std::string unavailable;
  // The events on the two days iCalendar cannot write, not written.
  int leftOut = 0;
  // libical could not write the calendar or one of its events: the answer
  // ended there, short of its end.
  bool unwritten = false;
};

// The church year of each civil year [from, to] of [1, 2599]: every day's
// feasts, movable and fixed, with their name days, and the Western movable
// feasts, marked as such.
IcalEnd writeChurchYearsIcal(int from, int to, ChurchCalendar calendar,
                             const IcalContext& context,
                             const PieceWriter& write);

// The feasts of every day of a civil month [1, 12] of a year [1, 2599].
IcalEnd writeChurchMonthIcal(int month, int year, ChurchCalendar calendar,
                             const IcalContext& context,
                             const PieceWriter& write);

// The feasts on which any of the full names (of lookUpName) is celebrated
// in the civil years [from, to] of [1, 2599].
IcalEnd writeNameIcal(const std::vector<std::string_view>& fullNames, int from,
                      int to, ChurchCalendar calendar,
                      const IcalContext& context, const PieceWriter& write);

}  // namespace diarkes
