// The texts of the printed month and year and of the date answer, in UTF-8:
// the command line's own copies of the words the month view draws in code
// page 737, held to the same cells (the printed month is the month view's
// rows, cell for cell, which its tests compare).
#pragma once

#include <array>
#include <string_view>

namespace diarkes::printed {

// The Greek name in capitals without accents, padded with blanks to 12
// cells: monthNames[month - 1] for month [1, 12].
inline constexpr std::size_t monthNameCells = 12;
inline constexpr std::array<std::string_view, 12> monthNames = {
    "ΙΑΝΟΥΑΡΙΟΣ  ", "ΦΕΒΡΟΥΑΡΙΟΣ ", "ΜΑΡΤΙΟΣ     ", "ΑΠΡΙΛΙΟΣ    ",
    "ΜΑΙΟΣ       ", "ΙΟΥΝΙΟΣ     ", "ΙΟΥΛΙΟΣ     ", "ΑΥΓΟΥΣΤΟΣ   ",
    "ΣΕΠΤΕΜΒΡΙΟΣ ", "ΟΚΤΩΒΡΙΟΣ   ", "ΝΟΕΜΒΡΙΟΣ   ", "ΔΕΚΕΜΒΡΙΟΣ  "};

// The titles after the month name and the year.
inline constexpr std::string_view julianTitleSuffix = " ΙΟΥΛΙΑΝΟΥ ΗΜΕΡΟΛΟΓΙΟΥ";
inline constexpr std::string_view gregorianTitleSuffix =
    " ΓΡΗΓΟΡΙΑΝΟΥ ΗΜΕΡΟΛΟΓΙΟΥ";

// The weekday names over the day numbers, Sunday first: 20 cells.
inline constexpr std::string_view weekdayHeader = "Κυ Δε Τρ Τε Πέ Πα Σά";
inline constexpr std::size_t weekdayHeaderCells = 20;

// The line under each block, and under the whole month view: 78 cells.
inline constexpr std::string_view separatorLine =
    "------------------------------------------------------------------------"
    "------";
static_assert(separatorLine.size() == 78, "columns 79 and 80 stay blank");

// What stands in place of the Gregorian block for a month before the reform.
inline constexpr std::string_view reformNotYetMessage =
    "Η Γρηγοριανή μεταρρύθμιση δεν είχε γίνει ακόμη";

// The difference line; the difference follows it in two digits.
inline constexpr std::string_view differenceText =
    "Ημερομηνία Γρηγορ. Ημερολογίου = Ημερομηνία Ιουλιανού Ημερολογίου ΣΥΝ ";

inline constexpr std::string_view yearTitle = "ΕΤΟΣ ";
inline constexpr std::string_view differenceWord = "ΣΥΝ ";
// The days a month lost at its end, in the rest of its last week.
inline constexpr std::string_view lostDay = "--";

}  // namespace diarkes::printed
