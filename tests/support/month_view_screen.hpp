// The interactive month view of a month, drawn on a scripted terminal: what
// the printed answers must agree with.
#pragma once

#include "calendar/day_count.hpp"
#include "console/console.hpp"
#include "console/screen_model.hpp"
#include "console/tone.hpp"
#include "screens/month_view.hpp"
#include "support/scripted_terminal.hpp"

namespace diarkes::testing {

// Month [1, 12], year [1, 2599].
inline ScreenModel monthViewScreen(int month, int year) {
  ScriptedTerminal terminal;
  TonePlayer tones(terminal, terminal);
  Console console{terminal, tones};
  CalendarState state;
  state.month = month;
  state.year = year;
  drawMonthView(console, state);
  return console.screen;
}

}  // namespace diarkes::testing
