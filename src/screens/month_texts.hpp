// The texts of a month's calendar, shared by the month view and the printed
// month and year: the month names, the titles, the weekday header, the
// separator, the reform message and the difference line. Code page 737,
// one byte a screen cell; nothing here draws.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "text/cp737.hpp"

namespace diarkes {

inline constexpr int monthNameCells = 12;

namespace monthnames {
inline constexpr auto january = cp737("ΙΑΝΟΥΑΡΙΟΣ  ");
inline constexpr auto february = cp737("ΦΕΒΡΟΥΑΡΙΟΣ ");
inline constexpr auto march = cp737("ΜΑΡΤΙΟΣ     ");
inline constexpr auto april = cp737("ΑΠΡΙΛΙΟΣ    ");
inline constexpr auto may = cp737("ΜΑΙΟΣ       ");
inline constexpr auto june = cp737("ΙΟΥΝΙΟΣ     ");
inline constexpr auto july = cp737("ΙΟΥΛΙΟΣ     ");
inline constexpr auto august = cp737("ΑΥΓΟΥΣΤΟΣ   ");
inline constexpr auto september = cp737("ΣΕΠΤΕΜΒΡΙΟΣ ");
inline constexpr auto october = cp737("ΟΚΤΩΒΡΙΟΣ   ");
inline constexpr auto november = cp737("ΝΟΕΜΒΡΙΟΣ   ");
inline constexpr auto december = cp737("ΔΕΚΕΜΒΡΙΟΣ  ");
}  // namespace monthnames

// The Greek name in capitals without accents, padded with blanks to 12
// cells: monthNames[month - 1] for month [1, 12].
inline constexpr std::array<std::string_view, 12> monthNames = {
    monthnames::january, monthnames::february, monthnames::march,
    monthnames::april,   monthnames::may,      monthnames::june,
    monthnames::july,    monthnames::august,   monthnames::september,
    monthnames::october, monthnames::november, monthnames::december};

constexpr bool monthNamesFillTheirCells() {
  return std::ranges::all_of(monthNames, [](std::string_view name) {
    return name.size() == monthNameCells;
  });
}
static_assert(monthNamesFillTheirCells(),
              "every month name takes exactly 12 cells, so the year after it "
              "always starts in column 13");

// The titles after the month name and the year.
inline constexpr auto julianTitleSuffix = cp737(" ΙΟΥΛΙΑΝΟΥ ΗΜΕΡΟΛΟΓΙΟΥ");
inline constexpr auto gregorianTitleSuffix = cp737(" ΓΡΗΓΟΡΙΑΝΟΥ ΗΜΕΡΟΛΟΓΙΟΥ");
static_assert(julianTitleSuffix.size() == 22, "the Julian title fills 1 to 38");
static_assert(gregorianTitleSuffix.size() == 24,
              "the Gregorian title fills 1 to 40");

// The weekday names over the day numbers, Sunday first.
inline constexpr auto weekdayHeader = cp737("Κυ Δε Τρ Τε Πέ Πα Σά");
static_assert(weekdayHeader.size() == 20, "the header fills columns 29 to 48");

// The line under each block, and under the whole month view.
inline constexpr auto separatorLine = cp737(
    "------------------------------------------------------------------------"
    "------");
static_assert(separatorLine.size() == 78, "columns 79 and 80 stay blank");

// What stands in place of the Gregorian block for a month before the reform.
inline constexpr auto reformNotYetMessage =
    cp737("Η Γρηγοριανή μεταρρύθμιση δεν είχε γίνει ακόμη");
static_assert(reformNotYetMessage.size() == 46,
              "ends in column 46 of row 10, so the separator cannot fit "
              "after it and goes to row 11");

// The difference line; the difference follows it in two digits.
inline constexpr auto differenceText = cp737(
    "Ημερομηνία Γρηγορ. Ημερολογίου = Ημερομηνία Ιουλιανού Ημερολογίου ΣΥΝ ");
static_assert(differenceText.size() == 70,
              "the difference goes to columns 71 and 72");

}  // namespace diarkes
