#include "screens/navigation.hpp"

#include <optional>

#include "calendar/calendar_rules.hpp"
#include "text/cp737.hpp"

namespace diarkes {

namespace {

constexpr auto rangeEndMessage =
    cp737("Οι δυνατότητες του προγράμματος εξαντλήθηκαν :-(");
constexpr auto restartPrompt =
    cp737("Πάτησε ΕΝΤΕΡ για τρέξιμο του προγράμματος από την αρχή");
constexpr auto menuBlanks = cp737("                      ");
static_assert(rangeEndMessage.size() == 48);
static_assert(restartPrompt.size() == 54,
              "with \"? \" the reply is typed from column 57");
static_assert(menuBlanks.size() == 22, "as wide as the longest menu line");

// Takes every key that waits, so that only a key pressed once the view is
// shown counts.
void discardWaitingKeys(Console& console) {
  while (pollKey(console)) {
  }
}

}  // namespace

FlowState navigateMonth(Console& console, CalendarState& state) {
  for (;;) {
    discardWaitingKeys(console);
    const Key key = waitForKey(console);
    if (key == keys::plus) {
      state.month += 1;
      if (state.month == 13) {
        state.month = 1;
        state.year += 1;
        if (state.year == lastYear + 1) {
          return FlowState::RangeExhausted;
        }
      }
      return FlowState::MonthView;
    }
    if (key == keys::minus) {
      state.month -= 1;
      if (state.month == 0) {
        state.month = 12;
        state.year -= 1;
        if (state.year == firstYear - 1) {
          return FlowState::RangeExhausted;
        }
      }
      return FlowState::MonthView;
    }
    if (key == keys::enter) {
      return FlowState::NotesScreen;
    }
    beep(console);
  }
}

FlowState showRangeExhausted(Console& console, CalendarState& /*state*/) {
  beep(console);
  locate(console, 21, 1);
  printText(console, menuBlanks);
  newLine(console);
  printText(console, menuBlanks);
  newLine(console);
  printText(console, menuBlanks);
  locate(console, 22, 1);
  printText(console, rangeEndMessage);
  newLine(console);
  readLine(console, restartPrompt, true);
  return FlowState::NotesScreen;
}

}  // namespace diarkes
