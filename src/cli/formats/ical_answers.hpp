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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "church/church_year.hpp"
#include "cli/formats/piece_writer.hpp"

namespace diarkes {

// What the calendar object carries besides the events.
struct IcalContext {
  std::string_view version;  // the program's, in the PRODID
  std::int64_t stamp = 0;    // DTSTAMP, in seconds since 1970-01-01 00:00 UTC
};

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

// What an iCalendar answer holds: the church year of each civil year
// [from, to] of [1, lastYear], every day's feasts, movable and fixed, with
// their name days, and the Western movable feasts, marked as such; or the
// feasts of every day of one civil month [1, 12] of the year `from`; or,
// with full names (of lookUpName), the feasts on which any of them is
// celebrated in the years.
struct IcalAnswer {
  int from = 1;
  int to = 1;
  std::optional<int> month;
  ChurchCalendar calendar = ChurchCalendar::New;
  std::vector<std::string_view> fullNames;
};

IcalEnd writeIcal(const IcalAnswer& answer, const IcalContext& context,
                  const PieceWriter& write);

}  // namespace diarkes
