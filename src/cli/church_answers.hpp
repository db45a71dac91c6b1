// The answers about the church year, as UTF-8 text and as JSON: the movable
// feasts of a year, the feasts and name days of a day and of a month, and
// the days a name is celebrated.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "calendar/day_count.hpp"
#include "church/church_year.hpp"

namespace diarkes {

// The movable feasts of a year [1, 2599], Orthodox and Western.
std::string movableFeastsAnswer(int year);
// {"year", "orthodox": [feasts], "western_computus", "western": [feasts]}.
std::string movableFeastsJson(int year);

// The feasts and name days of a day, a line each ("Εορτές: ...",
// "Ονομαστήρια: ..."), none when the day has none; lines wrapped at 80
// columns under an indent.
std::string churchDayLines(DayCount day, ChurchCalendar calendar,
                           std::string_view indent);
// Adds "church", "feasts" and "names" to a day's JSON object.
void addChurchDay(nlohmann::ordered_json& object, DayCount day,
                  ChurchCalendar calendar);

// The days of a civil month [1, 12] of a year [1, 2599], in order: the
// month as lived under the reform of 1582, one day after the other.
std::vector<DayCount> civilMonthDays(int month, int year);

// "(Εκκλησία της Ελλάδος)" or "(παλαιό ημερολόγιο)": the calendar the
// fixed feasts of an answer are kept on.
std::string_view calendarTag(ChurchCalendar calendar);

// The title of a month's feasts, "Εορτές και ονομαστήρια: Μάιος 2027" and
// the calendar's tag.
std::string churchMonthTitle(int month, int year, ChurchCalendar calendar);

// The days of a civil month [1, 12] of a year [1, 2599] with their
// weekday, both dates, feasts and name days.
std::string churchMonthAnswer(int month, int year, ChurchCalendar calendar);
// {"year", "month", "church", "days": [day keys, "feasts", "names"]}.
std::string churchMonthJson(int month, int year, ChurchCalendar calendar);

// The answer to a name: the days it is celebrated in the civil year from,
// or with a range's last year in the years [from, range], all of [1, 2599],
// in date order; or the one line that says no one bears it. The JSON
// object has "year" for one year, "from" and "to" for a range, even of one
// year.
struct NameAnswer {
  bool known = false;
  std::string text;  // the answer, or the line for standard error
};
NameAnswer nameAnswer(std::string_view typed, int from,
                      std::optional<int> range, ChurchCalendar calendar,
                      bool json);

}  // namespace diarkes
