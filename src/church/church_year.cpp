#include "church/church_year.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "calendar/calendar_rules.hpp"
#include "calendar/movable_feasts.hpp"
#include "text/folded_text.hpp"
#include "text/utf8.hpp"

namespace diarkes {

namespace {

// The first day of the new calendar: 23 March 1924.
constexpr DayCount firstNewCalendarDay = lastJulianChurchDay + 1;
static_assert(gregorianDateOf(firstNewCalendarDay) ==
              switchOfChurch.firstGregorianDate);

// The day a date of the church calendar of its year names, or nothing where
// the Church of Greece's change of calendar left the date out.
std::optional<DayCount> dayOnChurchCalendar(CalendarDate date,
                                            ChurchCalendar calendar) {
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

// Edits (insertions, deletions, replacements) between two folded names, or
// a number above most once no way through stays within most edits. row is
// the working row, kept by the caller from one name to the next.
struct EditBound {
  std::size_t most;
  std::vector<std::size_t>& row;
};
std::size_t editDistance(const std::u32string& a, const std::u32string& b,
                         EditBound bound) {
  std::vector<std::size_t>& row = bound.row;
  row.resize(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) {
    row[j] = j;
  }
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    std::size_t least = row[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1,
                         diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
      least = std::min(least, row[j]);
    }
    if (least > bound.most) {
      return bound.most + 1;  // a row's least never falls in the next
    }
  }
  return row[b.size()];
}

// The searches below rest on the orders the generator writes.
static_assert(std::adjacent_find(fullNames.begin(), fullNames.end(),
                                 [](const FullName& a, const FullName& b) {
                                   return std::string_view(a.name) >=
                                          std::string_view(b.name);
                                 }) == fullNames.end());
static_assert(std::adjacent_find(nameKeys.begin(), nameKeys.end(),
                                 [](const NameKey& a, const NameKey& b) {
                                   return std::string_view(a.key) >=
                                          std::string_view(b.key);
                                 }) == nameKeys.end());

// The days from Easter a commemoration may be counted.
constexpr int earliestOffset = earliestEasterOffset;
constexpr int latestOffset = latestEasterOffset;

// The places of the table's rows, in the table's order: the fixed days as
// 31 days of each month, then the days counted from Easter by offset.
constexpr std::size_t fixedPlaces = std::size_t{12} * 31;
constexpr std::size_t placeCount =
    fixedPlaces + static_cast<std::size_t>(latestOffset - earliestOffset + 1);

constexpr std::size_t fixedPlace(int month, int day) {
  return static_cast<std::size_t>((month - 1) * 31 + day - 1);
}

constexpr std::size_t easterPlace(int fromEaster) {
  return fixedPlaces + static_cast<std::size_t>(fromEaster - earliestOffset);
}

constexpr std::size_t placeOf(const Commemoration& c) {
  return c.fromEaster ? easterPlace(c.easterOffset)
                      : fixedPlace(c.month, c.day);
}

// The index below rests on the table's order: the fixed days by date, then
// the days counted from Easter by offset, as the generator writes them.
static_assert(std::is_sorted(commemorations.begin(), commemorations.end(),
                             [](const Commemoration& a,
                                const Commemoration& b) {
                               return placeOf(a) < placeOf(b);
                             }));
static_assert(std::all_of(commemorations.begin(), commemorations.end(),
                          [](const Commemoration& c) {
                            return c.fromEaster
                                       ? c.easterOffset >= earliestOffset &&
                                             c.easterOffset <= latestOffset
                                       : c.month >= 1 && c.month <= 12 &&
                                             c.day >= 1 && c.day <= 31;
                          }));

// Where the rows of each place start in the table, and after the last
// place the table's end: the rows of a place run to the next place's
// start. Worked out when the program is built, so that a day finds its
// rows without a search.
constexpr auto placeStarts = [] {
  std::array<std::uint16_t, placeCount + 1> starts{};
  std::size_t row = 0;
  for (std::size_t place = 0; place <= placeCount; ++place) {
    while (row < commemorations.size() &&
           placeOf(commemorations[row]) < place) {
      ++row;
    }
    starts[place] = static_cast<std::uint16_t>(row);
  }
  return starts;
}();

struct RowRange {
  std::size_t first;
  std::size_t end;
};

constexpr RowRange rowsAt(std::size_t place) {
  return {placeStarts[place], placeStarts[place + 1]};
}

// The most rows of one place of each kind, for the bound of a day's
// commemorations.
constexpr std::size_t mostRowsOfPlaces(std::size_t first, std::size_t end) {
  std::size_t most = 0;
  for (std::size_t place = first; place < end; ++place) {
    most = std::max(most, rowsAt(place).end - rowsAt(place).first);
  }
  return most;
}

// A day holds the rows of its date, of 29 February when it is kept on 28
// February, those moved to it after Easter and those of its offset from
// Easter.
static_assert(mostRowsOfPlaces(0, fixedPlaces) +
                  mostRowsOfPlaces(fixedPlace(2, 29), fixedPlace(2, 29) + 1) +
                  movedCommemorations.size() +
                  mostRowsOfPlaces(fixedPlaces, placeCount) <=
              mostCommemorationsOnADay);

std::optional<DayCount> celebrationDayIn(const Commemoration& commemoration,
                                         const ChurchYear& year) {
  if (year.year < commemoration.keptFrom) {
    return std::nullopt;
  }
  if (commemoration.fromEaster) {
    return year.easter + commemoration.easterOffset;
  }
  int day = commemoration.day;
  if (commemoration.month == 2 && day == 29 &&
      !isLeapInChurchCalendar(year.year, year.calendar)) {
    day = 28;
  }
  std::optional<DayCount> count =
      dayOnChurchCalendar({year.year, commemoration.month, day}, year.calendar);
  if (count && commemoration.movesAfterEaster &&
      *count < year.easter + commemoration.movedOffset) {
    count = year.easter + commemoration.movedOffset;
  }
  if (count && commemoration.keptOnSunday) {
    *count += (8 - weekdayOf(*count)) % 7;  // weekday 1 is Sunday
  }
  return count;
}

// The rows of the table a full name is celebrated on.
std::span<const std::uint16_t> rowsOf(std::string_view fullName) {
  const auto at = std::lower_bound(fullNames.begin(), fullNames.end(), fullName,
                                   [](const FullName& a, std::string_view b) {
                                     return std::string_view(a.name) < b;
                                   });
  if (at == fullNames.end() || std::string_view(at->name) != fullName) {
    return {};
  }
  return std::span(fullNameDays).subspan(at->first, at->count);
}

// The full names a key stands for.
std::vector<std::string_view> namesUnder(std::string_view key) {
  std::vector<std::string_view> names;
  const auto at = std::lower_bound(nameKeys.begin(), nameKeys.end(), key,
                                   [](const NameKey& a, std::string_view b) {
                                     return std::string_view(a.key) < b;
                                   });
  if (at != nameKeys.end() && std::string_view(at->key) == key) {
    for (const std::uint16_t name :
         std::span(nameKeyNames).subspan(at->first, at->count)) {
      names.emplace_back(fullNames[name].name);
    }
  }
  return names;
}

std::string_view withoutSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The names of the table closest to a key that matched nothing: within a
// third of its letters (at least one edit), at most three, the nearest
// first, the table's order among equals.
std::vector<std::string_view> namesNear(const std::u32string& wanted,
                                        bool latin) {
  const std::size_t most = std::max<std::size_t>(1, wanted.size() / 3);
  std::vector<std::pair<std::size_t, std::string_view>> near;
  std::u32string candidate;
  std::vector<std::size_t> row;
  for (const KnownName& known : knownNames) {
    const std::string_view key = latin ? known.latinKey : known.greekKey;
    // Edits are at least the difference in length: most names are passed
    // over without working out their distance.
    const auto letters =
        static_cast<std::size_t>(std::ranges::count_if(key, [](char c) {
          return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
        }));
    if (std::max(letters, wanted.size()) - std::min(letters, wanted.size()) >
        most) {
      continue;
    }
    candidate.clear();
    for (std::string_view rest = key; !rest.empty();) {
      const Utf8Char c = decodeUtf8Char(rest);
      candidate += c.codePoint;
      rest.remove_prefix(c.length);
    }
    const std::size_t distance = editDistance(wanted, candidate, {most, row});
    if (distance <= most) {
      near.emplace_back(distance, known.name);
    }
  }
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) {
    return a.first < b.first;
  });
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < near.size() && i < 3; ++i) {
    names.push_back(near[i].second);
  }
  return names;
}

