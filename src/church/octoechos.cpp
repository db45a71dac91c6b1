#include "church/octoechos.hpp"

#include "calendar/date_conversion.hpp"
#include "calendar/movable_feasts.hpp"

namespace diarkes {

namespace {

// Days from Easter of the days that bound the cycles.
constexpr int lazarusSaturday = -8;
constexpr int cleanMonday = -48;
constexpr int thomasSunday = 7;
constexpr int pentecost = 49;
constexpr int allSaints = 56;

constexpr std::string_view triodionNote = "Ακολουθία του Τριωδίου";
constexpr std::string_view pentecostarionNote = "Ακολουθία του Πεντηκοσταρίου";
constexpr std::string_view pentecostNote = "Ακολουθία της Πεντηκοστής";
constexpr std::string_view lentNote =
    "Τις καθημερινές της Τεσσαρακοστής ψάλλεται το Τριώδιο";
constexpr std::string_view ownGospelNote =
    "Εωθινό Ευαγγέλιο του Πεντηκοσταρίου";
constexpr std::string_view beforeRangeNote =
    "Πριν από την πρώτη Κυριακή του Θωμά του ημερολογίου";

// The eothinon of a Sunday outside Palm Sunday and the Pentecostarion: the
// eleven-week cycle from the All Saints of this year's or of last year's
// Easter.
std::optional<int> eothinonOf(DayCount sunday, int fromEaster, int year) {
  const DayCount start = fromEaster >= allSaints
                             ? orthodoxEasterCount(year) + allSaints
                             : orthodoxEasterCount(year - 1) + allSaints;
  return (sunday - start) / 7 % 11 + 1;
}

}  // namespace

WeekTone toneOf(DayCount day) {
  const int year = julianDateOf(day).year;
  const DayCount easter = orthodoxEasterCount(year);
  const int fromEaster = day - easter;
  const bool sunday = weekdayOf(day) == 1;
  if (fromEaster >= lazarusSaturday && fromEaster <= thomasSunday) {
    return {std::nullopt, std::nullopt,
            fromEaster < 0 ? triodionNote : pentecostarionNote};
  }
  if (fromEaster < lazarusSaturday && year == firstYear) {
    return {std::nullopt, std::nullopt, beforeRangeNote};
  }
  const DayCount thomas =
      (fromEaster > thomasSunday ? easter : orthodoxEasterCount(year - 1)) +
      thomasSunday;
  const DayCount weekStart = day - (weekdayOf(day) - 1);
  WeekTone tone{(weekStart - thomas) / 7 % 8 + 1, std::nullopt, {}};
  if (fromEaster >= pentecost && fromEaster < allSaints) {
    tone.tone.reset();
    tone.note = pentecostNote;
  } else if (fromEaster >= cleanMonday && fromEaster < lazarusSaturday &&
             !sunday && weekdayOf(day) != 7) {
    tone.note = lentNote;
  }
  if (!sunday) {
    return tone;
  }
  if (fromEaster > thomasSunday && fromEaster < allSaints) {
    tone.note = fromEaster == pentecost ? pentecostNote : ownGospelNote;
  } else {
    tone.eothinon = eothinonOf(day, fromEaster, year);
  }
  return tone;
}

}  // namespace diarkes
