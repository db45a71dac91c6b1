#include "cli/answers/day_answers.hpp"

#include "calendar/date_conversion.hpp"
#include "calendar/movable_feasts.hpp"

namespace diarkes {

ChurchCalendar churchCalendarOf(const Request& request) {
  return request.oldCalendar ? ChurchCalendar::Old : ChurchCalendar::New;
}

DateAnswer dateAnswerOf(const AskedDay& asked, const Request& request) {
  return {asked, request.dateText,
          churchDayOf(asked.count, churchCalendarOf(request))};
}

EasterYear easterYearOf(int year) {
  EasterYear easter{year, orthodoxEasterCount(year), std::nullopt, false};
  if (year >= firstGregorianEasterYear) {
    easter.western = westernEasterCount(year);
    easter.sameDay = *easter.western == easter.orthodox;
  }
  return easter;
}

MovableYear movableYearOf(int year) {
  return {year, orthodoxFeastsOf(year), westernFeastsOf(year),
          westernComputus(year)};
}

namespace {

// The days of a civil month, in order.
std::vector<DayCount> civilMonthDays(int month, int year) {
  const DayCount first = civilMonthStart(year, month);
  const int count = livedMonthDays(switchOf1582, year, month).count;
  std::vector<DayCount> days;
  days.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    days.push_back(first + i);
  }
  return days;
}

}  // namespace

ChurchMonth churchMonthOf(int month, int year, ChurchCalendar calendar) {
  return {month, year, calendar,
          churchDaysOf(civilMonthDays(month, year), calendar)};
}

NameQuery nameQueryOf(const Request& request, int from, int to) {
  return {request.name, lookUpName(request.name), from,
          to,           !request.yearRange,       churchCalendarOf(request)};
}

std::vector<NameDate> nameDatesIn(
    int year, const std::vector<std::string_view>& fullNames,
    ChurchCalendar calendar) {
  std::vector<NameDate> dates;
  for (const NameDay& day : nameDaysIn(year, fullNames, calendar)) {
    dates.push_back({day.day, day.fullName, feastText(*day.commemoration)});
  }
  return dates;
}

std::vector<NameDate> nameDaysOf(const NameQuery& query, int year) {
  return nameDatesIn(year, query.lookup.fullNames, query.calendar);
}

std::vector<NamedChurchDay> namedChurchDaysIn(
    int year, const std::vector<std::string_view>& fullNames,
    ChurchCalendar calendar) {
  std::vector<NamedChurchDay> days;
  for (const NameDate& date : nameDatesIn(year, fullNames, calendar)) {
    days.push_back({date.fullName, churchDayOf(date.day, calendar)});
  }
  return days;
}

}  // namespace diarkes