// A text in Latin letters as Greeks often write their letters in it: x for
// χ (which is also ξ), h for η (which is also χ), u for υ (which is also
// ου). Each of the readings is tried in turn, the fewest changes first; the
// full names of the first that is a name.
std::string greeklishReading(std::string_view typed, unsigned readAs) {
  constexpr unsigned chi = 1;
  constexpr unsigned eta = 2;
  constexpr unsigned upsilon = 4;
  std::string reading;
  char before = '\0';
  for (const char c : typed) {
    const char small = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    const bool diphthong = before == 'a' || before == 'e' || before == 'o';
    if ((readAs & chi) != 0 && small == 'x') {
      reading += "ch";
    } else if ((readAs & eta) != 0 && small == 'h') {
      reading += 'i';
    } else if ((readAs & upsilon) != 0 && small == 'u' && !diphthong) {
      reading += 'y';
    } else {
      reading += small;
    }
    before = small;
  }
  return reading;
}

std::vector<std::string_view> namesInGreeklish(std::string_view typed) {
  for (const unsigned readAs : {1U, 2U, 4U, 3U, 5U, 6U, 7U}) {
    std::vector<std::string_view> names =
        namesUnder(latinKey(greeklishReading(typed, readAs)));
    if (!names.empty()) {
      return names;
    }
  }
  return {};
}

}  // namespace

