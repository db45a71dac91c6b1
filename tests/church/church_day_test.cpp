// The church day: the facts of a day as every answer shows them. A day of
// the movable cycle names its feast once, the table's day counted from
// Easter folded into it with its names; a fixed day that moves after Easter
// is kept, marked moved, on its new day only; names come once each.
#include "church/church_day.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "calendar/date_conversion.hpp"
#include "calendar/movable_feasts.hpp"
#include "church/movable_cycle.hpp"
#include "church/octoechos.hpp"

namespace diarkes {
namespace {

bool hasName(const std::vector<std::string_view>& names,
             std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

const DayFeast* feastNamed(const ChurchDay& day, std::string_view part) {
  for (const DayFeast& feast : day.feasts) {
    if (feast.name.find(part) != std::string_view::npos) {
      return &feast;
    }
  }
  return nullptr;
}

TEST(ChurchDay, EasterIsNamedOnceByTheMovableCycleWithTheTablesNames) {
  for (const int year : {1000, 1583, 1924, 2027, 2599}) {
    SCOPED_TRACE(year);
    const ChurchDay day =
        churchDayOf(orthodoxEasterCount(year), ChurchCalendar::New);
    ASSERT_FALSE(day.feasts.empty());
    const DayFeast& easter = day.feasts.front();
    EXPECT_EQ(easter.kind, FeastKind::movable);
    EXPECT_FALSE(easter.rank.has_value());
    EXPECT_EQ(easter.fromEaster, 0);
    // The table's E+0 line gave its names to the cycle's feast, and no feast
    // of its own.
    EXPECT_TRUE(hasName(easter.names, "Αναστάσιος"));
    const auto sameText = std::count_if(
        day.feasts.begin(), day.feasts.end(),
        [&](const DayFeast& feast) { return feast.name == easter.name; });
    EXPECT_EQ(sameText, 1);
  }
}

// Saint George, 23 April, goes to Easter Monday when it falls on or before
// Easter: in 2027 Easter is 2 May, in 2030 28 April, in 2021 2 May; in 2028
// (16 April) the day stays.
TEST(ChurchDay, AFixedDayMovedAfterEasterIsKeptOnItsNewDayOnly) {
  const struct {
    int year;
    bool moved;
  } cases[] = {{2027, true}, {2030, true}, {2021, true}, {2028, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    const DayCount easter = orthodoxEasterCount(c.year);
    const DayCount fixed = gregorianDayCount({c.year, 4, 23});
    const ChurchDay monday = churchDayOf(easter + 1, ChurchCalendar::New);
    const ChurchDay onDate = churchDayOf(fixed, ChurchCalendar::New);
    const DayFeast* moved = feastNamed(monday, "Γεωργίου");
    const DayFeast* kept = feastNamed(onDate, "Γεωργίου");
    if (c.moved) {
      ASSERT_NE(moved, nullptr);
      EXPECT_EQ(moved->kind, FeastKind::moved);
      EXPECT_EQ(moved->fromEaster, 1);
      EXPECT_TRUE(hasName(monday.names, "Γεώργιος"));
      EXPECT_EQ(kept, nullptr);
    } else {
      ASSERT_NE(kept, nullptr);
      EXPECT_EQ(kept->kind, FeastKind::fixed);
      EXPECT_FALSE(kept->fromEaster.has_value());
      EXPECT_EQ(moved, nullptr);
    }
  }
}

// Over a whole year on both calendars: the day's names are the union of
// its feasts' names, each once; every feast of the table has its rank and
// an Easter distance exactly when it is not fixed.
TEST(ChurchDay, NamesComeOnceAndKindsAgreeWithTheDistanceFromEaster) {
  for (const ChurchCalendar calendar :
       {ChurchCalendar::New, ChurchCalendar::Old}) {
    const DayCount first = gregorianDayCount({2027, 1, 1});
    for (DayCount count = first; count < first + 365; ++count) {
      const ChurchDay day = churchDayOf(count, calendar);
      ASSERT_EQ(day.day, count);
      std::set<std::string_view> fromFeasts;
      for (const DayFeast& feast : day.feasts) {
        fromFeasts.insert(feast.names.begin(), feast.names.end());
        EXPECT_EQ(feast.fromEaster.has_value(), feast.kind != FeastKind::fixed)
            << count;
        // Counted from the Easter of the day's Julian year.
        const DayCount easter = orthodoxEasterCount(julianDateOf(count).year);
        EXPECT_EQ(feast.fromEaster.value_or(0),
                  feast.fromEaster ? count - easter : 0);
      }
      const std::set<std::string_view> names(day.names.begin(),
                                             day.names.end());
      EXPECT_EQ(names.size(), day.names.size()) << count;
      EXPECT_EQ(names, fromFeasts) << count;
    }
  }
}

// The day's fast is read on the calendar asked for (the old one moves the
// fixed fasts with the fixed feasts), its tone and holiday from the day.
TEST(ChurchDay, CarriesTheFastToneAndHolidayOfItsDayAndCalendar) {
  const DayCount first = gregorianDayCount(CalendarDate{2027, 1, 1});
  int differ = 0;
  for (DayCount day = first; day < first + 365; ++day) {
    for (const ChurchCalendar calendar :
         {ChurchCalendar::New, ChurchCalendar::Old}) {
      const DayObservances seen = churchDayOf(day, calendar).observances;
      EXPECT_EQ(seen.fasting, fastingOn(day, calendar)) << day;
      const WeekTone tone = toneOf(day);
      EXPECT_EQ(seen.tone, tone.tone) << day;
      EXPECT_EQ(seen.eothinon, tone.eothinon) << day;
      EXPECT_EQ(seen.toneNote, tone.note) << day;
      const auto holiday = publicHolidayOn(day);
      ASSERT_EQ(seen.holiday.has_value(), holiday.has_value()) << day;
      if (holiday) {
        EXPECT_EQ(seen.holiday->id, holiday->id) << day;
      }
    }
    differ += churchDayOf(day, ChurchCalendar::New).observances.fasting !=
                      churchDayOf(day, ChurchCalendar::Old).observances.fasting
                  ? 1
                  : 0;
  }
  EXPECT_GT(differ, 20);  // the fixed fasts 13 days apart
}

// The Sunday of Gregory Palamas is in the movable list from the year the
// table keeps it, and every feast of the list is the first feast of its day.
TEST(ChurchDay, TheMovableListIsTheCyclesDaysFromTheYearEachIsKept) {
  for (const int year : {1367, 1368, 2027}) {
    bool palamas = false;
    for (const DatedFeast& feast : orthodoxFeastsOf(year)) {
      palamas = palamas || feast.feast->daysFromEaster == -35;
      const ChurchDay day = churchDayOf(feast.day, ChurchCalendar::New);
      ASSERT_FALSE(day.feasts.empty()) << year << " " << feast.feast->id;
      EXPECT_EQ(day.feasts.front().name, feast.feast->name) << year;
      EXPECT_EQ(day.feasts.front().kind, FeastKind::movable) << year;
    }
    EXPECT_EQ(palamas, year >= 1368) << year;
  }
}

// Every fact of a church day, as one text to compare. (Built by appending:
// GCC 12 takes a literal before a std::string for an overlapping copy.)
std::string factsOf(const ChurchDay& day) {
  std::string facts = std::to_string(day.day);
  const auto add = [&facts](std::string_view fact) {
    facts += '|';
    facts += fact;
  };
  for (const DayFeast& feast : day.feasts) {
    add(feast.name);
    add(std::to_string(static_cast<int>(feast.kind)));
    add(feast.rank ? std::to_string(static_cast<int>(*feast.rank)) : "-");
    add(feast.fromEaster ? std::to_string(*feast.fromEaster) : "-");
    for (const std::string_view name : feast.names) {
      add(name);
    }
  }
  add("names");
  for (const std::string_view name : day.names) {
    add(name);
  }
  const DayObservances& seen = day.observances;
  add(fastingId(seen.fasting));
  add(std::to_string(seen.tone.value_or(0)));
  add(std::to_string(seen.eothinon.value_or(0)));
  add(seen.toneNote);
  add(seen.holiday ? seen.holiday->id : "");
  return facts;
}

// The years churchDaysOf dates once for many days turn where each does:
// the Julian year in mid-January of the new calendar, the church year on 1
// January of its calendar, the change of calendar within 1924. Across each
// turn every day is the day churchDayOf gives alone.
TEST(ChurchDays, AreTheDaysOneByOneAcrossTheTurnsOfTheYears) {
  for (const ChurchCalendar calendar :
       {ChurchCalendar::New, ChurchCalendar::Old}) {
    for (const DayCount first :
         {gregorianDayCount({1923, 12, 1}), gregorianDayCount({2026, 12, 1}),
          julianDayCount({1581, 12, 1}), gregorianDayCount({2599, 12, 1})}) {
      std::vector<DayCount> days;
      for (DayCount day = first; day < first + 140 && day <= lastDayCount;
           ++day) {
        days.push_back(day);
      }
      const std::vector<ChurchDay> together = churchDaysOf(days, calendar);
      ASSERT_EQ(together.size(), days.size());
      for (std::size_t i = 0; i < days.size(); ++i) {
        ASSERT_EQ(factsOf(together[i]), factsOf(churchDayOf(days[i], calendar)))
            << days[i];
      }
    }
  }
}

}  // namespace
}  // namespace diarkes
