// The states of the program's flow, which every screen's operation returns.
#pragma once

namespace diarkes {

// Every state operation returns the next state.
enum class FlowState {
  StartScreen,
  NotesScreen,
  DateEntry,
  MonthView,
  RangeExhausted
};

}  // namespace diarkes
