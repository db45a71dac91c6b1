// The days the movable feasts of the church year are counted from: Easter
// Sunday as a DayCount, the Orthodox one by the Julian computus, the Western
// one by the Gregorian computus. The feasts themselves, with their names and
// offsets, are the church module's.
#pragma once

#include "calendar/date_conversion.hpp"
#include "calendar/day_count.hpp"
#include "calendar/easter.hpp"

namespace diarkes {

// The days from Easter the church year counts: from the Sunday of the
// Publican and the Pharisee to the week after All Saints.
inline constexpr int earliestEasterOffset = -70;
inline constexpr int latestEasterOffset = 63;

// DayCount of the Orthodox Easter of a year [1, 2599].
constexpr DayCount orthodoxEasterCount(int year) {
  const CalendarDate easter = orthodoxEaster(year);
  return julianDayCount(easter.year, easter.month, easter.day);
}

// DayCount of the Western Easter of a year [1583, 2599].
constexpr DayCount westernEasterCount(int year) {
  return gregorianDayCount(westernEaster(year));
}

// The Orthodox Clean Monday of 2027 (48 days before Easter) is 15 March and
// its Pentecost (49 days after) 20 June (Gregorian).
static_assert(gregorianDateOf(orthodoxEasterCount(2027) - 48) ==
              CalendarDate{2027, 3, 15});
static_assert(gregorianDateOf(orthodoxEasterCount(2027) + 49) ==
              CalendarDate{2027, 6, 20});

}  // namespace diarkes
