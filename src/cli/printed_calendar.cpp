#include "cli/printed_calendar.hpp"

#include <algorithm>
#include <array>

#include "calendar/calendar_rules.hpp"
#include "calendar/date_conversion.hpp"
#include "console/console.hpp"
#include "console/offscreen_terminal.hpp"
#include "console/screen_model.hpp"
#include "console/tone.hpp"
#include "screens/month_grid.hpp"
#include "screens/month_view.hpp"
#include "text/cp737.hpp"

namespace diarkes {

namespace {

// The rows of the month view that hold the calendar: the key menu below
// them belongs to the interactive screen only.
constexpr int printedRows = 20;
// Where the month view puts the week rows of each block, and the column
// (0-based) of Sunday's day numbers.
constexpr int julianWeekRow = 3;
constexpr int gregorianWeekRow = 12;
constexpr std::size_t sundayColumn = 28;

// A month of the printed year is as wide as its weekday header; three stand
// side by side with three blanks between them, 66 columns in all.
constexpr std::size_t blockWidth = weekdayHeader.size();
constexpr std::size_t blockGap = 3;
constexpr int monthsAcross = 3;
static_assert(monthsAcross * blockWidth + (monthsAcross - 1) * blockGap <= 80);

constexpr auto yearTitle = cp737("ΕΤΟΣ ");
constexpr auto differenceWord = cp737("ΣΥΝ ");

// Where a day stands among a block's week rows.
struct DayPlace {
  int week = 0;            // 0-based
  std::size_t column = 0;  // 0-based within the block
};

// Place of the day at index i of the month's day numbers: the weeks begin
// on Sunday, each day number takes two cells and a blank.
DayPlace placeOf(const MonthDays& days, int index) {
  const int position = days.weekdayOf1st - 1 + index;
  return {position / 7, static_cast<std::size_t>(position % 7) * 3};
}

// Index of day [1, 31] among the day numbers; nothing when the block does
// not print it (the days of the 1582 gap).
std::optional<int> indexOfDay(const MonthDays& days, int day) {
  for (int i = 0; i < days.count; ++i) {
    if (days.numbers[i] == day) {
      return i;
    }
  }
  return std::nullopt;
}

// The day of the month that today is in this calendar, when today falls in
// that month and the calendar had begun.
std::optional<int> todayInMonth(CalendarKind kind, int month, int year,
                                std::optional<DayCount> today) {
  if (!today || *today < 0 || *today > julianDayCount(2599, 12, 31)) {
    return std::nullopt;
  }
  if (kind == CalendarKind::Gregorian &&
      *today < gregorianDayCount(firstGregorianDate)) {
    return std::nullopt;
  }
  const CalendarDate date = kind == CalendarKind::Julian
                                ? julianDateOf(*today)
                                : gregorianDateOf(*today);
  if (date.month != month || date.year != year) {
    return std::nullopt;
  }
  return date.day;
}

// The place of today in the block of this calendar's month, if it is there.
std::optional<DayPlace> todayPlace(CalendarKind kind, const MonthDays& days,
                                   int month, int year,
                                   std::optional<DayCount> today) {
  const std::optional<int> day = todayInMonth(kind, month, year, today);
  if (!day) {
    return std::nullopt;
  }
  const std::optional<int> index = indexOfDay(days, *day);
  if (!index) {
    return std::nullopt;
  }
  return placeOf(days, *index);
}

CalendarState stateOf(int month, int year) {
  CalendarState state;
  state.month = month;
  state.year = year;
  computeMonthStart(state);
  return state;
}

// A day number to mark: its line among those appended and its first column
// (0-based); it takes two cells.
struct LineMark {
  std::size_t line = 0;
  std::size_t column = 0;
};

// Appends the lines to the text, each trimmed and ended by "\n", and marks
// the day numbers given.
void appendLines(PrintedText& out, const std::vector<std::string>& lines,
                 const std::vector<LineMark>& marks) {
  std::vector<std::size_t> starts;
  for (std::string line : lines) {
    line.erase(line.find_last_not_of(' ') + 1);
    starts.push_back(out.text.size());
    out.text += line + "\n";
  }
  for (const LineMark& mark : marks) {
    out.marks.push_back({starts[mark.line] + mark.column, 2});
  }
}

// One month of the printed year: its title, the weekday header and its week
// rows, each a row of blockWidth cells.
struct MonthBlock {
  std::string title;
  std::vector<std::string> weeks;
  std::optional<DayPlace> today;
};

MonthBlock monthBlock(CalendarKind kind, int month, int year,
                      std::optional<DayCount> today) {
  const MonthDays days = monthDays(kind, stateOf(month, year));
  MonthBlock block;
  std::string name(monthTable[month - 1].monthName);
  name.erase(name.find_last_not_of(' ') + 1);
  block.title = name;
  if (kind == CalendarKind::Gregorian) {
    const std::string difference =
        differenceWord.str() + std::to_string(gregorianDifference(year, month));
    block.title.append(blockWidth - name.size() - difference.size(), ' ');
    block.title += difference;
  }
  for (int i = 0; i < days.count; ++i) {
    const DayPlace place = placeOf(days, i);
    if (place.week >= static_cast<int>(block.weeks.size())) {
      block.weeks.emplace_back(blockWidth, ' ');
    }
    const std::string number = std::to_string(days.numbers[i]);
    block.weeks[place.week].replace(place.column + 2 - number.size(),
                                    number.size(), number);
  }
  block.today = todayPlace(kind, days, month, year, today);
  return block;
}

// The months of one calendar in rows of three, a blank line between rows.
void appendMonths(PrintedText& out, CalendarKind kind, int year,
                  const std::vector<int>& months,
                  std::optional<DayCount> today) {
  for (std::size_t first = 0; first < months.size(); first += monthsAcross) {
    std::vector<MonthBlock> blocks;
    for (std::size_t m = first; m < months.size() && m < first + monthsAcross;
         ++m) {
      blocks.push_back(monthBlock(kind, months[m], year, today));
    }
    std::size_t weeks = 0;
    for (const MonthBlock& block : blocks) {
      weeks = std::max(weeks, block.weeks.size());
    }
    std::vector<std::string> lines(2 + weeks);
    std::vector<LineMark> marks;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      const std::size_t column = b * (blockWidth + blockGap);
      const auto put = [&](std::size_t line, const std::string& cells) {
        lines[line].resize(column, ' ');
        lines[line] += cells;
        lines[line].resize(column + blockWidth, ' ');
      };
      put(0, blocks[b].title);
      put(1, weekdayHeader.str());
      for (std::size_t w = 0; w < blocks[b].weeks.size(); ++w) {
        put(2 + w, blocks[b].weeks[w]);
      }
      if (blocks[b].today) {
        marks.push_back({2 + static_cast<std::size_t>(blocks[b].today->week),
                         column + blocks[b].today->column});
      }
    }
    if (first + monthsAcross < months.size()) {
      lines.emplace_back();
    }
    appendLines(out, lines, marks);
  }
}

std::string yearHeading(CalendarKind kind, int year) {
  std::string heading = yearTitle.str() + formatYear4(year);
  heading += titleSuffix(kind);
  return heading;
}

}  // namespace

