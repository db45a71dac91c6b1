// The printed month and the printed year: what the command line shows of
// the calendar itself, laid out as text from the calendar's month data, with
// today's date marked where it appears.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calendar/day_count.hpp"
#include "calendar/month_days.hpp"

namespace diarkes {

// A stretch of a printed text to be shown in reverse video.
struct Mark {
  std::size_t offset = 0;  // in bytes of the UTF-8 text
  std::size_t length = 0;
};

// UTF-8 text, each line ended by "\n", and its marked stretches.
struct PrintedText {
  std::string text;
  std::vector<Mark> marks;
};

// Every month below is month [1, 12] of year [1, 2599]; today, when given,
// is marked in each block that shows it.

// Rows 1 to 20 of the month view, trailing blanks removed: the Julian block,
// then the Gregorian block and the difference line, or the message that the
// reform had not happened.
PrintedText printedMonth(int month, int year, std::optional<DayCount> today);

// One block of the month as it was lived under the change of calendar: the
// calendar in force, and in the month of the change the days it kept, the
// rest of the last week drawn "--" when the month ended early.
PrintedText printedLivedMonth(const CalendarSwitch& change, int month, int year,
                              std::optional<DayCount> today);

// The year in both calendars, the one in force in Greece at the year's end
// first (Julian up to 1922, Gregorian from 1923): the twelve Julian months
// three across, and the Gregorian months from October 1582 on, each titled
// with its difference; before 1582 one line says the reform had not
// happened.
PrintedText printedYear(int year, std::optional<DayCount> today);

// The year in one calendar: the one half of printedYear.
PrintedText printedYearIn(CalendarKind kind, int year,
                          std::optional<DayCount> today);

// The twelve months as they were lived, each in the calendar in force: the
// one half of printedYear when one calendar held all year, else every month
// in its own calendar under one heading.
PrintedText printedLivedYear(const CalendarSwitch& change, int year,
                             std::optional<DayCount> today);

}  // namespace diarkes
