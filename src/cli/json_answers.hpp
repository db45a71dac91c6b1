// The answers for scripts: one JSON object each (an array of them for the
// Easters or the movable feasts of a range of years; a name's days over a
// range are one object), keys always in the same order, dates as ISO 8601
// strings, every text escaped to ASCII so that the object reads the same in
// any locale.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/answers.hpp"

namespace diarkes {

// {"input", "calendar", day fields, "church", "feasts", "names"}: the day
// of --date.
std::string dateJson(const AskedDay& day, const Request& request);
// {"year", "orthodox": day fields, "western": day fields or null}.
std::string easterJson(int year);
// The text of an answer's object: indented by two, every text escaped to
// ASCII, a newline at the end.
std::string shownJson(const nlohmann::ordered_json& object);
// Adds the fields every day carries: "jdn", "weekday", "julian" and
// "gregorian" (null before 15 October 1582).
void addDay(nlohmann::ordered_json& object, DayCount count);
// An array of easterJson's objects for the years [from, to], each with
// "same_day" last: true where the two Easters are the same day.
std::string easterJson(int from, int to);

// The JSON array of one object a year [from, to], each written (ending with
// a newline) by shownObjectOf as a one-year answer writes it; made one
// object at a time, so that the whole array is never held as a tree.
std::string jsonArrayOfYears(
    int from, int to, const std::function<std::string(int)>& shownObjectOf);

}  // namespace diarkes
