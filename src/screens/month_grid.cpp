#include "screens/month_grid.hpp"

#include "calendar/calendar_rules.hpp"
#include "text/cp737.hpp"

namespace diarkes {

namespace {

constexpr auto julianSuffix = cp737(" ΙΟΥΛΙΑΝΟΥ ΗΜΕΡΟΛΟΓΙΟΥ");
constexpr auto gregorianSuffix = cp737(" ΓΡΗΓΟΡΙΑΝΟΥ ΗΜΕΡΟΛΟΓΙΟΥ");
static_assert(julianSuffix.size() == 22, "the Julian title fills 1 to 38");
static_assert(gregorianSuffix.size() == 24,
              "the Gregorian title fills 1 to 40");
static_assert(weekdayHeader.size() == 20, "the header fills columns 29 to 48");
static_assert(separatorLine.size() == 78, "columns 79 and 80 stay blank");

// Sunday's day numbers stand in column 29, each weekday three further on;
// after Saturday (47) the next column would be 50, and the week wraps.
constexpr int headerColumn = 29;
constexpr int columnStep = 3;
constexpr int pastSaturdayColumn = 50;

}  // namespace

std::string_view titleSuffix(CalendarKind kind) {
  return kind == CalendarKind::Julian ? julianSuffix.view()
                                      : gregorianSuffix.view();
}

Weekday weekdayOfFirst(CalendarKind kind, const CalendarState& state) {
  return kind == CalendarKind::Julian ? state.julianWeekday
                                      : state.gregorianWeekday;
}

bool hasLeapDay(CalendarKind kind, int year) {
  return kind == CalendarKind::Julian ? isJulianLeapYear(year)
                                      : isGregorianLeapYear(year);
}

int dayAfter(CalendarKind kind, int year, int month, int day) {
  return kind == CalendarKind::Julian ? day + 1
                                      : nextGregorianDay(year, month, day);
}

MonthDays monthDays(CalendarKind kind, const CalendarState& state) {
  MonthDays days;
  days.weekdayOf1st = weekdayOfFirst(kind, state);
  const int length = monthTable[state.month - 1].monthLength;
  int day = 1;
  for (;;) {
    days.numbers[days.count++] = day;
    day = dayAfter(kind, state.year, state.month, day);
    const bool leapDay =
        state.month == 2 && day == 29 && hasLeapDay(kind, state.year);
    if (day > length && !leapDay) {
      return days;
    }
  }
}

void drawMonthGrid(Console& console, CalendarKind kind,
                   const CalendarState& state) {
  printText(console, monthTable[state.month - 1].monthName);
  printText(console, formatYear4(state.year));
  printText(console, titleSuffix(kind));
  newLine(console);

  tabTo(console, headerColumn);
  printText(console, weekdayHeader);
  newLine(console);

  const MonthDays days = monthDays(kind, state);
  int column = columnStep * days.weekdayOf1st + 23;
  for (int i = 0; i < days.count; ++i) {
    column += columnStep;
    if (column == pastSaturdayColumn) {
      column = headerColumn;
    }
    // Back at column 29 the cursor stands past it, so tabTo starts the
    // next week row.
    tabTo(console, column);
    printDayNumber(console, days.numbers[i]);
  }

  newLine(console);
  printText(console, separatorLine);
  newLine(console);
}

}  // namespace diarkes
