// The answers of the command line as plain facts, made once from the
// calendar and the church year; the text, JSON and iCalendar writers of
// formats/ each only lay them out. An answer over a range of years is made a
// year at a time, so that a writer can write each year as it comes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/day_count.hpp"
#include "church/church_day.hpp"
#include "church/church_year.hpp"
#include "church/movable_cycle.hpp"
#include "cli/answers/asked_day.hpp"

namespace diarkes {

// The answer to --date: the day, as typed, and its church day.
struct DateAnswer {
  AskedDay asked;
  std::string input;  // the date as typed, made safe to print, or "today"
  ChurchDay church;
};
DateAnswer dateAnswerOf(const AskedDay& asked, const Request& request);

// The Easters of a year [1, lastYear]: the Orthodox one, and from 1583 the
// Western one.
struct EasterYear {
  int year = 0;
  DayCount orthodox = 0;
  std::optional<DayCount> western;
  bool sameDay = false;  // the two fall on the same day
};
EasterYear easterYearOf(int year);

// The movable feasts of a year [1, lastYear], Orthodox and Western, with
// the computus the Western ones are counted by.
struct MovableYear {
  int year = 0;
  std::vector<DatedFeast> orthodox;
  std::vector<DatedFeast> western;
  Computus westernComputus = Computus::Julian;
};
MovableYear movableYearOf(int year);

// The church days of a civil month [1, 12] of a year [1, lastYear]: the
// month as lived under the reform of 1582, one day after the other.
struct ChurchMonth {
  int month = 1;
  int year = 1;
  ChurchCalendar calendar = ChurchCalendar::New;
  std::vector<ChurchDay> days;
};
ChurchMonth churchMonthOf(int month, int year, ChurchCalendar calendar);

// A name asked for over the civil years [from, to]: the full names it
// stands for (none when no one bears it, with the closest names then).
struct NameQuery {
  std::string typed;  // as typed, any bytes
  NameLookup lookup;
  int from = 1;
  int to = 1;
  bool oneYear = true;  // asked for one year, not a range of one
  ChurchCalendar calendar = ChurchCalendar::New;
};
NameQuery nameQueryOf(const Request& request, int from, int to);

// A day a name is celebrated on, and the feast it is celebrated at.
struct NameDate {
  DayCount day = 0;
  std::string_view fullName;
  std::string_view feast;
};

// The days of one civil year [1, lastYear] on which any of the full names
// is celebrated, in the order of the year.
std::vector<NameDate> nameDatesIn(
    int year, const std::vector<std::string_view>& fullNames,
    ChurchCalendar calendar);
// The same for the query's names.
std::vector<NameDate> nameDaysOf(const NameQuery& query, int year);

// A day a name is celebrated on, with all the facts of that day.
struct NamedChurchDay {
  std::string_view fullName;
  ChurchDay day;
};
// The church days of nameDatesIn, in the same order.
std::vector<NamedChurchDay> namedChurchDaysIn(
    int year, const std::vector<std::string_view>& fullNames,
    ChurchCalendar calendar);

// The calendar the fixed feasts of a request are kept on.
ChurchCalendar churchCalendarOf(const Request& request);

}  // namespace diarkes
