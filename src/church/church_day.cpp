#include "church/church_day.hpp"

#include <algorithm>

#include "calendar/date_conversion.hpp"
#include "calendar/movable_feasts.hpp"
#include "church/movable_cycle.hpp"
#include "church/octoechos.hpp"

namespace diarkes {

namespace {

void addOnce(std::vector<std::string_view>& names, std::string_view name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    names.push_back(name);
  }
}

// A commemoration of the table as a feast of its day, whose Orthodox Easter
// is `easter`.
DayFeast feastOf(const Commemoration& commemoration, DayCount day,
                 DayCount easter) {
  DayFeast feast{feastText(commemoration),
                 FeastKind::fixed,
                 commemoration.rank,
                 std::nullopt,
                 {}};
  if (commemoration.fromEaster) {
    feast.kind = FeastKind::movable;
    feast.fromEaster = day - easter;
  } else if (commemoration.movesAfterEaster &&
             day - easter == commemoration.movedOffset) {
    feast.kind = FeastKind::moved;
    feast.fromEaster = day - easter;
  }
  return feast;
}

// The fast, the tone and the holiday of a day: the one place their rules
// are applied for an answer.
DayObservances observancesOf(DayCount day, ChurchCalendar calendar) {
  const WeekTone tone = toneOf(day);
  return {fastingOn(day, calendar), tone.tone, tone.eothinon, tone.note,
          publicHolidayOn(day)};
}

}  // namespace

std::string_view feastText(const Commemoration& commemoration) {
  return commemoration.feast;
}

namespace {

// The movable feasts of one Julian year on their days, with its Orthodox
// Easter: dated once for all the days of the year an answer shows.
struct MovableDays {
  int year = 0;
  DayCount easter = 0;
  std::vector<DatedFeast> feasts;
};

MovableDays movableDaysOf(int year) {
  return {year, orthodoxEasterCount(year), orthodoxFeastsOf(year)};
}

// The church day of a day of `movable`'s Julian year.
ChurchDay churchDayIn(DayCount day, ChurchCalendar calendar,
                      const MovableDays& movable) {
  ChurchDay found{day, calendar, {}, {}, {}};
  // Most days keep a few feasts and a dozen names: room for them at once.
  found.feasts.reserve(4);
  found.names.reserve(16);
  for (const DatedFeast& feast : movable.feasts) {
    if (feast.day == day) {
      found.feasts.push_back({feast.feast->name,
                              FeastKind::movable,
                              std::nullopt,
                              feast.feast->daysFromEaster,
                              {}});
    }
  }
  const bool movableDay = !found.feasts.empty();
  for (const Commemoration* commemoration : commemorationsOn(day, calendar)) {
    // A day of the movable cycle is named once, by the movable list.
    DayFeast* with = nullptr;
    if (movableDay && commemoration->fromEaster) {
      with = &found.feasts.front();
    } else {
      found.feasts.push_back(feastOf(*commemoration, day, movable.easter));
      with = &found.feasts.back();
    }
    // The table holds a name once a day (its generator checks it), so a
    // feast's names, a commemoration's own or those of the days counted
    // from Easter folded into one, are each there once already. The day's
    // list gathers the rows of different dates (a day's own, 29 February's,
    // one moved to it, one counted from Easter) and may meet a name twice.
    const auto names = namesOf(*commemoration);
    with->names.reserve(with->names.size() + names.size());
    with->names.insert(with->names.end(), names.begin(), names.end());
    for (const std::string_view name : names) {
      addOnce(found.names, name);
    }
  }
  found.observances = observancesOf(day, calendar);
  return found;
}

}  // namespace

ChurchDay churchDayOf(DayCount day, ChurchCalendar calendar) {
  // Easter and the days counted from it never reach the turn of the year.
  return churchDayIn(day, calendar, movableDaysOf(julianDateOf(day).year));
}

std::vector<ChurchDay> churchDaysOf(std::span<const DayCount> days,
                                    ChurchCalendar calendar) {
  std::vector<ChurchDay> found;
  found.reserve(days.size());
  std::optional<MovableDays> movable;
  for (const DayCount day : days) {
    const int year = julianDateOf(day).year;
    if (!movable || movable->year != year) {
      movable = movableDaysOf(year);
    }
    found.push_back(churchDayIn(day, calendar, *movable));
  }
  return found;
}

}  // namespace diarkes
