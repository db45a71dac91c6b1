#include "cli/church_answers.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "calendar/date_conversion.hpp"
#include "calendar/easter.hpp"
#include "calendar/movable_feasts.hpp"
#include "church/movable_feasts.hpp"
#include "cli/answers.hpp"
#include "cli/json_answers.hpp"

namespace diarkes {

namespace {

using Json = nlohmann::ordered_json;

// weekdays[weekday - 1] for Weekday [1, 7], Sunday first.
constexpr std::array<std::string_view, 7> weekdays = {
    "Κυριακή", "Δευτέρα", "Τρίτη", "Τετάρτη", "Πέμπτη", "Παρασκευή", "Σάββατο"};

constexpr std::array<std::string_view, 12> monthNames = {
    "Ιανουάριος",  "Φεβρουάριος", "Μάρτιος",   "Απρίλιος",
    "Μάιος",       "Ιούνιος",     "Ιούλιος",   "Αύγουστος",
    "Σεπτέμβριος", "Οκτώβριος",   "Νοέμβριος", "Δεκέμβριος"};

constexpr std::string_view feastsLabel = "Εορτές: ";
constexpr std::string_view namesLabel = "Ονομαστήρια: ";
constexpr std::string_view newCalendarTag = "(Εκκλησία της Ελλάδος)";
constexpr std::string_view oldCalendarTag = "(παλαιό ημερολόγιο)";

// The widths of the day columns: weekday, Julian date, Gregorian date.
constexpr std::size_t weekdayCells = 11;
constexpr std::size_t dateCells = 13;
// The movable feasts' names: the longest, the Sunday of the Publican and
// the Pharisee, and two blanks.
constexpr std::size_t feastNameCells = 39;
constexpr std::size_t lineCells = 80;

std::string_view weekdayOf(DayCount day) {
  return weekdays[static_cast<std::size_t>(diarkes::weekdayOf(day) - 1)];
}

// The screen cells of a UTF-8 text: one a character.
std::size_t cells(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(
      utf8.begin(), utf8.end(),
      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string padded(std::string_view text, std::size_t width) {
  std::string out(text);
  const std::size_t used = cells(text);
  if (used < width) {
    out.append(width - used, ' ');
  }
  return out;
}

std::string trimmed(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

std::string_view calendarKey(ChurchCalendar calendar) {
  return calendar == ChurchCalendar::Old ? "old" : "new";
}

bool hasGregorian(DayCount day) { return day >= firstGregorianDay; }

// Weekday, Julian date and, from 15 October 1582, Gregorian date.
std::string dayColumns(DayCount day) {
  std::string row = padded(weekdayOf(day), weekdayCells);
  row += padded(shownDate(julianDateOf(day)), dateCells);
  row += padded(hasGregorian(day) ? shownDate(gregorianDateOf(day)) : "",
                dateCells);
  return row;
}

std::string dayHeadings(bool withGregorian) {
  return trimmed(padded("Ημέρα", weekdayCells) + padded("Ιουλιανό", dateCells) +
                 (withGregorian ? "Γρηγοριανό" : "")) +
         "\n";
}

// A labelled list on lines of at most 80 cells, each item followed by its
// separator but the last, the lines after the first under the label's end.
std::string wrappedList(std::string_view indent, std::string_view label,
                        const std::vector<std::string_view>& items,
                        std::string_view separator) {
  std::string out;
  std::string line = std::string(indent) + std::string(label);
  const std::string under(cells(indent) + cells(label), ' ');
  bool lineHasItem = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::string piece(items[i]);
    if (i + 1 < items.size()) {
      piece += separator;
    }
    const std::size_t space = lineHasItem ? 1 : 0;
    if (lineHasItem && cells(line) + space + cells(piece) > lineCells) {
      out += trimmed(line) + "\n";
      line = under;
      lineHasItem = false;
    }
    line += (lineHasItem ? " " : "") + piece;
    lineHasItem = true;
  }
  return out + trimmed(line) + "\n";
}

// The feasts of a day: the movable feasts of the Orthodox cycle, then the
// table's commemorations, each text once.
struct DayFeast {
  std::string_view name;
  std::string_view kind;  // "movable", "great", "feast" or "saint"
  std::optional<int> offset;
};

struct ChurchDay {
  std::vector<DayFeast> feasts;
  std::vector<std::string_view> names;
};

std::string_view rankName(Rank rank) {
  switch (rank) {
    case Rank::great:
      return "great";
    case Rank::feast:
      return "feast";
    case Rank::saint:
      return "saint";
  }
  return "saint";
}

ChurchDay churchDay(DayCount day, ChurchCalendar calendar) {
  ChurchDay found;
  // The movable feasts of the Julian year the day is in: Easter and the
  // days counted from it never reach the turn of the year.
  const int year = julianDateOf(day).year;
  const DayCount easter = orthodoxEasterCount(year);
  for (const DatedFeast& feast : orthodoxFeastsOf(year)) {
    if (feast.day == day) {
      found.feasts.push_back(
          {feast.feast->name, "movable", feast.feast->daysFromEaster});
    }
  }
  const bool movableDay = !found.feasts.empty();
  for (const Commemoration* commemoration : commemorationsOn(day, calendar)) {
    // A day of the movable cycle is named once, by the movable feasts'
    // own list.
    const bool namedAlready = movableDay && commemoration->fromEaster;
    if (!commemoration->feast.empty() && !namedAlready) {
      std::optional<int> offset;
      if (commemoration->fromEaster || commemoration->movesAfterEaster) {
        offset = day - easter;
        if (!commemoration->fromEaster &&
            *offset != commemoration->movedOffset) {
          offset.reset();  // a moving day kept on its own date
        }
      }
      found.feasts.push_back(
          {commemoration->feast, rankName(commemoration->rank), offset});
    }
    for (const std::string_view name : namesOf(*commemoration)) {
      if (std::find(found.names.begin(), found.names.end(), name) ==
          found.names.end()) {
        found.names.push_back(name);
      }
    }
  }
  return found;
}

Json feastList(std::span<const MovableFeast> feasts,
               const std::vector<DatedFeast>& days) {
  Json list = Json::array();
  for (std::size_t i = 0; i < feasts.size(); ++i) {
    Json object = Json::object();
    object["id"] = feasts[i].id;
    object["name"] = feasts[i].name;
    object["english"] = feasts[i].english;
    object["offset"] = feasts[i].daysFromEaster;
    addDay(object, days[i].day);
    list.push_back(std::move(object));
  }
  return list;
}

std::string feastRow(const DatedFeast& feast, bool withJulian,
                     bool withGregorian) {
  std::string row = "  " + padded(feast.feast->name, feastNameCells) +
                    padded(weekdayOf(feast.day), weekdayCells);
  row +=
      padded(withJulian ? shownDate(julianDateOf(feast.day)) : "", dateCells);
  if (withGregorian) {
    row += shownDate(gregorianDateOf(feast.day));
  }
  return trimmed(row) + "\n";
}

std::string feastHeadings(std::string_view heading, bool withJulian,
                          bool withGregorian) {
  std::string row = padded(heading, 2 + feastNameCells + weekdayCells);
  row += padded(withJulian ? "Ιουλιανό" : "", dateCells);
  if (withGregorian) {
    row += "Γρηγοριανό";
  }
  return trimmed(row) + "\n";
}

// A name as typed, fit for one line: control characters shown as "?".
std::string shownName(std::string_view typed) {
  std::string shown(typed);
  for (char& c : shown) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7F) {
      c = '?';
    }
  }
  return shown;
}

}  // namespace

std::string movableFeastsAnswer(int year) {
  const bool gregorian = year >= firstGregorianEasterYear;
  std::string out = "Κινητές εορτές του " + zeroPadded(year, 4) + "\n\n";
  out += feastHeadings("Ορθόδοξες", true, gregorian);
  for (const DatedFeast& feast : orthodoxFeastsOf(year)) {
    out += feastRow(feast, true, gregorian);
  }
  out += "\n";
  // Before the reform the West counted Easter as the East did: its feasts
  // are given on the Julian calendar.
  out += feastHeadings("Δυτικές", !gregorian, gregorian);
  for (const DatedFeast& feast : westernFeastsOf(year)) {
    out += feastRow(feast, !gregorian, gregorian);
  }
  if (!gregorian) {
    out +=
        "\nΩς το 1582 το Δυτικό Πάσχα είναι το ίδιο, με τον Ιουλιανό "
        "υπολογισμό.\n";
  }
  return out;
}

std::string movableFeastsJson(int year) {
  Json object = Json::object();
  object["year"] = year;
  object["orthodox"] = feastList(orthodoxFeasts(), orthodoxFeastsOf(year));
  object["western_computus"] =
      westernComputus(year) == Computus::Gregorian ? "gregorian" : "julian";
  object["western"] = feastList(westernFeasts(), westernFeastsOf(year));
  return shownJson(object);
}

std::string churchDayLines(DayCount day, ChurchCalendar calendar,
                           std::string_view indent) {
  const ChurchDay found = churchDay(day, calendar);
  std::string out;
  if (!found.feasts.empty()) {
    std::vector<std::string_view> names;
    for (const DayFeast& feast : found.feasts) {
      names.push_back(feast.name);
    }
    out += wrappedList(indent, feastsLabel, names, ";");
  }
  if (!found.names.empty()) {
    out += wrappedList(indent, namesLabel, found.names, ",");
  }
  return out;
}

void addChurchDay(Json& object, DayCount day, ChurchCalendar calendar) {
  const ChurchDay found = churchDay(day, calendar);
  object["church"] = calendarKey(calendar);
  Json feasts = Json::array();
  for (const DayFeast& feast : found.feasts) {
    Json entry = Json::object();
    entry["name"] = feast.name;
    entry["kind"] = feast.kind;
    if (feast.offset) {
      entry["offset"] = *feast.offset;
    } else {
      entry["offset"] = nullptr;
    }
    feasts.push_back(std::move(entry));
  }
  object["feasts"] = std::move(feasts);
  object["names"] = found.names;
}

std::vector<DayCount> civilMonthDays(int month, int year) {
  const DayCount first = civilMonthStart(year, month);
  const int count = livedMonthDays(switchOf1582, year, month).count;
  std::vector<DayCount> days;
  days.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    days.push_back(first + i);
  }
  return days;
}

