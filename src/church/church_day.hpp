// The facts of one day of the church year, gathered once: the feasts and
// commemorations kept on it, with their kind, rank and distance from Easter,
// and the names celebrated. Every answer that shows a day (text, JSON,
// iCalendar) formats this and applies no rule of its own.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "calendar/day_count.hpp"
#include "church/church_table.hpp"
#include "church/church_year.hpp"
#include "church/fasting.hpp"
#include "church/holidays.hpp"

namespace diarkes {

// How a feast comes to be on its day: a fixed date of the church calendar;
// a day counted from Easter; a fixed day moved to a day after Easter.
enum class FeastKind { fixed, movable, moved };

// A feast of the day with the names celebrated with it.
struct DayFeast {
  // As a Greek calendar prints it; empty for a commemoration that carries
  // names only.
  std::string_view name;
  FeastKind kind = FeastKind::fixed;
  // The table's rank; nothing for the feasts of the movable cycle's own list
  // (the Triodion and the Pentecostarion).
  std::optional<Rank> rank;
  // Days from the Orthodox Easter of the day's Julian year, for a day
  // counted from Easter or moved after it.
  std::optional<int> fromEaster;
  // The full names celebrated with it, each once, in the table's order.
  std::vector<std::string_view> names;

  // A commemoration of the table that names no feast, only the names.
  bool carriesNamesOnly() const { return name.empty() && rank.has_value(); }
};

// The facts a day carries besides its feasts, each from its own module.
struct DayObservances {
  // The fast of the day on the day's church calendar.
  Fasting fasting = Fasting::none;
  // The tone of the week [1, 8] and, on a Sunday, the eothinon [1, 11];
  // nothing where the Triodion or the Pentecostarion sets its own, and then
  // the note that says so (UTF-8), as also on the weekdays of Great Lent.
  std::optional<int> tone;
  std::optional<int> eothinon;
  std::string_view toneNote;
  // The state's public holiday on the civil date, if any.
  std::optional<PublicHoliday> holiday;
};

struct ChurchDay {
  DayCount day = 0;
  ChurchCalendar calendar = ChurchCalendar::New;
  // The feasts of the movable cycle's list first, then the table's
  // commemorations in the table's order. A table day counted from Easter on
  // a day the movable list names already is folded into the list's first
  // feast, its names with it.
  std::vector<DayFeast> feasts;
  // Every name celebrated on the day, each once, in the table's order.
  std::vector<std::string_view> names;
  DayObservances observances;
};

// The church day of a day of [0, lastDayCount] on a church calendar.
ChurchDay churchDayOf(DayCount day, ChurchCalendar calendar);
// The church days of several days, as churchDayOf gives each; the movable
// feasts of a Julian year and the fasting rules of a church calendar's year
// are dated once for all their days.
std::vector<ChurchDay> churchDaysOf(std::span<const DayCount> days,
                                    ChurchCalendar calendar);

// The feast a commemoration of the table names, as a Greek calendar prints
// it; empty for one that carries names only.
std::string_view feastText(const Commemoration& commemoration);

}  // namespace diarkes
