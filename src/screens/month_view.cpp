#include "screens/month_view.hpp"

#include <string>

#include "calendar/calendar_rules.hpp"
#include "calendar/day_count.hpp"
#include "screens/month_grid.hpp"
#include "screens/month_texts.hpp"
#include "text/cp737.hpp"

namespace diarkes {

namespace {

constexpr auto nextMonthKey = cp737("Επόμενος μήνας με +");
constexpr auto previousMonthKey = cp737("Προηγούμενος   με -");
constexpr auto otherMonthKey = cp737("Αλλος μήνας με <ΕΝΤΕΡ>");
static_assert(nextMonthKey.size() == 19);
static_assert(previousMonthKey.size() == 19);
static_assert(otherMonthKey.size() == 22, "the cursor ends in column 23");

constexpr int gregorianBlockRow = 10;
constexpr int differenceRow = 19;
constexpr int menuRow = 21;

}  // namespace

void drawMonthView(Console& console, const CalendarState& state) {
  clearScreen(console);
  drawMonthGrid(console, CalendarKind::Julian, state);
  locate(console, gregorianBlockRow, 1);
  if (isBeforeReform(julianDayCount(state.year, state.month, 1))) {
    printText(console, reformNotYetMessage);
  } else {
    drawMonthGrid(console, CalendarKind::Gregorian, state);
    locate(console, differenceRow, 1);
    printText(console, differenceText);
    printText(console,
              std::to_string(gregorianDifference(state.year, state.month)));
    newLine(console);
  }
  printText(console, separatorLine);
  newLine(console);
  locate(console, menuRow, 1);
  printText(console, nextMonthKey);
  newLine(console);
  printText(console, previousMonthKey);
  newLine(console);
  printText(console, otherMonthKey);
}

}  // namespace diarkes
