#include "cli/answers/asked_day.hpp"

#include <string>
#include <string_view>

#include "calendar/calendar_rules.hpp"
#include "calendar/date_conversion.hpp"

namespace diarkes {

namespace {

constexpr std::string_view julianRange =
    "η Ιουλιανή ημερομηνία είναι από 01-01-0001 έως 31-12-2599 / a Julian "
    "date is from 0001-01-01 to 2599-12-31: ";
constexpr std::string_view gregorianRange =
    "η Γρηγοριανή ημερομηνία είναι από 15-10-1582 έως 31-12-2599 / a "
    "Gregorian date is from 1582-10-15 to 2599-12-31: ";
constexpr std::string_view gapOf1582 =
    "οι ημέρες 05-10-1582 έως 14-10-1582 δεν υπάρχουν στο Γρηγοριανό "
    "ημερολόγιο· ως Ιουλιανές δώστε --julian / 1582-10-05 to 1582-10-14 "
    "are not in the Gregorian calendar; as Julian dates give --julian: ";
constexpr std::string_view notJulian =
    "η ημερομηνία δεν υπάρχει στο Ιουλιανό ημερολόγιο / no such date in the "
    "Julian calendar: ";
constexpr std::string_view notGregorian =
    "η ημερομηνία δεν υπάρχει στο Γρηγοριανό ημερολόγιο / no such date in "
    "the Gregorian calendar: ";
// The days a change of calendar left out, read by that change: the same
// wording for each, and how to give such a date all the same.
constexpr std::string_view gapOfRome =
    "με τη μεταρρύθμιση του 1582 μετά τις 04-10-1582 ήρθε η 15-10-1582· "
    "δώστε --julian ή --gregorian / in the reform of 1582 1582-10-04 was "
    "followed by 1582-10-15; give --julian or --gregorian: ";
constexpr std::string_view gapOfGreece =
    "στην Ελλάδα μετά τις 15-02-1923 ήρθε η 01-03-1923· δώστε --julian ή "
    "--gregorian / in Greece 1923-02-15 was followed by 1923-03-01; give "
    "--julian or --gregorian: ";
constexpr std::string_view gapOfChurch =
    "στην Εκκλησία της Ελλάδος μετά τις 09-03-1924 ήρθε η 23-03-1924· "
    "δώστε --julian ή --gregorian / in the Church of Greece 1924-03-09 was "
    "followed by 1924-03-23; give --julian or --gregorian: ";
constexpr std::string_view todayOutOfRange =
    "η σημερινή ημερομηνία είναι έξω από τα όρια 0001 έως 2599 / today is "
    "outside the years 0001 to 2599";
// The texts name the range and its gap.
static_assert(lastSupportedDate == CalendarDate{2599, 12, 31});
static_assert(firstGapDate == CalendarDate{1582, 10, 5} &&
              lastGapDate == CalendarDate{1582, 10, 14});
static_assert(switchOfGreece.lastJulianDate == CalendarDate{1923, 2, 15} &&
              switchOfGreece.firstGregorianDate == CalendarDate{1923, 3, 1});
static_assert(switchOfChurch.lastJulianDate == CalendarDate{1924, 3, 9} &&
              switchOfChurch.firstGregorianDate == CalendarDate{1924, 3, 23});

ArgumentFault dateFault(std::string_view message, const Request& request) {
  return {std::string(message) + request.dateText};
}

// The fault for the days a reform's change of calendar left out.
std::string_view gapOf(Reform reform) {
  switch (reform) {
    case Reform::Greece:
      return gapOfGreece;
    case Reform::Church:
      return gapOfChurch;
    case Reform::Rome1582:
      break;
  }
  return gapOfRome;
}

// Which calendar the reform in force reads a written date in; a fault for
// the days its change of calendar left out.
std::variant<bool, ArgumentFault> gregorianByReform(const Request& request) {
  const CalendarDate date = *request.date;
  const CalendarSwitch& change = switchOf(request.reform);
  if (date > change.lastJulianDate && date < change.firstGregorianDate) {
    return dateFault(gapOf(request.reform), request);
  }
  return date >= change.firstGregorianDate;
}

// A written date read in one calendar.
std::variant<AskedDay, ArgumentFault> dayIn(bool gregorian,
                                            const Request& request) {
  const CalendarDate date = *request.date;
  if (!gregorian) {
    if (date < firstJulianDate || date > lastSupportedDate) {
      return dateFault(julianRange, request);
    }
    if (!isJulianDate(date)) {
      return dateFault(notJulian, request);
    }
    return AskedDay{julianDayCount(date), false, false};
  }
  if (date < firstGapDate || date > lastSupportedDate) {
    return dateFault(gregorianRange, request);
  }
  if (date <= lastGapDate) {
    return dateFault(gapOf1582, request);
  }
  if (!isGregorianDate(date)) {
    return dateFault(notGregorian, request);
  }
  return AskedDay{gregorianDayCount(date), true, false};
}

}  // namespace

const CalendarSwitch& switchOf(Reform reform) {
  switch (reform) {
    case Reform::Greece:
      return switchOfGreece;
    case Reform::Church:
      return switchOfChurch;
    case Reform::Rome1582:
      break;
  }
  return switchOf1582;
}

std::variant<AskedDay, ArgumentFault> askedDay(const Request& request,
                                               std::optional<DayCount> today) {
  if (!request.date) {
    if (!today) {
      return ArgumentFault{std::string(todayOutOfRange)};
    }
    const DayCount asked = *today + request.dayOffset;
    if (asked < firstGregorianDay || asked > lastDayCount) {
      return ArgumentFault{std::string(todayOutOfRange)};
    }
    return AskedDay{asked, true, request.dayOffset == 0};
  }
  bool gregorian = request.calendar == DateCalendar::Gregorian;
  if (request.calendar == DateCalendar::ByReform) {
    auto byReform = gregorianByReform(request);
    if (auto* bad = std::get_if<ArgumentFault>(&byReform)) {
      return *bad;
    }
    gregorian = std::get<bool>(byReform);
  }
  return dayIn(gregorian, request);
}

std::variant<int, ArgumentFault> yearOfToday(std::optional<DayCount> today) {
  if (!today || *today < firstGregorianDay || *today > lastDayCount) {
    return ArgumentFault{std::string(todayOutOfRange)};
  }
  return gregorianDateOf(*today).year;
}

}  // namespace diarkes
