// Today's date in the local time zone, as a DayCount.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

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

// The variable that, when set, fixes the time files are stamped with, so
// that the same question gives the same file byte for byte: whole seconds
// since 1970-01-01 00:00 UTC, as reproducible builds set it.
inline constexpr const char* fixedStampVariable = "SOURCE_DATE_EPOCH";
// Its largest value, 3000-12-31 23:59:59 UTC: libical writes no later time.
inline constexpr std::int64_t lastStamp = 32535215999;

// The time to stamp a file with, in seconds since 1970-01-01 00:00 UTC:
// that of SOURCE_DATE_EPOCH when it is set, of the clock (or its override)
// otherwise; or why SOURCE_DATE_EPOCH cannot be read (UTF-8 text).
std::variant<std::int64_t, std::string> stampTime();

}  // namespace diarkes
