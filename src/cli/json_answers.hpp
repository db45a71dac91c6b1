// The answers for scripts: one JSON object each, keys always in the same
// order, dates as ISO 8601 strings, every text escaped to ASCII so that the
// object reads the same in any locale.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "cli/answers.hpp"

namespace diarkes {

// {"input", "calendar", day fields, "church", "feasts", "names"}: the day
// of --date.
std::string dateJson(const AskedDay& day, const Request& request);
// {"year", "orthodox": day fields, "western": day fields or null}.
std::string easterJson(int year);
// Adds the fields every day carries: "jdn", "weekday", "julian" and
// "gregorian" (null before 15 October 1582).
void addDay(nlohmann::ordered_json& object, DayCount count);

}  // namespace diarkes