std::vector<std::string> printedMonthRows(int month, int year) {
  OffscreenTerminal terminal;
  TonePlayer tones(terminal, terminal);
  Console console{terminal, tones};
  CalendarState state;
  state.month = month;
  state.year = year;
  state.dayOfMonth = 1;
  drawMonthView(console, state);
  std::vector<std::string> rows;
  for (int row = 1; row <= printedRows; ++row) {
    const auto& cells = console.screen.cells[row - 1];
    std::string text(cells.begin(), cells.end());
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(std::move(text));
  }
  return rows;
}

PrintedText printedMonth(int month, int year, std::optional<DayCount> today) {
  const CalendarState state = stateOf(month, year);
  std::vector<LineMark> marks;
  const auto markToday = [&](CalendarKind kind, int firstWeekRow) {
    const MonthDays days = monthDays(kind, state);
    if (const auto place = todayPlace(kind, days, month, year, today)) {
      marks.push_back({static_cast<std::size_t>(firstWeekRow - 1 + place->week),
                       sundayColumn + place->column});
    }
  };
  markToday(CalendarKind::Julian, julianWeekRow);
  if (!isBeforeReform(state.julianCount)) {
    markToday(CalendarKind::Gregorian, gregorianWeekRow);
  }
  PrintedText out;
  appendLines(out, printedMonthRows(month, year), marks);
  return out;
}

PrintedText printedYear(int year, std::optional<DayCount> today) {
  PrintedText out;
  std::vector<int> julianMonths;
  std::vector<int> gregorianMonths;
  for (int month = 1; month <= 12; ++month) {
    julianMonths.push_back(month);
    if (!isBeforeReform(julianDayCount(year, month, 1))) {
      gregorianMonths.push_back(month);
    }
  }
  appendLines(out, {yearHeading(CalendarKind::Julian, year), ""}, {});
  appendMonths(out, CalendarKind::Julian, year, julianMonths, today);
  appendLines(out, {separatorLine.str()}, {});
  if (gregorianMonths.empty()) {
    appendLines(out, {reformNotYetMessage.str()}, {});
    return out;
  }
  appendLines(
      out,
      {yearHeading(CalendarKind::Gregorian, year), differenceText.str(), ""},
      {});
  appendMonths(out, CalendarKind::Gregorian, year, gregorianMonths, today);
  return out;
}

}  // namespace diarkes
