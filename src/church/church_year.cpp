#include "church/church_year.hpp"

#include <algorithm>
#include <array>

#include "calendar/calendar_rules.hpp"
#include "calendar/movable_feasts.hpp"
#include "text/folded_text.hpp"

namespace diarkes {

namespace {

// The first day of the new calendar: 23 March 1924.
constexpr DayCount firstNewCalendarDay = lastJulianChurchDay + 1;
static_assert(gregorianDateOf(firstNewCalendarDay) ==
              switchOfChurch.firstGregorianDate);

// The day a date of the church calendar of its year names, or nothing where
// the Church of Greece's change of calendar left the date out.
std::optional<DayCount> churchDay(CalendarDate date, ChurchCalendar calendar) {
  const CalendarSwitch& change = switchOfChurch;
  const bool julian = calendar == ChurchCalendar::Old ||
                      date.year < change.lastJulianDate.year ||
                      (date.year == change.lastJulianDate.year &&
                       date <= change.lastJulianDate);
  if (julian) {
    return julianDayCount(date);
  }
  if (date < change.firstGregorianDate) {
    return std::nullopt;
  }
  return gregorianDayCount(date);
}

bool isLeapInChurchCalendar(int year, ChurchCalendar calendar) {
  // The year of the change, 1924, is a leap year in both calendars.
  return calendar == ChurchCalendar::Old ||
                 year < switchOfChurch.lastJulianDate.year
             ? isJulianLeapYear(year)
             : isGregorianLeapYear(year);
}

// Edits (insertions, deletions, replacements) between two folded names.
std::size_t editDistance(const std::u32string& a, const std::u32string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) {
    row[j] = j;
  }
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1,
                         diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

void addOnce(std::vector<std::string_view>& list, std::string_view name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) {
    list.push_back(name);
  }
}

}  // namespace

CalendarDate churchDateOf(DayCount day, ChurchCalendar calendar) {
  return calendar == ChurchCalendar::Old || day <= lastJulianChurchDay
             ? julianDateOf(day)
             : gregorianDateOf(day);
}

CalendarDate civilDateOf(DayCount day) {
  return day >= firstGregorianDay ? gregorianDateOf(day) : julianDateOf(day);
}

DayCount civilMonthStart(int year, int month) {
  if (CalendarDate{year, month, 1} > firstGregorianDate) {
    return gregorianDayCount({year, month, 1});
  }
  return julianDayCount(year, month, 1);
}

std::optional<DayCount> celebrationDay(const Commemoration& commemoration,
                                       int year, ChurchCalendar calendar) {
  if (year < commemoration.keptFrom) {
    return std::nullopt;
  }
  const DayCount easter = orthodoxEasterCount(year);
  if (commemoration.fromEaster) {
    return easter + commemoration.easterOffset;
  }
  int day = commemoration.day;
  if (commemoration.month == 2 && day == 29 &&
      !isLeapInChurchCalendar(year, calendar)) {
    day = 28;
  }
  std::optional<DayCount> count =
      churchDay({year, commemoration.month, day}, calendar);
  if (count && commemoration.movesAfterEaster &&
      *count < easter + commemoration.movedOffset) {
    count = easter + commemoration.movedOffset;
  }
  return count;
}

std::vector<const Commemoration*> commemorationsOn(DayCount day,
                                                   ChurchCalendar calendar) {
  const CalendarDate date = churchDateOf(day, calendar);
  const int fromEaster = day - orthodoxEasterCount(date.year);
  const bool leapDayKeptEarlier = date.month == 2 && date.day == 28 &&
                                  !isLeapInChurchCalendar(date.year, calendar);
  std::vector<const Commemoration*> found;
  for (const Commemoration& commemoration : commemorations) {
    if (commemoration.fromEaster) {
      if (commemoration.easterOffset == fromEaster &&
          date.year >= commemoration.keptFrom) {
        found.push_back(&commemoration);
      }
      continue;
    }
    // Only a day that may land here is worked out in full.
    const bool mayLandHere =
        commemoration.movesAfterEaster ||
        (commemoration.month == date.month &&
         (commemoration.day == date.day ||
          (leapDayKeptEarlier && commemoration.day == 29)));
    if (mayLandHere &&
        celebrationDay(commemoration, date.year, calendar) == day) {
      found.push_back(&commemoration);
    }
  }
  return found;
}

std::vector<std::string_view> namesOf(const Commemoration& commemoration) {
  std::vector<std::string_view> names;
  std::string_view rest = commemoration.names;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    std::string_view name = rest.substr(0, comma);
    while (name.starts_with(' ')) {
      name.remove_prefix(1);
    }
    while (name.ends_with(' ')) {
      name.remove_suffix(1);
    }
    if (!name.empty()) {
      names.push_back(name);
    }
    rest = comma == std::string_view::npos ? std::string_view()
                                           : rest.substr(comma + 1);
  }
  return names;
}

NameLookup lookUpName(std::string_view typed) {
  const std::u32string wanted = foldedText(typed);
  NameLookup lookup;
  // Every name the table knows, full names first, each once.
  std::vector<std::string_view> known;
  for (const Commemoration& commemoration : commemorations) {
    for (const std::string_view name : namesOf(commemoration)) {
      if (foldedText(name) == wanted) {
        addOnce(lookup.fullNames, name);
      }
      addOnce(known, name);
    }
  }
  for (const ShortName& shortName : shortNames) {
    if (foldedText(shortName.shortForm) == wanted) {
      addOnce(lookup.fullNames, shortName.fullName);
    }
    addOnce(known, shortName.shortForm);
  }
  // No name of the table is near a text far longer than any name.
  constexpr std::size_t longestNear = 40;
  if (!lookup.fullNames.empty() || wanted.empty() ||
      wanted.size() > longestNear) {
    return lookup;
  }
  // The closest names within a third of the name's letters (at least one
  // edit), nearest first, the table's order among equals.
  const std::size_t most = std::max<std::size_t>(1, wanted.size() / 3);
  std::vector<std::pair<std::size_t, std::string_view>> near;
  for (const std::string_view name : known) {
    const std::size_t distance = editDistance(wanted, foldedText(name));
    if (distance <= most) {
      near.emplace_back(distance, name);
    }
  }
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) {
    return a.first < b.first;
  });
  for (std::size_t i = 0; i < near.size() && i < 3; ++i) {
    lookup.suggestions.push_back(near[i].second);
  }
  return lookup;
}

std::vector<NameDay> nameDaysIn(int year,
                                const std::vector<std::string_view>& fullNames,
                                ChurchCalendar calendar) {
  std::vector<NameDay> days;
  for (const Commemoration& commemoration : commemorations) {
    const std::vector<std::string_view> names = namesOf(commemoration);
    for (const std::string_view fullName : fullNames) {
      if (std::find(names.begin(), names.end(), fullName) == names.end()) {
        continue;
      }
      // On the old calendar a day of the church year may fall in the next
      // civil year (Christmas on 7 January): the years around are asked too.
      for (int churchYear = year - 1; churchYear <= year + 1; ++churchYear) {
        if (churchYear < 1 || churchYear > 2599) {
          continue;
        }
        const auto day = celebrationDay(commemoration, churchYear, calendar);
        if (day && civilDateOf(*day).year == year) {
          days.push_back({*day, &commemoration, fullName});
        }
      }
      break;  // the day once, under the first name asked for
    }
  }
  std::stable_sort(
      days.begin(), days.end(),
      [](const NameDay& a, const NameDay& b) { return a.day < b.day; });
  return days;
}

}  // namespace diarkes
