#include "cli/formats/printed_months.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "calendar/date_conversion.hpp"
#include "calendar/month_days.hpp"
#include "cli/formats/calendar_texts.hpp"
#include "cli/formats/text_layout.hpp"

namespace diarkes {

namespace {

using namespace printed;

constexpr std::size_t blockGap = 3;
constexpr std::size_t screenColumns = 80;
constexpr std::size_t weekRows = 6;
constexpr std::size_t weekNumberCells = 3;  // "53 "
constexpr std::array<std::string_view, 7> weekdayShort = {
    "Κυ", "Δε", "Τρ", "Τε", "Πέ", "Πα", "Σά"};
constexpr std::string_view julianHeading = "ΙΟΥΛΙΑΝΟ ΗΜΕΡΟΛΟΓΙΟ";
constexpr std::string_view gregorianHeading =
    "ΓΡΗΓΟΡΙΑΝΟ ΗΜΕΡΟΛΟΓΙΟ (στον τίτλο: Γρηγοριανή = Ιουλιανή + ημέρες)";

// A month shown in one calendar.
struct Shown {
  CalendarKind kind = CalendarKind::Julian;
  int month = 1;
  int year = 1;
};

// The cells of a block's parts under a style.
struct Cells {
  std::size_t day = 3;     // a day's number and the blank after it
  std::size_t number = 0;  // the week number's column, or none
  std::size_t width = 20;  // the whole block
};

Cells cellsOf(const GridStyle& style, CalendarKind kind) {
  Cells cells;
  cells.day = style.dayOfYear ? 4 : 3;
  cells.number = style.weekNumbers && kind == CalendarKind::Gregorian
                     ? weekNumberCells
                     : 0;
  cells.width = cells.number + 7 * cells.day - 1;
  return cells;
}

DayCount countOf(const Shown& shown, int day) {
  return shown.kind == CalendarKind::Julian
             ? julianDayCount(shown.year, shown.month, day)
             : gregorianDayCount({shown.year, shown.month, day});
}

// The text right-aligned in `width` cells.
std::string rightAligned(const std::string& text, std::size_t width) {
  return std::string(width - std::min(width, cells(text)), ' ') + text;
}

// The ISO 8601 week of a Monday: that of the year its Thursday is in.
int isoWeekOf(DayCount monday) {
  const DayCount thursday = monday + 3;
  const int year = gregorianDateOf(thursday).year;
  return static_cast<int>((thursday - gregorianDayCount({year, 1, 1})) / 7) + 1;
}

// A block: its lines (title, weekdays, six weeks) and the place of today.
struct Block {
  std::vector<std::string> lines;
  std::optional<std::pair<std::size_t, std::size_t>> today;  // line, column
  std::size_t width = 0;
};

std::string headerOf(const GridStyle& style, const Cells& cells) {
  std::string header(cells.number, ' ');
  for (std::size_t i = 0; i < 7; ++i) {
    const std::size_t weekday = (i + (style.mondayFirst ? 1 : 0)) % 7;
    header += rightAligned(std::string(weekdayShort[weekday]), cells.day - 1);
    header += i < 6 ? " " : "";
  }
  return header;
}

std::string titleOf(const Shown& shown, std::size_t width) {
  std::string title = trimmed(std::string(monthNames[shown.month - 1])) + " " +
                      zeroPadded(shown.year, 4);
  if (shown.kind == CalendarKind::Gregorian) {
    std::string difference =
        std::to_string(gregorianDifference(shown.year, shown.month));
    difference.insert(difference.begin(), '+');
    title = padded(title, width - cells(difference)) + difference;
  }
  return title;
}

Block blockOf(const Shown& shown, const GridStyle& style,
              std::optional<CalendarDate> today) {
  const Cells cells = cellsOf(style, shown.kind);
  const MonthDays days = monthDays(shown.kind, shown.year, shown.month);
  const DayCount first = countOf(shown, 1);
  const DayCount january1 = countOf({shown.kind, 1, shown.year}, 1);
  const std::size_t firstColumn = static_cast<std::size_t>(
      (weekdayOf(first) - 1 + (style.mondayFirst ? 6 : 0)) % 7);
  Block block{{titleOf(shown, cells.width), headerOf(style, cells)},
              std::nullopt,
              cells.width};
  block.lines.resize(2 + weekRows, std::string(cells.width, ' '));
  for (std::size_t row = 0; row < weekRows && cells.number > 0; ++row) {
    const DayCount monday = first - static_cast<DayCount>(firstColumn) +
                            static_cast<DayCount>(7 * row) +
                            (style.mondayFirst ? 0 : 1);
    if (row * 7 < firstColumn + static_cast<std::size_t>(days.count)) {
      block.lines[2 + row].replace(
          0, 2, rightAligned(std::to_string(isoWeekOf(monday)), 2));
    }
  }
  for (int i = 0; i < days.count; ++i) {
    const MonthDay& day = days.days[static_cast<std::size_t>(i)];
    const std::size_t place = firstColumn + static_cast<std::size_t>(i);
    const std::size_t line = 2 + place / 7;
    const std::size_t column = cells.number + (place % 7) * cells.day;
    const int number =
        style.dayOfYear
            ? static_cast<int>(countOf(shown, day.day) - january1) + 1
            : day.day;
    block.lines[line].replace(
        column, cells.day - 1,
        rightAligned(std::to_string(number), cells.day - 1));
    if (today && *today == CalendarDate{shown.year, shown.month, day.day}) {
      block.today = std::pair{line, column};
    }
  }
  return block;
}

// Today in a calendar, when that calendar had begun.
std::optional<CalendarDate> todayIn(CalendarKind kind,
                                    std::optional<DayCount> today) {
  if (!today || *today < 0 || *today > lastDayCount ||
      (kind == CalendarKind::Gregorian && *today < firstGregorianDay)) {
    return std::nullopt;
  }
  return kind == CalendarKind::Julian ? julianDateOf(*today)
                                      : gregorianDateOf(*today);
}

// Rows of blocks side by side, a blank line between rows.
void appendRows(PrintedText& out, const std::vector<Block>& blocks,
                std::size_t across, std::size_t markCells) {
  for (std::size_t first = 0; first < blocks.size(); first += across) {
    if (first > 0) {
      out.text += "\n";
    }
    const std::size_t end = std::min(blocks.size(), first + across);
    for (std::size_t line = 0; line < 2 + weekRows; ++line) {
      std::string text;
      for (std::size_t b = first; b < end; ++b) {
        if (blocks[b].today && blocks[b].today->first == line) {
          // The week lines are digits and blanks: a cell a byte.
          out.marks.push_back(
              {out.text.size() + text.size() + blocks[b].today->second,
               markCells});
        }
        text += padded(blocks[b].lines[line], blocks[b].width);
        text += b + 1 < end ? std::string(blockGap, ' ') : "";
      }
      out.text += trimmed(text) + "\n";
    }
  }
}

// The months a section shows: those of the range in its calendar.
std::vector<Block> blocksIn(CalendarKind kind, const MonthRange& range,
                            const GridStyle& style,
                            std::optional<DayCount> today) {
  std::vector<Block> blocks;
  const int start = 12 * range.year + range.month - 1;
  for (int shown = start; shown < start + range.count && shown / 12 <= lastYear;
       ++shown) {
    const Shown one{kind, shown % 12 + 1, shown / 12};
    if (kind == CalendarKind::Gregorian &&
        isBeforeReform(julianDayCount(one.year, one.month, 1))) {
      continue;
    }
    blocks.push_back(blockOf(one, style, todayIn(kind, today)));
  }
  return blocks;
}

// One calendar's section: its heading and its months in rows, or the line
// that says the reform had not yet happened.
void appendSection(PrintedText& out, CalendarKind kind,
                   const std::vector<Block>& blocks, const GridStyle& style) {
  if (!out.text.empty()) {
    out.text += std::string(separatorLine) + "\n";
  }
  if (blocks.empty()) {
    out.text += std::string(reformNotYetMessage) + "\n";
    return;
  }
  out.text += std::string(kind == CalendarKind::Julian ? julianHeading
                                                       : gregorianHeading) +
              "\n\n";
  const Cells cells = cellsOf(style, kind);
  PrintedText rows;
  appendRows(rows, blocks,
             (screenColumns + blockGap) / (cells.width + blockGap),
             cells.day - 1);
  for (Mark& mark : rows.marks) {
    mark.offset += out.text.size();
  }
  out.marks.insert(out.marks.end(), rows.marks.begin(), rows.marks.end());
  out.text += rows.text;
}

}  // namespace

PrintedText printedMonthsAcross(const MonthRange& range, const GridStyle& style,
                                std::optional<DayCount> today) {
  const bool gregorianFirst =
      kindInForce(switchOfGreece, range.year, 12) == CalendarKind::Gregorian;
  PrintedText out;
  for (const CalendarKind kind :
       {gregorianFirst ? CalendarKind::Gregorian : CalendarKind::Julian,
        gregorianFirst ? CalendarKind::Julian : CalendarKind::Gregorian}) {
    appendSection(out, kind, blocksIn(kind, range, style, today), style);
  }
  return out;
}

}  // namespace diarkes
