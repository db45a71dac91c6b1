// The answers for scripts: one JSON object each (an array of them for the
// Easters or the movable feasts of a range of years; a name's days over a
// range are one object), keys always in the same order, dates as ISO 8601
// strings, every text escaped to ASCII so that the object reads the same in
// any locale. Each object ends with a newline.
#pragma once

#include <functional>
#include <string>

#include "cli/answers/day_answers.hpp"
#include "cli/formats/piece_writer.hpp"

namespace diarkes {

// {"input", "calendar", day fields, "church", "feasts", "names",
// "fasting", "tone", "eothinon", "holiday"}: the day of --date. "fasting"
// is "none", "dairy", "fish", "oil" or "strict"; "tone" [1, 8] and
// "eothinon" [1, 11] are null where a book sets its own (and "eothinon" on
// a weekday); "holiday" is the public holiday's name or null. The day fields:
// "jdn", "weekday", "julian" and "gregorian" (null before 15 October 1582).
std::string dateJson(const DateAnswer& answer);
// {"year", "orthodox": day fields, "western": day fields or null}, and
// "same_day" last when asked for (the objects of a range).
std::string easterJson(const EasterYear& easter, bool withSameDay);
// {"year", "orthodox": [feasts], "western_computus", "western": [feasts]}.
std::string movableFeastsJson(const MovableYear& year);
// {"year", "month", "church", "days": [day fields, "feasts", "names",
// "fasting", "tone", "eothinon", "holiday"]}.
std::string churchMonthJson(const ChurchMonth& month);

// The JSON array of one object a year [from, to], each object as
// objectOf(year) writes it for a one-year answer, written an object at a
// time; false when a piece could not be written.
bool writeJsonArrayOfYears(int from, int to,
                           const std::function<std::string(int)>& objectOf,
                           const PieceWriter& write);

// {"input", "names", "year" (or "from" and "to" for a range, even of one
// year), "church", "days": [{"name", "feast", day fields}]}: the days of a
// name, written a year at a time.
bool writeNameJson(const NameQuery& query, const PieceWriter& write);

}  // namespace diarkes
