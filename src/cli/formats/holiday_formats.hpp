// The public holidays of a year as text and as JSON.
#pragma once

#include <string>

#include "cli/answers/holiday_answers.hpp"

namespace diarkes {

// "Αργίες του 2027" and a row a holiday: its weekday, its date on the civil
// calendar of Greece (Julian up to 15 February 1923) and its name, with a note
// on a holiday that the state may move; a line saying so for a year without
// any.
std::string holidaysText(const HolidayYear& year);

// {"year", "holidays": [{"date": the same civil date "YYYY-MM-DD", "name",
// "may_move": true only on a holiday that the state may move}]}, every
// text escaped to ASCII, a newline at the end.
std::string holidaysJson(const HolidayYear& year);

}  // namespace diarkes