std::string_view calendarTag(ChurchCalendar calendar) {
  return calendar == ChurchCalendar::Old ? oldCalendarTag : newCalendarTag;
}

std::string churchMonthTitle(int month, int year, ChurchCalendar calendar) {
  return "Εορτές και ονομαστήρια: " +
         std::string(monthNames[static_cast<std::size_t>(month - 1)]) + " " +
         zeroPadded(year, 4) + " " + std::string(calendarTag(calendar));
}

std::string churchMonthAnswer(int month, int year, ChurchCalendar calendar) {
  const std::vector<DayCount> days = civilMonthDays(month, year);
  std::string out = churchMonthTitle(month, year, calendar) + "\n\n";
  out += dayHeadings(hasGregorian(days.back()));
  for (const DayCount day : days) {
    out += trimmed(dayColumns(day)) + "\n";
    out += churchDayLines(day, calendar, "  ");
  }
  return out;
}

std::string churchMonthJson(int month, int year, ChurchCalendar calendar) {
  Json object = Json::object();
  object["year"] = year;
  object["month"] = month;
  object["church"] = calendarKey(calendar);
  Json days = Json::array();
  for (const DayCount day : civilMonthDays(month, year)) {
    Json entry = Json::object();
    addDay(entry, day);
    Json feasts = Json::object();
    addChurchDay(feasts, day, calendar);
    entry["feasts"] = std::move(feasts["feasts"]);
    entry["names"] = std::move(feasts["names"]);
    days.push_back(std::move(entry));
  }
  object["days"] = std::move(days);
  return shownJson(object);
}

