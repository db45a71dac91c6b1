// The month view: the Julian block, then the Gregorian block with the
// difference line or the message that the reform had not yet happened, and
// the menu of the three keys.
#pragma once

#include "calendar/day_count.hpp"
#include "console/console.hpp"
#include "text/cp737.hpp"

namespace diarkes {

// What stands in place of the Gregorian block for a month before the reform.
inline constexpr auto reformNotYetMessage =
    cp737("Η Γρηγοριανή μεταρρύθμιση δεν είχε γίνει ακόμη");

// The difference line; the difference follows it in two digits.
inline constexpr auto differenceText = cp737(
    "Ημερομηνία Γρηγορ. Ημερολογίου = Ημερομηνία Ιουλιανού Ημερολογίου ΣΥΝ ");

// Clears the screen, computes the 1st of the state's month (month [1, 12],
// year [1, 2599]) and draws the whole view; the cursor ends in row 23,
// column 23, after the menu.
void drawMonthView(Console& console, CalendarState& state);

}  // namespace diarkes
