// The answers about dates as text: a day in both calendars with its feasts,
// the Easters of a year, and the Paschalion of a range of years.
#pragma once

#include <string>

#include "cli/answers/day_answers.hpp"

namespace diarkes {

// The day in both calendars, the calendar it was taken in first, then the
// day's feasts and name days.
std::string dateText(const DateAnswer& answer);
// Orthodox Easter and, from 1583, Western Easter.
std::string easterText(const EasterYear& easter);
// The Paschalion: two lines of headings, then paschalionRow for each year:
// the Orthodox and the Western Easter, each as a Julian and a Gregorian
// date, and "ίδια ημέρα" where they are the same day. Before 1583 the
// Orthodox Julian date alone.
std::string paschalionHeadings();
std::string paschalionRow(const EasterYear& easter);

}  // namespace diarkes
