// The start screen, shown once a run, and the notes screen on the reform of
// 1582 and its adoption in Greece, shown before every entry.
#pragma once

#include <string_view>

#include "console/console.hpp"
#include "screens/calendar_state.hpp"
#include "screens/flow_state.hpp"
#include "text/cp737.hpp"

namespace diarkes {

// The credit and contact lines of the start screen, code page 737.
struct StartTexts {
  std::string_view credit;
  std::string_view contact;
};

// Shown instead of the screen while the window is smaller than the screen;
// the terminal wraps it at blanks to the window's width.
inline constexpr auto smallWindowNotice =
    cp737("Το παράθυρο είναι μικρό: χρειάζονται 80 στήλες και 25 γραμμές");

// Draws the start screen with the given credit and contact lines and waits
// for a line ended by Enter, which is dropped; returns NotesScreen.
FlowState showStartScreen(Console& console, CalendarState& state,
                          const StartTexts& texts);

// Draws the 20 notes lines on a cleared screen, leaving the cursor on row
// 21; returns DateEntry without waiting.
FlowState showNotesScreen(Console& console, CalendarState& state);

}  // namespace diarkes
