#include "cli/json_answers.hpp"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

#include "calendar/date_conversion.hpp"
#include "calendar/easter.hpp"
#include "calendar/movable_feasts.hpp"
#include "cli/church_answers.hpp"
#include "text/cp737.hpp"

namespace diarkes {

namespace {

using Json = nlohmann::ordered_json;

// JDN of day 0 of the DayCount, 1 January 0001 (Julian).
constexpr long jdnOfDayZero = 1721424;

// English names by ISO 8601 weekday number, Monday 1 to Sunday 7.
constexpr std::array<std::string_view, 7> englishWeekdays = {
    "Monday", "Tuesday",  "Wednesday", "Thursday",
    "Friday", "Saturday", "Sunday"};

Json dayObject(DayCount count) {
  Json object = Json::object();
  addDay(object, count);
  return object;
}

}  // namespace

std::string shownJson(const nlohmann::ordered_json& object) {
  return object.dump(2, ' ', true) + "\n";
}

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

namespace {

Json easterObject(int year) {
  Json object = Json::object();
  object["year"] = year;
  object["orthodox"] = dayObject(orthodoxEasterCount(year));
  if (year >= firstGregorianEasterYear) {
    object["western"] = dayObject(westernEasterCount(year));
  } else {
    object["western"] = nullptr;
  }
  return object;
}

}  // namespace

std::string dateJson(const AskedDay& day, const Request& request) {
  Json object = Json::object();
  object["input"] = utf8FromCp737(request.dateText);
  object["calendar"] = day.gregorian ? "gregorian" : "julian";
  addDay(object, day.count);
  addChurchDay(object, day.count,
               request.oldCalendar ? ChurchCalendar::Old : ChurchCalendar::New);
  return shownJson(object);
}

std::string easterJson(int year) { return shownJson(easterObject(year)); }

std::string easterJson(int from, int to) {
  return jsonArrayOfYears(from, to, [](int year) {
    Json object = easterObject(year);
    object["same_day"] = easterOnSameDay(year);
    return shownJson(object);
  });
}

std::string jsonArrayOfYears(
    int from, int to, const std::function<std::string(int)>& shownObjectOf) {
  std::string out = "[";
  for (int year = from; year <= to; ++year) {
    const std::string object = shownObjectOf(year);
    out += year == from ? "\n  " : ",\n  ";
    // Each line of the object one level deeper; its last newline ends it.
    for (std::size_t at = 0; at + 1 < object.size(); ++at) {
      out += object[at];
      if (object[at] == '\n') {
        out += "  ";
      }
    }
  }
  return out + "\n]\n";
}

}  // namespace diarkes
