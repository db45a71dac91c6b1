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

// The fast, the tone and the holiday of a day, its fast from the dated
// year when there is one: the one place their rules are applied for an
// answer.
DayObservances observancesOf(DayCount day, ChurchCalendar calendar,
                             const std::optional<FastingYear>& fasting) {
  const WeekTone tone = toneOf(day);
  return {fasting ? fastingOn(day, *fasting) : fastingOn(day, calendar),
          tone.tone, tone.eothinon, tone.note, publicHolidayOn(day)};
}

}  // namespace

std::string_view feastText(const Commemoration& commemoration) {
  return commemoration.feast;
}

namespace {

// The movable feasts of one Julian year on their days, with its Orthodox
// Easter.
struct MovableDays {
  int year = 0;
  DayCount easter = 0;
  std::vector<DatedFeast> feasts;
};

// The years a day's facts are read in, each dated once for all the days of
// it an answer shows: the Julian year of its movable feasts, the church
// calendar's year of its commemorations and, when an answer shows many
// days, of its fasts (a day alone reads the fasting rules one by one).
struct DatedYears {
  ChurchCalendar calendar = ChurchCalendar::New;
  MovableDays movable;
  std::optional<ChurchYear> church;
  std::optional<FastingYear> fasting;
};

// The years of a day, dated unless they are already (there is no Julian
// year 0). Easter and the days counted from it never reach the turn of
// the Julian year.
void dateYearsOf(DayCount day, DatedYears& years) {
  const int year = julianDateOf(day).year;
  if (years.movable.year != year) {
    years.movable = {year, orthodoxEasterCount(year), orthodoxFeastsOf(year)};
  }
  if (!years.church || day < years.church->first || day > years.church->last) {
    years.church =
        churchYearOf(churchDateOf(day, years.calendar).year, years.calendar);
    years.fasting.reset();
  }
}

// The church day of a day of the years dated.
ChurchDay churchDayIn(DayCount day, const DatedYears& years) {
  const MovableDays& movable = years.movable;
  ChurchDay found{day, years.calendar, {}, {}, {}};
  // Most days keep a few feasts and a dozen names: room for them at once.
  found.feasts.reserve(4);
  found.names.reserve(16);
  // The list is in the order of the year, a feast a day at most.
  const auto listed =
      std::ranges::lower_bound(movable.feasts, day, {}, &DatedFeast::day);
  if (listed != movable.feasts.end() && listed->day == day) {
    found.feasts.push_back({listed->feast->name,
                            FeastKind::movable,
                            std::nullopt,
                            listed->feast->daysFromEaster,
                            {}});
  }
  const bool movableDay = !found.feasts.empty();
  for (const Commemoration* commemoration :
       commemorationsOn(day, *years.church)) {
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
    with->names.reserve(with->names.size() + commemoration->names.count);
    forEachName(*commemoration, [&](std::string_view name) {
      with->names.push_back(name);
      addOnce(found.names, name);
    });
  }
  found.observances = observancesOf(day, years.calendar, years.fasting);
  return found;
}

}  // namespace

ChurchDay churchDayOf(DayCount day, ChurchCalendar calendar) {
  DatedYears years{calendar, {}, std::nullopt, std::nullopt};
  dateYearsOf(day, years);
  return churchDayIn(day, years);
}

std::vector<ChurchDay> churchDaysOf(std::span<const DayCount> days,
                                    ChurchCalendar calendar) {
  std::vector<ChurchDay> found;
  found.reserve(days.size());
  DatedYears years{calendar, {}, std::nullopt, std::nullopt};
  for (const DayCount day : days) {
    dateYearsOf(day, years);
    if (!years.fasting) {
      years.fasting = fastingYearOf(*years.church);
    }
    found.push_back(churchDayIn(day, years));
  }
  return found;
}

}  // namespace diarkes
