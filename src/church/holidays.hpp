// The public holidays of Greece on the calendar's days: each from the year
// it was first kept, the fixed ones on the civil calendar of Greece (the
// Julian calendar up to 15 February 1923, the Gregorian from 1 March 1923),
// the movable ones from the Orthodox Easter.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "calendar/day_count.hpp"

namespace diarkes {

struct PublicHoliday {
  std::string_view id;    // ASCII, for scripts: "clean-monday"
  std::string_view name;  // UTF-8, as a Greek calendar prints it
  // The state may move it by a decision of its own in a year (1 May in
  // Holy or Bright Week): the day given is the one the law names.
  bool mayMove = false;
};

// The public holiday on a day [0, lastDayCount], if any; of two on one day
// (1 May on Good Friday or Easter), the one the table gives first, the
// church's day.
std::optional<PublicHoliday> publicHolidayOn(DayCount day);

struct DatedHoliday {
  DayCount day = 0;
  PublicHoliday holiday;
};

// The public holidays of a civil year [1, 2599] of Greece, in the order of
// the year; none before 1830.
std::vector<DatedHoliday> publicHolidaysIn(int year);

}  // namespace diarkes
