#include "screens/month_grid.hpp"

#include "screens/month_texts.hpp"

namespace diarkes {

std::string_view titleSuffix(CalendarKind kind) {
  return kind == CalendarKind::Julian ? julianTitleSuffix.view()
                                      : gregorianTitleSuffix.view();
}

void drawMonthGrid(Console& console, CalendarKind kind,
                   const CalendarState& state) {
  printText(console, monthNames[state.month - 1]);
  printText(console, formatYear4(state.year));
  printText(console, titleSuffix(kind));
  newLine(console);

  tabTo(console, dayColumn(1));
  printText(console, weekdayHeader);
  newLine(console);

  int week = 0;
  for (const MonthDay& day : monthDays(kind, state.year, state.month)) {
    if (day.week != week) {
      newLine(console);
      week = day.week;
    }
    tabTo(console, dayColumn(day.weekday));
    printDayNumber(console, day.day);
  }

  newLine(console);
  printText(console, separatorLine);
  newLine(console);
}

}  // namespace diarkes