NameAnswer nameAnswer(std::string_view typed, int from,
                      std::optional<int> range, ChurchCalendar calendar,
                      bool json) {
  const bool oneYear = !range;
  const int to = range.value_or(from);
  const NameLookup lookup = lookUpName(typed);
  if (lookup.fullNames.empty()) {
    std::string greek = "κανείς δεν έχει το όνομα: " + shownName(typed);
    std::string english = "no one bears the name: " + shownName(typed);
    if (!lookup.suggestions.empty()) {
      std::string names;
      for (const std::string_view name : lookup.suggestions) {
        names += (names.empty() ? "" : ", ") + std::string(name);
      }
      greek += "· μήπως " + names + ";";
      english += "; did you mean " + names + "?";
    }
    return {false, "diarkes: " + greek + " / " + english + "\n"};
  }
  // Each civil year's days in date order, the years one after the other.
  std::vector<NameDay> days;
  for (int year = from; year <= to; ++year) {
    const std::vector<NameDay> ofYear =
        nameDaysIn(year, lookup.fullNames, calendar);
    days.insert(days.end(), ofYear.begin(), ofYear.end());
  }
  const bool several = lookup.fullNames.size() > 1;
  if (json) {
    Json object = Json::object();
    object["input"] = std::string(typed);
    object["names"] = lookup.fullNames;
    if (oneYear) {
      object["year"] = from;
    } else {
      object["from"] = from;
      object["to"] = to;
    }
    object["church"] = calendarKey(calendar);
    Json list = Json::array();
    for (const NameDay& day : days) {
      Json entry = Json::object();
      entry["name"] = day.fullName;
      entry["feast"] = day.commemoration->feast;
      addDay(entry, day.day);
      list.push_back(std::move(entry));
    }
    object["days"] = std::move(list);
    return {true, shownJson(object)};
  }
  const std::string years = oneYear
                                ? zeroPadded(from, 4)
                                : zeroPadded(from, 4) + "-" + zeroPadded(to, 4);
  std::string out = (oneYear ? "Ονομαστήρια του " : "Ονομαστήρια ") + years +
                    " " + std::string(calendarTag(calendar)) + ": ";
  for (std::size_t i = 0; i < lookup.fullNames.size(); ++i) {
    out += (i > 0 ? ", " : "") + std::string(lookup.fullNames[i]);
  }
  out += "\n\n";
  if (days.empty()) {
    return {true, out + (oneYear ? "Καμία ημέρα το " : "Καμία ημέρα τα έτη ") +
                      years + ".\n"};
  }
  out +=
      dayHeadings(std::any_of(days.begin(), days.end(), [](const NameDay& d) {
        return hasGregorian(d.day);
      }));
  for (const NameDay& day : days) {
    std::string row =
        dayColumns(day.day) + std::string(day.commemoration->feast);
    if (several) {
      row += " (" + std::string(day.fullName) + ")";
    }
    out += trimmed(row) + "\n";
  }
  return {true, out};
}

}  // namespace diarkes
