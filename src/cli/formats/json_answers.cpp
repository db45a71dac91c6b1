#include "cli/formats/json_answers.hpp"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "calendar/date_conversion.hpp"
#include "cli/formats/text_layout.hpp"

namespace diarkes {

namespace {

using Json = nlohmann::ordered_json;

// JDN of day 0 of the DayCount, 1 January 0001 (Julian).
constexpr long jdnOfDayZero = 1721424;

// English names by ISO 8601 weekday number, Monday 1 to Sunday 7.
constexpr std::array<std::string_view, 7> englishWeekdays = {
    "Monday", "Tuesday",  "Wednesday", "Thursday",
    "Friday", "Saturday", "Sunday"};

// The text of an object: indented by two, every text escaped to ASCII, a
// newline at the end.
std::string shown(const Json& object) {
  return object.dump(2, ' ', true) + "\n";
}

// The text of an object shown one level deeper, as an element of an array
// or a key's value: each line after the first indented by `indent` more,
// without the last newline.
std::string nested(const std::string& object, std::string_view indent) {
  std::string out;
  out.reserve(object.size() + object.size() / 8);
  for (std::size_t at = 0; at + 1 < object.size(); ++at) {
    out += object[at];
    if (object[at] == '\n') {
      out += indent;
    }
  }
  return out;
}

// Adds the fields every day carries.
void addDay(Json& object, DayCount count) {
  // Weekday 1 is Sunday; ISO 8601 counts from Monday.
  const int iso = weekdayOf(count) == 1 ? 7 : weekdayOf(count) - 1;
  object["jdn"] = jdnOfDayZero + count;
  object["weekday"] = {
      {"iso", iso},
      {"name", englishWeekdays[static_cast<std::size_t>(iso - 1)]}};
  object["julian"] = isoDate(julianDateOf(count));
  if (count >= firstGregorianDay) {
    object["gregorian"] = isoDate(gregorianDateOf(count));
  } else {
    object["gregorian"] = nullptr;
  }
}

Json dayObject(DayCount count) {
  Json object = Json::object();
  addDay(object, count);
  return object;
}

std::string_view calendarKey(ChurchCalendar calendar) {
  return calendar == ChurchCalendar::Old ? "old" : "new";
}

std::string_view kindOf(const DayFeast& feast) {
  if (!feast.rank || feast.kind == FeastKind::movable) {
    return "movable";
  }
  switch (*feast.rank) {
    case Rank::great:
      return "great";
    case Rank::feast:
      return "feast";
    case Rank::saint:
      break;
  }
  return "saint";
}

Json numberOrNull(std::optional<int> value) {
  return value ? Json(*value) : Json(nullptr);
}

// Adds "fasting", "tone", "eothinon" and "holiday".
void addObservances(Json& object, const DayObservances& day) {
  object["fasting"] = fastingId(day.fasting);
  object["tone"] = numberOrNull(day.tone);
  object["eothinon"] = numberOrNull(day.eothinon);
  if (day.holiday) {
    object["holiday"] = day.holiday->name;
  } else {
    object["holiday"] = nullptr;
  }
}

// Adds "feasts" and "names": the feasts that name one, and every name,
// then the day's fast, tone and holiday.
void addFeasts(Json& object, const ChurchDay& day) {
  Json feasts = Json::array();
  for (const DayFeast& feast : day.feasts) {
    if (feast.carriesNamesOnly()) {
      continue;
    }
    Json entry = Json::object();
    entry["name"] = feast.name;
    entry["kind"] = kindOf(feast);
    if (feast.fromEaster) {
      entry["offset"] = *feast.fromEaster;
    } else {
      entry["offset"] = nullptr;
    }
    feasts.push_back(std::move(entry));
  }
  object["feasts"] = std::move(feasts);
  object["names"] = day.names;
  addObservances(object, day.observances);
}

Json feastList(const std::vector<DatedFeast>& days) {
  Json list = Json::array();
  for (const DatedFeast& day : days) {
    Json object = Json::object();
    object["id"] = day.feast->id;
    object["name"] = day.feast->name;
    object["english"] = day.feast->english;
    object["offset"] = day.feast->daysFromEaster;
    addDay(object, day.day);
    list.push_back(std::move(object));
  }
  return list;
}

}  // namespace

std::string dateJson(const DateAnswer& answer) {
  Json object = Json::object();
  object["input"] = answer.input;
  object["calendar"] = answer.asked.gregorian ? "gregorian" : "julian";
  addDay(object, answer.asked.count);
  object["church"] = calendarKey(answer.church.calendar);
  addFeasts(object, answer.church);
  return shown(object);
}

std::string easterJson(const EasterYear& easter, bool withSameDay) {
  Json object = Json::object();
  object["year"] = easter.year;
  object["orthodox"] = dayObject(easter.orthodox);
  if (easter.western) {
    object["western"] = dayObject(*easter.western);
  } else {
    object["western"] = nullptr;
  }
  if (withSameDay) {
    object["same_day"] = easter.sameDay;
  }
  return shown(object);
}

std::string movableFeastsJson(const MovableYear& year) {
  Json object = Json::object();
  object["year"] = year.year;
  object["orthodox"] = feastList(year.orthodox);
  object["western_computus"] =
      year.westernComputus == Computus::Gregorian ? "gregorian" : "julian";
  object["western"] = feastList(year.western);
  return shown(object);
}

std::string churchMonthJson(const ChurchMonth& month) {
  Json object = Json::object();
  object["year"] = month.year;
  object["month"] = month.month;
  object["church"] = calendarKey(month.calendar);
  Json days = Json::array();
  for (const ChurchDay& day : month.days) {
    Json entry = dayObject(day.day);
    addFeasts(entry, day);
    days.push_back(std::move(entry));
  }
  object["days"] = std::move(days);
  return shown(object);
}

bool writeJsonArrayOfYears(int from, int to,
                           const std::function<std::string(int)>& objectOf,
                           const PieceWriter& write) {
  for (int year = from; year <= to; ++year) {
    const std::string piece =
        (year == from ? "[\n  " : ",\n  ") + nested(objectOf(year), "  ");
    if (!write(piece)) {
      return false;
    }
  }
  return write("\n]\n");
}

bool writeNameJson(const NameQuery& query, const PieceWriter& write) {
  Json object = Json::object();
  object["input"] = std::string(query.typed);
  object["names"] = query.lookup.fullNames;
  if (query.oneYear) {
    object["year"] = query.from;
  } else {
    object["from"] = query.from;
    object["to"] = query.to;
  }
  object["church"] = calendarKey(query.calendar);
  object["days"] = Json::array();
  // The object up to its last key's value, "[]\n}\n", and the days in it
  // one at a time, each as an element two levels deep.
  std::string head = shown(object);
  head.resize(head.size() - std::string_view("[]\n}\n").size());
  if (!write(head)) {
    return false;
  }
  bool first = true;
  for (int year = query.from; year <= query.to; ++year) {
    for (const NameDate& day : nameDaysOf(query, year)) {
      Json entry = Json::object();
      entry["name"] = day.fullName;
      entry["feast"] = day.feast;
      addDay(entry, day.day);
      if (!write((first ? "[\n    " : ",\n    ") +
                 nested(shown(entry), "    "))) {
        return false;
      }
      first = false;
    }
  }
  return write(first ? "[]\n}\n" : "\n  ]\n}\n");
}

}  // namespace diarkes
