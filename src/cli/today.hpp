// Today's date in the local time zone, as a DayCount.
#pragma once

#include <optional>

#include "calendar/day_count.hpp"

namespace diarkes {

// The environment variable that, when set, stands for the clock: a time in
// whole seconds since 1970-01-01 00:00 UTC. The tests set it to ask for a
// date they know; it is read only here.
inline constexpr const char* clockOverrideVariable = "DIARKES_TEST_NOW";

// The local date of now (or of the override) in the Gregorian calendar, as
// a DayCount; nothing when the clock cannot be read or the date lies outside
// 15 October 1582 to 31 December 2599.
std::optional<DayCount> localToday();

}  // namespace diarkes