CalendarDate churchDateOf(DayCount day, ChurchCalendar calendar) {
  return calendar == ChurchCalendar::Old || day <= lastJulianChurchDay
             ? julianDateOf(day)
             : gregorianDateOf(day);
}

ChurchYear churchYearOf(int year, ChurchCalendar calendar) {
  // 1 January is a date of every year on both calendars.
  return {year, calendar, *dayOnChurchCalendar({year, 1, 1}, calendar),
          *dayOnChurchCalendar({year + 1, 1, 1}, calendar) - 1,
          orthodoxEasterCount(year)};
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
  return celebrationDayIn(commemoration, churchYearOf(year, calendar));
}

DayCommemorations commemorationsOn(DayCount day, ChurchCalendar calendar) {
  return commemorationsOn(
      day, churchYearOf(churchDateOf(day, calendar).year, calendar));
}

DayCommemorations commemorationsOn(DayCount day, const ChurchYear& year) {
  const CalendarDate date = churchDateOf(day, year.calendar);
  DayCommemorations found;
  const auto addIfOnTheDay = [&](RowRange rows) {
    for (std::size_t row = rows.first; row < rows.end; ++row) {
      const Commemoration& commemoration = commemorations[row];
      if (celebrationDayIn(commemoration, year) == day) {
        found.rows[found.count++] = &commemoration;
      }
    }
  };
  const RowRange ofDate = rowsAt(fixedPlace(date.month, date.day));
  // A row moved to the day after Easter or to a Sunday comes from an
  // earlier date of the year, so from earlier in the table; one of the
  // day's own date is read with the date's rows.
  for (const std::size_t row : movedCommemorations) {
    const Commemoration& moved = commemorations[row];
    const bool mayFall = moved.keptOnSunday
                             ? weekdayOf(day) == 1
                             : day - year.easter == moved.movedOffset;
    if (row < ofDate.first && mayFall) {
      addIfOnTheDay({row, row + 1});
    }
  }
  addIfOnTheDay(ofDate);
  if (date.month == 2 && date.day == 28 &&
      !isLeapInChurchCalendar(date.year, year.calendar)) {
    addIfOnTheDay(rowsAt(fixedPlace(2, 29)));
  }
  const int fromEaster = day - year.easter;
  if (fromEaster >= earliestOffset && fromEaster <= latestOffset) {
    addIfOnTheDay(rowsAt(easterPlace(fromEaster)));
  }
  return found;
}

NameLookup lookUpName(std::string_view typed) {
  typed = withoutSpaces(typed);
  const bool latin = hasLatinLetter(typed);
  const std::string key = latin ? latinKey(typed) : foldedKey(typed);
  NameLookup lookup;
  lookup.fullNames = namesUnder(key);
  if (lookup.fullNames.empty() && latin) {
    lookup.fullNames = namesInGreeklish(typed);
  }
  // No name of the table is near a text far longer than any name.
  constexpr std::size_t longestNear = 40;
  const std::u32string wanted = codePoints(key);
  if (lookup.fullNames.empty() && !wanted.empty() &&
      foldedText(typed).size() <= longestNear) {
    lookup.suggestions = namesNear(wanted, latin);
  }
  return lookup;
}

std::vector<NameDay> nameDaysIn(int year,
                                const std::vector<std::string_view>& fullNames,
                                ChurchCalendar calendar) {
  // Each row once, under the first name asked for that it celebrates.
  std::vector<std::pair<std::size_t, std::string_view>> rows;
  for (const std::string_view fullName : fullNames) {
    for (const std::size_t row : rowsOf(fullName)) {
      if (std::none_of(rows.begin(), rows.end(),
                       [row](const auto& r) { return r.first == row; })) {
        rows.emplace_back(row, fullName);
      }
    }
  }
  std::vector<std::pair<std::size_t, NameDay>> days;
  for (const auto& [row, fullName] : rows) {
    const Commemoration& commemoration = commemorations[row];
    // On the old calendar a day of the church year may fall in the next
    // civil year (Christmas on 7 January): the years around are asked too.
    for (int churchYear = std::max(1, year - 1);
         churchYear <= std::min(2599, year + 1); ++churchYear) {
      const auto day = celebrationDay(commemoration, churchYear, calendar);
      if (day && civilDateOf(*day).year == year) {
        days.push_back({row, {*day, &commemoration, fullName}});
      }
    }
  }
  // In the order of the year, the table's order on one day.
  std::sort(days.begin(), days.end(), [](const auto& a, const auto& b) {
    return std::pair(a.second.day, a.first) < std::pair(b.second.day, b.first);
  });
  std::vector<NameDay> ordered;
  ordered.reserve(days.size());
  for (const auto& day : days) {
    ordered.push_back(day.second);
  }
  return ordered;
}

}  // namespace diarkes
