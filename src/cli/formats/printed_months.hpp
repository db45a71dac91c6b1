// The printed months laid across, as the printed forms of cal lay them:
// several months side by side, weeks from Sunday or Monday, the days of the
// year in place of the days of the month, ISO week numbers.
#pragma once

#include <optional>

#include "calendar/day_count.hpp"
#include "cli/formats/printed_calendar.hpp"

namespace diarkes {

// How the grid of each month is drawn.
struct GridStyle {
  bool mondayFirst = false;  // weeks from Monday, not Sunday
  bool dayOfYear = false;    // each day's number in its year, 1 to 366
  bool weekNumbers = false;  // Gregorian rows numbered by the ISO week of
                             // their Monday
};

// The months of an answer: `count` [1, 2599 * 12] from month [1, 12] of
// year [1, 2599] on.
struct MonthRange {
  int month = 1;
  int year = 1;
  int count = 1;
};

// The months of the range (those past 2599 left out), each block 8 lines
// (title, weekdays, six weeks), three across (two with the days of the year)
// within 80 columns: first the months in the calendar in force in Greece in the
// first month's year (the Julian up to 1922, the Gregorian from 1923), then in
// the other; the Gregorian months from October 1582 on, titled with their
// difference. Today, when given, is marked in each block that shows it.
PrintedText printedMonthsAcross(const MonthRange& range, const GridStyle& style,
                                std::optional<DayCount> today);

}  // namespace diarkes
