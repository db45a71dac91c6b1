// The days and years a request names: a --date in the calendar the request
// reads it in, or today; today's year for the forms given without one.
#pragma once

#include <optional>
#include <variant>

#include "calendar/day_count.hpp"
#include "calendar/month_days.hpp"
#include "cli/options/request.hpp"

namespace diarkes {

// A day asked for with --date, and the calendar its date was taken in.
struct AskedDay {
  DayCount count = 0;
  bool gregorian = false;  // taken in the Gregorian calendar
  bool today = false;      // the clock's date, not a written one
};

// The day a --date request names: the written date read in the calendar
// that --julian, --gregorian or the reform gives it, or today. A date that
// does not exist in that calendar, or lies outside the years [1, lastYear],
// is a fault.
std::variant<AskedDay, ArgumentFault> askedDay(const Request& request,
                                               std::optional<DayCount> today);

// The change of calendar a reform names: 1582, Greece 1923, Church 1924.
const CalendarSwitch& switchOf(Reform reform);

// Today's year in the Gregorian calendar, for the forms given without a
// year (--easter, --feasts, --name, -3, no argument); a fault when the clock
// gave no date in the range.
std::variant<int, ArgumentFault> yearOfToday(std::optional<DayCount> today);

}  // namespace diarkes
