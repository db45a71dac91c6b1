// The printed month and the printed year: what the command line shows of
// the calendar itself, with today's date marked where it appears.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calendar/day_count.hpp"

namespace diarkes {

// A stretch of a printed text to be shown in reverse video.
struct Mark {
  std::size_t offset = 0;  // in bytes, which are cells in code page 737
  std::size_t length = 0;
};

// Code page 737 text, each line ended by "\n", and its marked stretches.
struct PrintedText {
  std::string text;
  std::vector<Mark> marks;
};

// Rows 1 to 20 of the month view of month [1, 12], year [1, 2599], drawn by
// the interactive drawing code into an off-screen Console; code page 737,
// trailing blanks removed.
std::vector<std::string> printedMonthRows(int month, int year);

// The printed month: the month view's rows, with today's day number marked
// in each calendar block that holds it.
PrintedText printedMonth(int month, int year, std::optional<DayCount> today);

// The printed year [1, 2599]: the twelve Julian months three across, then
// the Gregorian months from October 1582 on, each titled with its
// difference; before 1582 one line says the reform had not happened.
// Today's day number is marked in each month that holds it.
PrintedText printedYear(int year, std::optional<DayCount> today);

}  // namespace diarkes
