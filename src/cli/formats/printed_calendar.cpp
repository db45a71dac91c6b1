#include "cli/formats/printed_calendar.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "calendar/calendar_rules.hpp"
#include "calendar/date_conversion.hpp"
#include "cli/formats/calendar_texts.hpp"
#include "cli/formats/text_layout.hpp"
#include "text/utf8.hpp"

namespace diarkes {

namespace {

using namespace printed;

// A block's week rows are as wide as its weekday header: each day number
// takes two cells and a blank, Sunday first.
constexpr std::size_t blockWidth = weekdayHeaderCells;
constexpr std::size_t dayCells = 3;
// The month view puts the header and the day numbers from column 29, the
// Gregorian block or the reform message on row 10, the difference on row 19
// and its last separator on row 20, where the printed month ends.
constexpr std::size_t viewIndent = 28;
constexpr std::size_t viewGregorianRow = 10;
constexpr std::size_t viewDifferenceRow = 19;
constexpr std::size_t viewRows = 20;

// In the printed year three months stand side by side with three blanks
// between them, 66 columns in all.
constexpr std::size_t blockGap = 3;
constexpr std::size_t monthsAcross = 3;
static_assert(monthsAcross * blockWidth + (monthsAcross - 1) * blockGap <= 80);

// The text padded or cut to exactly `width` cells.
std::string fitted(std::string_view utf8, std::size_t width) {
  std::string out;
  std::size_t used = 0;
  for (std::size_t at = 0; at < utf8.size() && used < width; ++used) {
    const std::size_t length = decodeUtf8Char(utf8.substr(at)).length;
    out += utf8.substr(at, length);
    at += length;
  }
  return out + std::string(width - used, ' ');
}

// The year [1, 2599] as four digits with leading zeros.
std::string year4(int year) { return std::to_string(year + 10000).substr(1); }

// Today's date in the calendar of a block, if today lies in the range and
// that calendar had begun.
std::optional<CalendarDate> todayIn(CalendarKind kind,
                                    std::optional<DayCount> today) {
  if (!today || *today < 0 || *today > lastDayCount) {
    return std::nullopt;
  }
  if (kind == CalendarKind::Julian) {
    return julianDateOf(*today);
  }
  if (*today < firstGregorianDay) {
    return std::nullopt;
  }
  return gregorianDateOf(*today);
}

// Today's date as it was lived: Julian up to the change, Gregorian after.
std::optional<CalendarDate> todayLived(const CalendarSwitch& change,
                                       std::optional<DayCount> today) {
  if (!today) {
    return std::nullopt;
  }
  return todayIn(*today <= julianDayCount(change.lastJulianDate)
                     ? CalendarKind::Julian
                     : CalendarKind::Gregorian,
                 today);
}

// Where a day number stands among a block's week rows.
struct DayPlace {
  std::size_t week = 0;
  std::size_t column = 0;  // 0-based within the block
};

// One month laid out: its title and its week rows, each blockWidth cells.
struct Block {
  std::string title;
  std::vector<std::string> weeks;
  std::optional<DayPlace> today;
};

// A month [1, 12] of a year shown in a block, and today's date in the
// block's calendar when it is known.
struct ShownMonth {
  int month = 1;
  int year = 1;
  std::optional<CalendarDate> today;
};

// The week rows of a month's days, today's place among them, and "--" for
// the rest of the last week when the month ended before its last day.
Block blockOf(std::string title, const MonthDays& days,
              const ShownMonth& shown) {
  const auto& [month, year, today] = shown;
  Block block{std::move(title), {}, std::nullopt};
  block.weeks.assign(static_cast<std::size_t>(days.weeks),
                     std::string(blockWidth, ' '));
  const auto place = [](const MonthDay& day) {
    return DayPlace{static_cast<std::size_t>(day.week),
                    static_cast<std::size_t>(day.weekday - 1) * dayCells};
  };
  for (const MonthDay& day : days) {
    const DayPlace at = place(day);
    const std::string number = std::to_string(day.day);
    block.weeks[at.week].replace(at.column + 2 - number.size(), number.size(),
                                 number);
    if (today && today->year == year && today->month == month &&
        today->day == day.day) {
      block.today = at;
    }
  }
  if (days.last().day < gregorianMonthLength(year, month)) {
    const DayPlace end = place(days.last());
    for (std::size_t column = end.column + dayCells; column < blockWidth;
         column += dayCells) {
      block.weeks[end.week].replace(column, lostDay.size(), lostDay);
    }
  }
  return block;
}

std::string_view suffixOf(CalendarKind kind) {
  return kind == CalendarKind::Julian ? julianTitleSuffix
                                      : gregorianTitleSuffix;
}

// The title of a block of the month view: name, year, calendar.
std::string viewTitle(int month, int year, std::string_view suffix) {
  return std::string(monthNames[month - 1]) + year4(year) + std::string(suffix);
}

// A day number to mark: its line among those appended and its first column
// (0-based); it takes two cells.
struct LineMark {
  std::size_t line = 0;
  std::size_t column = 0;
};

// Lines of text with the day numbers to mark in them.
struct Lines {
  std::vector<std::string> lines;
  std::vector<LineMark> marks;
};

// A block as the month view draws it: title, header and weeks from column
// 29, separator.
void addViewBlock(Lines& out, const Block& block) {
  const std::string indent(viewIndent, ' ');
  out.lines.push_back(block.title);
  out.lines.push_back(indent + std::string(weekdayHeader));
  if (block.today) {
    out.marks.push_back({out.lines.size() + block.today->week,
                         viewIndent + block.today->column});
  }
  for (const std::string& week : block.weeks) {
    out.lines.push_back(indent + week);
  }
  out.lines.push_back(std::string(separatorLine));
}

// Appends the lines to the text, each trimmed and ended by "\n", and marks
// the day numbers given.
void appendLines(PrintedText& out, const Lines& lines) {
  std::vector<std::size_t> starts;
  for (const std::string& line : lines.lines) {
    starts.push_back(out.text.size());
    out.text += trimmed(line) + "\n";
  }
  for (const LineMark& mark : lines.marks) {
    out.marks.push_back({starts[mark.line] + mark.column, 2});
  }
}

void appendText(PrintedText& out, const PrintedText& more) {
  for (const Mark& mark : more.marks) {
    out.marks.push_back({out.text.size() + mark.offset, mark.length});
  }
  out.text += more.text;
}

// A month of the printed year: its name, and for a Gregorian month its
// difference at the right.
Block yearBlock(bool gregorian, const MonthDays& days,
                const ShownMonth& shown) {
  const int month = shown.month;
  const int year = shown.year;
  std::string title = trimmed(std::string(monthNames[month - 1]));
  if (gregorian) {
    const std::string difference =
        std::string(differenceWord) +
        std::to_string(gregorianDifference(year, month));
    title.append(blockWidth - cells(title) - cells(difference), ' ');
    title += difference;
  }
  return blockOf(std::move(title), days, shown);
}

// The months in rows of three, a blank line between rows.
void appendMonths(PrintedText& out, const std::vector<Block>& months) {
  for (std::size_t first = 0; first < months.size(); first += monthsAcross) {
    const std::size_t end = std::min(months.size(), first + monthsAcross);
    std::size_t weeks = 0;
    for (std::size_t m = first; m < end; ++m) {
      weeks = std::max(weeks, months[m].weeks.size());
    }
    Lines lines;
    lines.lines.resize(2 + weeks);
    for (std::size_t m = first; m < end; ++m) {
      const Block& block = months[m];
      const std::size_t column = (m - first) * (blockWidth + blockGap);
      // Each block's lines from its column on; every line before it holds
      // whole blocks and their gaps.
      const auto put = [&](std::size_t line, std::string_view text) {
        lines.lines[line] =
            fitted(lines.lines[line], column) + fitted(text, blockWidth);
      };
      put(0, block.title);
      put(1, weekdayHeader);
      for (std::size_t w = 0; w < block.weeks.size(); ++w) {
        put(2 + w, block.weeks[w]);
      }
      if (block.today) {
        lines.marks.push_back(
            {2 + block.today->week, column + block.today->column});
      }
    }
    if (end < months.size()) {
      lines.lines.emplace_back();
    }
    appendLines(out, lines);
  }
}

std::string yearHeading(int year, std::string_view suffix) {
  return std::string(yearTitle) + year4(year) + std::string(suffix);
}

// The months of the year [1, 2599] that the kind's calendar has: all twelve
// Julian ones, the Gregorian ones from October 1582.
std::vector<int> monthsOf(CalendarKind kind, int year) {
  std::vector<int> months;
  for (int month = 1; month <= 12; ++month) {
    if (kind == CalendarKind::Julian ||
        !isBeforeReform(julianDayCount(year, month, 1))) {
      months.push_back(month);
    }
  }
  return months;
}

}  // namespace

PrintedText printedMonth(int month, int year, std::optional<DayCount> today) {
  Lines lines;
  addViewBlock(lines,
               blockOf(viewTitle(month, year, julianTitleSuffix),
                       monthDays(CalendarKind::Julian, year, month),
                       {month, year, todayIn(CalendarKind::Julian, today)}));
  lines.lines.resize(viewGregorianRow - 1);
  if (isBeforeReform(julianDayCount(year, month, 1))) {
    lines.lines.emplace_back(reformNotYetMessage);
    lines.lines.emplace_back(separatorLine);
  } else {
    addViewBlock(
        lines, blockOf(viewTitle(month, year, gregorianTitleSuffix),
                       monthDays(CalendarKind::Gregorian, year, month),
                       {month, year, todayIn(CalendarKind::Gregorian, today)}));
    lines.lines.resize(viewDifferenceRow - 1);
    lines.lines.push_back(std::string(differenceText) +
                          std::to_string(gregorianDifference(year, month)));
    lines.lines.emplace_back(separatorLine);
  }
  lines.lines.resize(viewRows);
  PrintedText out;
  appendLines(out, lines);
  return out;
}

PrintedText printedLivedMonth(const CalendarSwitch& change, int month, int year,
                              std::optional<DayCount> today) {
  const bool switching = isSwitchMonth(change, year, month);
  const std::string_view suffix =
      switching ? std::string_view()
                : suffixOf(kindInForce(change, year, month));
  Lines lines;
  addViewBlock(lines, blockOf(viewTitle(month, year, suffix),
                              livedMonthDays(change, year, month),
                              {month, year, todayLived(change, today)}));
  PrintedText out;
  appendLines(out, lines);
  return out;
}

PrintedText printedYearIn(CalendarKind kind, int year,
                          std::optional<DayCount> today) {
  PrintedText out;
  const std::vector<int> months = monthsOf(kind, year);
  if (months.empty()) {
    appendLines(out, {{std::string(reformNotYetMessage)}, {}});
    return out;
  }
  Lines heading{{yearHeading(year, suffixOf(kind))}, {}};
  if (kind == CalendarKind::Gregorian) {
    heading.lines.emplace_back(differenceText);
  }
  heading.lines.emplace_back();
  appendLines(out, heading);
  std::vector<Block> blocks;
  blocks.reserve(months.size());
  for (const int month : months) {
    blocks.push_back(yearBlock(kind == CalendarKind::Gregorian,
                               monthDays(kind, year, month),
                               {month, year, todayIn(kind, today)}));
  }
  appendMonths(out, blocks);
  return out;
}

PrintedText printedYear(int year, std::optional<DayCount> today) {
  const bool gregorianFirst =
      kindInForce(switchOfGreece, year, 12) == CalendarKind::Gregorian;
  const CalendarKind first =
      gregorianFirst ? CalendarKind::Gregorian : CalendarKind::Julian;
  const CalendarKind second =
      gregorianFirst ? CalendarKind::Julian : CalendarKind::Gregorian;
  PrintedText out = printedYearIn(first, year, today);
  appendLines(out, {{std::string(separatorLine)}, {}});
  appendText(out, printedYearIn(second, year, today));
  return out;
}

PrintedText printedLivedYear(const CalendarSwitch& change, int year,
                             std::optional<DayCount> today) {
  if (year != change.lastJulianDate.year) {
    return printedYearIn(kindInForce(change, year, 1), year, today);
  }
  PrintedText out;
  appendLines(out, {{yearHeading(year, {}), ""}, {}});
  std::vector<Block> blocks;
  for (int month = 1; month <= 12; ++month) {
    const bool gregorian =
        !isSwitchMonth(change, year, month) &&
        kindInForce(change, year, month) == CalendarKind::Gregorian;
    blocks.push_back(yearBlock(gregorian, livedMonthDays(change, year, month),
                               {month, year, todayLived(change, today)}));
  }
  appendMonths(out, blocks);
  return out;
}

}  // namespace diarkes
