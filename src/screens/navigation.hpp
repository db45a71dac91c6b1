// The keys of the month view, and the end of the supported range.
#pragma once

#include "console/console.hpp"
#include "screens/calendar_state.hpp"
#include "screens/flow_state.hpp"

namespace diarkes {

// Discards keys typed ahead, waits for one key and acts on it: "+" and "-"
// step the state's month (MonthView, or RangeExhausted past December 2599
// or before January 0001), Enter gives NotesScreen, any other key a beep
// and a new wait.
FlowState navigateMonth(Console& console, CalendarState& state);

// Replaces the key menu of the view on screen by the range message, waits
// for a line ended by Enter, which is dropped; returns NotesScreen.
FlowState showRangeExhausted(Console& console, CalendarState& state);

}  // namespace diarkes
