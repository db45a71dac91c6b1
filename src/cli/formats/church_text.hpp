// The answers about the church year as text: the feasts and name days of a
// day and of a month, the movable feasts of a year, the days of a name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/answers/day_answers.hpp"

namespace diarkes {

// The feasts and name days of a day, a line each ("Εορτές: ...",
// "Ονομαστήρια: ..."), none when the day has none; then its fast
// ("Νηστεία: ..."), its tone and eothinon or the note of the book that sets
// its own ("Ήχος: πλ. α΄ · Εωθινό Ε΄"), and its public holiday ("Αργία:
// ..."), if any; lines wrapped at 80 columns under an indent.
std::string churchDayLines(const ChurchDay& day, std::string_view indent);

// What a day's fast allows, as the lines "Νηστεία: ..." say it: the church
// calendars' wording ("Κατάλυση ιχθύος"), the strict fast "αυστηρή".
std::string_view fastText(Fasting fasting);
// A public holiday's name, with a note where the state may move it.
std::string holidayText(const PublicHoliday& holiday);

// The movable feasts of a year, Orthodox and Western.
std::string movableFeastsText(const MovableYear& year);

// "Εορτές και ονομαστήρια: Μάιος 2027" and the calendar's tag.
std::string churchMonthTitle(int month, int year, ChurchCalendar calendar);
// The days of a month with their weekday, both dates, feasts and names;
// under a Sunday its tone and eothinon, under each day its fast (a day
// without one says nothing) and its public holiday.
std::string churchMonthText(const ChurchMonth& month);

// The days a name is celebrated in the query's years, in date order.
std::string nameText(const NameQuery& query, const std::vector<NameDate>& days);
// The line for standard error when no one bears the name, with the closest
// names.
std::string noSuchNameText(const NameQuery& query);

}  // namespace diarkes
