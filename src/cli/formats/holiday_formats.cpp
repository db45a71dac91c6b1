/*
 * Writes a year's public holidays as aligned text rows or as a JSON object. Both forms take their
 * dates from greekCivilDate, so they agree on the calendar, and both keep the order of the list
 * they are given.
 */
#include "cli/formats/holiday_formats.hpp"

#include <nlohmann/json.hpp>

#include "calendar/month_days.hpp"
#include "cli/formats/text_layout.hpp"

namespace diarkes {

namespace {

constexpr std::size_t weekdayCells = 11;
constexpr std::size_t dateCells = 13;
constexpr std::string_view mayMoveNote = " (μπορεί να μετατεθεί)";

// The date on the civil calendar of Greece, on which the holidays are
// kept: Julian up to 15 February 1923, Gregorian from 1 March 1923.
CalendarDate greekCivilDate(DayCount day) {
  // The two dates are neighbouring days: 15 February 1923 Julian is 28 February Gregorian, so the
  // next day is 1 March and no date comes up twice.
  return day <= julianDayCount(switchOfGreece.lastJulianDate)
             ? julianDateOf(day)
             : gregorianDateOf(day);
}

}  // namespace

std::string holidaysText(const HolidayYear& year) {
  const std::string shownYear = zeroPadded(year.year, 4);
  std::string out = "Αργίες του " + shownYear + "\n\n";
  if (year.holidays.empty()) {
    return out + "Καμία δημόσια αργία το " + shownYear + ".\n";
  }
  for (const DatedHoliday& dated : year.holidays) {
    std::string row = padded(weekdayName(dated.day), weekdayCells) +
                      padded(shownDate(greekCivilDate(dated.day)), dateCells) +
                      std::string(dated.holiday.name);
    if (dated.holiday.mayMove) {
      row += mayMoveNote;
    }
    out += row + "\n";
  }
  return out;
}

std::string holidaysJson(const HolidayYear& year) {
  using Json = nlohmann::ordered_json;
  Json object = Json::object();
  object["year"] = year.year;
  // Made an array at once, so that a year without holidays gives [] and not null.
  Json list = Json::array();
  for (const DatedHoliday& dated : year.holidays) {
    Json entry = Json::object();
    entry["date"] = isoDate(greekCivilDate(dated.day));
    entry["name"] = dated.holiday.name;
    if (dated.holiday.mayMove) {
      entry["may_move"] = true;
    }
    list.push_back(std::move(entry));
  }
  object["holidays"] = std::move(list);
  return object.dump(2, ' ', true) + "\n";
}

}  // namespace diarkes
