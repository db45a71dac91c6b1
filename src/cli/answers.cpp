#include "cli/answers.hpp"

#include <array>

#include "calendar/calendar_rules.hpp"
#include "calendar/date_conversion.hpp"
#include "calendar/easter.hpp"
#include "calendar/month_days.hpp"
#include "calendar/movable_feasts.hpp"
#include "screens/month_texts.hpp"
#include "text/cp737.hpp"

namespace diarkes {

namespace {

constexpr auto julianRange = cp737(
    "η Ιουλιανή ημερομηνία είναι από 01-01-0001 έως 31-12-2599 / a Julian "
    "date is from 0001-01-01 to 2599-12-31: ");
constexpr auto gregorianRange = cp737(
    "η Γρηγοριανή ημερομηνία είναι από 15-10-1582 έως 31-12-2599 / a "
    "Gregorian date is from 1582-10-15 to 2599-12-31: ");
constexpr auto gapOf1582 = cp737(
    "οι ημέρες 05-10-1582 έως 14-10-1582 δεν υπάρχουν στο Γρηγοριανό "
    "ημερολόγιο· ως Ιουλιανές δώστε --julian / 1582-10-05 to 1582-10-14 "
    "are not in the Gregorian calendar; as Julian dates give --julian: ");
constexpr auto notJulian = cp737(
    "η ημερομηνία δεν υπάρχει στο Ιουλιανό ημερολόγιο / no such date in the "
    "Julian calendar: ");
constexpr auto notGregorian = cp737(
    "η ημερομηνία δεν υπάρχει στο Γρηγοριανό ημερολόγιο / no such date in "
    "the Gregorian calendar: ");
// The days a change of calendar left out, read by that change: the same
// wording for each, and how to give such a date all the same.
constexpr auto gapOfRome = cp737(
    "με τη μεταρρύθμιση του 1582 μετά τις 04-10-1582 ήρθε η 15-10-1582· "
    "δώστε --julian ή --gregorian / in the reform of 1582 1582-10-04 was "
    "followed by 1582-10-15; give --julian or --gregorian: ");
constexpr auto gapOfGreece = cp737(
    "στην Ελλάδα μετά τις 15-02-1923 ήρθε η 01-03-1923· δώστε --julian ή "
    "--gregorian / in Greece 1923-02-15 was followed by 1923-03-01; give "
    "--julian or --gregorian: ");
constexpr auto gapOfChurch = cp737(
    "στην Εκκλησία της Ελλάδος μετά τις 09-03-1924 ήρθε η 23-03-1924· "
    "δώστε --julian ή --gregorian / in the Church of Greece 1924-03-09 was "
    "followed by 1924-03-23; give --julian or --gregorian: ");
constexpr auto todayOutOfRange = cp737(
    "η σημερινή ημερομηνία είναι έξω από τα όρια 0001 έως 2599 / today is "
    "outside the years 0001 to 2599");

constexpr auto julianLabel = cp737("Ιουλιανό ημερολόγιο:   ");
constexpr auto gregorianLabel = cp737("Γρηγοριανό ημερολόγιο: ");
constexpr auto givenTag = cp737(" (η ημερομηνία που δόθηκε)");
constexpr auto todayTag = cp737(" (σήμερα)");

constexpr auto orthodoxEasterLabel = cp737("Ορθόδοξο Πάσχα: ");
constexpr auto westernEasterLabel = cp737("Δυτικό Πάσχα:   ");
constexpr auto julianTag = cp737(" (Ιουλιανό)");
constexpr auto gregorianTag = cp737(" (Γρηγοριανό)");

constexpr auto paschalionTitles =
    cp737("       Ορθόδοξο Πάσχα            Δυτικό Πάσχα\n");
constexpr auto yearColumn = cp737("Έτος");
constexpr auto sameDayMark = cp737("ίδια ημέρα");

constexpr auto julianColumn = cp737("Ιουλιανό");
constexpr auto gregorianColumn = cp737("Γρηγοριανό");

constexpr auto sunday = cp737("Κυριακή");
constexpr auto monday = cp737("Δευτέρα");
constexpr auto tuesday = cp737("Τρίτη");
constexpr auto wednesday = cp737("Τετάρτη");
constexpr auto thursday = cp737("Πέμπτη");
constexpr auto friday = cp737("Παρασκευή");
constexpr auto saturday = cp737("Σάββατο");
// weekdayNames[weekday - 1] for Weekday [1, 7].
constexpr std::array<std::string_view, 7> weekdayNames = {
    sunday, monday, tuesday, wednesday, thursday, friday, saturday};

std::string padded(std::string_view text, std::size_t cells) {
  std::string out(text);
  if (out.size() < cells) {
    out.append(cells - out.size(), ' ');
  }
  return out;
}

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

// Weekday and date, e.g. "Κυριακή 23-03-1924".
std::string shownDay(DayCount count, CalendarDate date) {
  return std::string(weekdayName(count)) + " " + shownDate(date);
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

std::string zeroPadded(int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  }
  return digits;
}

std::string_view weekdayName(DayCount count) {
  return weekdayNames[weekdayOf(count) - 1];
}

std::string isoDate(CalendarDate date) {
  return zeroPadded(date.year, 4) + "-" + zeroPadded(date.month, 2) + "-" +
         zeroPadded(date.day, 2);
}

std::string shownDate(CalendarDate date) {
  return zeroPadded(date.day, 2) + "-" + zeroPadded(date.month, 2) + "-" +
         zeroPadded(date.year, 4);
}

std::variant<AskedDay, ArgumentFault> askedDay(const Request& request,
                                               std::optional<DayCount> today) {
  if (!request.date) {
    if (!today || *today < firstGregorianDay || *today > lastDayCount) {
      return ArgumentFault{todayOutOfRange.str()};
    }
    return AskedDay{*today, true, true};
  }
  const CalendarDate date = *request.date;
  bool gregorian = request.calendar == DateCalendar::Gregorian;
  if (request.calendar == DateCalendar::ByReform) {
    auto byReform = gregorianByReform(request);
    if (auto* bad = std::get_if<ArgumentFault>(&byReform)) {
      return *bad;
    }
    gregorian = std::get<bool>(byReform);
  }
  if (!gregorian) {
    if (date < firstJulianDate || date > lastSupportedDate) {
      return dateFault(julianRange, request);
    }
    if (!isJulianDate(date)) {
      return dateFault(notJulian, request);
    }
    return AskedDay{julianDayCount(date.year, date.month, date.day), false,
                    false};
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

std::string dateAnswer(const AskedDay& day) {
  const std::string tag = day.today ? todayTag.str() : givenTag.str();
  const std::string julian =
      julianLabel.str() + shownDay(day.count, julianDateOf(day.count));
  if (day.count < firstGregorianDay) {
    return julian + tag + "\n" + reformNotYetMessage.str() + "\n";
  }
  const std::string gregorian =
      gregorianLabel.str() + shownDay(day.count, gregorianDateOf(day.count));
  if (day.gregorian) {
    return gregorian + tag + "\n" + julian + "\n";
  }
  return julian + tag + "\n" + gregorian + "\n";
}

std::string easterAnswer(int year) {
  const DayCount orthodox = orthodoxEasterCount(year);
  std::string out = orthodoxEasterLabel.str() +
                    shownDay(orthodox, julianDateOf(orthodox)) +
                    julianTag.str();
  if (year >= firstGregorianEasterYear) {
    out +=
        ", " + shownDate(gregorianDateOf(orthodox)) + gregorianTag.str() + "\n";
    const DayCount western = westernEasterCount(year);
    out += westernEasterLabel.str() +
           shownDay(western, gregorianDateOf(western)) + gregorianTag.str();
  }
  return out + "\n";
}

std::variant<int, ArgumentFault> yearOfToday(std::optional<DayCount> today) {
  if (!today || *today < firstGregorianDay || *today > lastDayCount) {
    return ArgumentFault{todayOutOfRange.str()};
  }
  return gregorianDateOf(*today).year;
}

bool easterOnSameDay(int year) {
  return year >= firstGregorianEasterYear &&
         orthodoxEasterCount(year) == westernEasterCount(year);
}

std::string paschalionAnswer(int from, int to) {
  // Columns: the year, then the Julian and the Gregorian date of each
  // Easter (two blanks apart, four between the two Easters), the mark last.
  constexpr std::size_t yearCells = 7;
  std::string out = paschalionTitles.str();
  out += padded(yearColumn, yearCells) + padded(julianColumn, 12) +
         padded(gregorianColumn, 14) + padded(julianColumn, 12) +
         gregorianColumn.str() + "\n";
  out.reserve(out.size() + static_cast<std::size_t>(to - from + 1) * 70);
  for (int year = from; year <= to; ++year) {
    const DayCount orthodox = orthodoxEasterCount(year);
    std::string row = padded(zeroPadded(year, 4), yearCells);
    row += shownDate(julianDateOf(orthodox));
    if (year >= firstGregorianEasterYear) {
      const DayCount western = westernEasterCount(year);
      row += "  " + shownDate(gregorianDateOf(orthodox)) + "    " +
             shownDate(julianDateOf(western)) + "  " +
             shownDate(gregorianDateOf(western));
      if (orthodox == western) {
        row += "  " + sameDayMark.str();
      }
    }
    out += row + "\n";
  }
  return out;
}

}  // namespace diarkes
