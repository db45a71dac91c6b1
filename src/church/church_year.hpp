// The church year on the days of the calendar: which calendar the fixed
// feasts are kept on, the day each commemoration of the table falls on in a
// year, the commemorations of a day, and the days a name is celebrated.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date_conversion.hpp"
#include "calendar/day_count.hpp"
#include "calendar/month_days.hpp"
#include "church/church_table.hpp"

namespace diarkes {

// The calendar the fixed feasts are kept on. New: the Church of Greece's,
// the Julian calendar up to 9 March 1924 and the new calendar (the same as
// the Gregorian in 1924-2599) from 23 March 1924. Old: the Julian calendar
// in every year, as the old calendarists, Mount Athos, Jerusalem and the
// Russian, Serbian and Georgian churches keep it. The movable feasts follow
// the Julian Paschalion on both.
enum class ChurchCalendar { New, Old };

// The last day the Church of Greece kept on the Julian calendar, 9 March
// 1924 (Julian); the day after it was 23 March 1924 of the new calendar.
inline constexpr DayCount lastJulianChurchDay =
    julianDayCount(switchOfChurch.lastJulianDate);

// The date of a day in the church calendar.
CalendarDate churchDateOf(DayCount day, ChurchCalendar calendar);

// A year [1, 2600] of a church calendar, worked out once for all the days
// of it an answer shows: its first and last days and its Orthodox Easter.
struct ChurchYear {
  int year = 0;
  ChurchCalendar calendar = ChurchCalendar::New;
  DayCount first = 0;
  DayCount last = 0;
  DayCount easter = 0;
};
ChurchYear churchYearOf(int year, ChurchCalendar calendar);

// The civil date of a day: Gregorian from 15 October 1582, Julian before.
CalendarDate civilDateOf(DayCount day);
// The first day of a civil month [1, 12] of a year [1, 2599].
DayCount civilMonthStart(int year, int month);

// The day a commemoration falls on in a year [1, 2599] of the church
// calendar: a fixed day on its date, a feast of 29 February on 28 February
// in a common year, a fixed day that moves with Easter on Easter plus its
// offset when it would fall before that day; a day counted from Easter from
// that year's Orthodox Easter. Nothing where the year has no such date on
// the church calendar (10 to 22 March 1924 on the new calendar), and
// nothing in a year before the commemoration was kept (keptFrom).
std::optional<DayCount> celebrationDay(const Commemoration& commemoration,
                                       int year, ChurchCalendar calendar);

// The commemorations of the table that fall on a day, in the table's order,
// held in place: no day of the table has more than
// mostCommemorationsOnADay (the build checks it).
inline constexpr std::size_t mostCommemorationsOnADay = 12;
struct DayCommemorations {
  std::array<const Commemoration*, mostCommemorationsOnADay> rows{};
  std::size_t count = 0;

  const Commemoration* const* begin() const { return rows.data(); }
  const Commemoration* const* end() const { return rows.data() + count; }
};
DayCommemorations commemorationsOn(DayCount day, ChurchCalendar calendar);
// The same of a day of a year (from year.first to year.last).
DayCommemorations commemorationsOn(DayCount day, const ChurchYear& year);

// Calls visit with each full name of a commemoration (a string_view into
// the table), in the order the table gives them: commemoration.names.count
// names.
template <typename Visit>
void forEachName(const Commemoration& commemoration, Visit visit) {
  for (const std::uint16_t name :
       std::span(commemorationNames)
           .subspan(commemoration.names.first, commemoration.names.count)) {
    visit(std::string_view(fullNames[name].name));
  }
}

// What a typed name stands for: the full names of the table it is, or
// that it is a short form of; none when no one bears it. The spaces around
// it are ignored; in Greek letters (polytonic ones too) it is matched as
// foldedKey folds it, with a Latin letter in it as latinKey does, the
// readings of x as χ, h as η and u as υ tried when it is no name as typed.
// A binary search of the table's index: the cost does not grow with the
// table, except for the suggestions, which read every name.
struct NameLookup {
  std::vector<std::string_view> fullNames;
  // The names of the table (full names and short forms) closest to one
  // that matched nothing, at most three, the closest first.
  std::vector<std::string_view> suggestions;
};
NameLookup lookUpName(std::string_view typed);

// A day a name is celebrated on.
struct NameDay {
  DayCount day = 0;
  const Commemoration* commemoration = nullptr;
  std::string_view fullName;
};

// The days of the civil year [1, 2599] on which any of the full names is
// celebrated, in the order of the year (the table's order on one day),
// each commemoration once, under the first of the names it celebrates;
// none of a commemoration in the years before it was kept.
std::vector<NameDay> nameDaysIn(int year,
                                const std::vector<std::string_view>& fullNames,
                                ChurchCalendar calendar);

}  // namespace diarkes
