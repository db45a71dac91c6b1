#include "screens/flow.hpp"

#include "console/console.hpp"
#include "screens/build_texts.hpp"
#include "screens/calendar_state.hpp"
#include "screens/date_entry.hpp"
#include "screens/fixed_screens.hpp"
#include "screens/month_view.hpp"
#include "screens/navigation.hpp"

namespace diarkes {

StartTexts builtStartTexts() { return {builtCreditText, builtContactText}; }

void runFlow(Terminal& terminal, ToneClock& clock, const StartTexts& texts) {
  TonePlayer tones(terminal, clock);
  Console console{terminal, tones};
  clearScreen(console);
  CalendarState state;
  FlowState current = FlowState::StartScreen;
  for (;;) {
    switch (current) {
      case FlowState::StartScreen:
        current = showStartScreen(console, state, texts);
        break;
      case FlowState::NotesScreen:
        current = showNotesScreen(console, state);
        break;
      case FlowState::DateEntry:
        current = askMonthAndYear(console, state);
        break;
      case FlowState::MonthView:
        drawMonthView(console, state);
        current = navigateMonth(console, state);
        break;
      case FlowState::RangeExhausted:
        current = showRangeExhausted(console, state);
        break;
    }
  }
}

}  // namespace diarkes
