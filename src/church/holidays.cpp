#include "church/holidays.hpp"

#include <algorithm>

#include "calendar/date_conversion.hpp"
#include "calendar/month_days.hpp"
#include "calendar/movable_feasts.hpp"
#include "church/holiday_table.hpp"

namespace diarkes {

namespace {

// The last Julian day of the civil calendar of Greece, 15 February 1923;
// the next day was 1 March 1923.
constexpr DayCount lastJulianCivilDay =
    julianDayCount(switchOfGreece.lastJulianDate);

CalendarDate greekCivilDateOf(DayCount day) {
  return day <= lastJulianCivilDay ? julianDateOf(day) : gregorianDateOf(day);
}

// The day a date of a year names in the civil calendar of Greece, or
// nothing where the change of 1923 left it out.
std::optional<DayCount> greekCivilDay(CalendarDate date) {
  if (date <= switchOfGreece.lastJulianDate) {
    return julianDayCount(date);
  }
  if (date < switchOfGreece.firstGregorianDate) {
    return std::nullopt;
  }
  return gregorianDayCount(date);
}

PublicHoliday holidayOf(const HolidayRow& row) {
  return {row.id, row.name, row.mayMove};
}

}  // namespace

std::optional<PublicHoliday> publicHolidayOn(DayCount day) {
  const CalendarDate date = greekCivilDateOf(day);
  const int fromEaster = day - orthodoxEasterCount(date.year);
  for (const HolidayRow& row : holidayTable) {
    const bool on = row.day.fromEaster ? row.day.offset == fromEaster
                                       : row.day.month == date.month &&
                                             row.day.day == date.day;
    if (on && date.year >= row.since) {
      return holidayOf(row);
    }
  }
  return std::nullopt;
}

std::vector<DatedHoliday> publicHolidaysIn(int year) {
  std::vector<DatedHoliday> days;
  const DayCount easter = orthodoxEasterCount(year);
  for (const HolidayRow& row : holidayTable) {
    if (year < row.since) {
      continue;
    }
    const std::optional<DayCount> day =
        row.day.fromEaster ? easter + row.day.offset
                           : greekCivilDay({year, row.day.month, row.day.day});
    if (day) {
      days.push_back({*day, holidayOf(row)});
    }
  }
  std::stable_sort(days.begin(), days.end(),
                   [](const DatedHoliday& a, const DatedHoliday& b) {
                     return a.day < b.day;
                   });
  return days;
}

}  // namespace diarkes
