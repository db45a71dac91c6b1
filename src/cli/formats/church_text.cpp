#include "cli/formats/church_text.hpp"

#include <algorithm>
#include <array>
#include <span>

#include "calendar/date_conversion.hpp"
#include "calendar/easter.hpp"
#include "cli/formats/text_layout.hpp"
#include "text/shown_text.hpp"

namespace diarkes {

namespace {

// A label of a day's list and the cells it takes, counted when the
// program is built.
struct Label {
  std::string_view text;
  std::size_t cells;
};

consteval Label label(std::string_view text) { return {text, cells(text)}; }

constexpr Label feastsLabel = label("Εορτές: ");
constexpr Label namesLabel = label("Ονομαστήρια: ");
constexpr Label fastingLabel = label("Νηστεία: ");
constexpr Label toneLabel = label("Ήχος: ");
constexpr Label holidayLabel = label("Αργία: ");
constexpr std::string_view mayMoveNote = " (η ημέρα μπορεί να μετατεθεί)";
constexpr std::string_view partsSeparator = " · ";

// The tones as the chanters' books print them, [1, 8].
constexpr std::array<std::string_view, 8> toneNames = {
    "α΄", "β΄", "γ΄", "δ΄", "πλ. α΄", "πλ. β΄", "βαρύς", "πλ. δ΄"};
// The Greek numerals of the eothina, [1, 11].
constexpr std::array<std::string_view, 11> eothinonNumerals = {
    "Α΄", "Β΄", "Γ΄", "Δ΄", "Ε΄", "ΣΤ΄", "Ζ΄", "Η΄", "Θ΄", "Ι΄", "ΙΑ΄"};

// The widths of the day columns: weekday, Julian date, Gregorian date.
constexpr std::size_t weekdayCells = 11;
constexpr std::size_t dateCells = 13;
// The movable feasts' names: the longest, the Sunday of the Publican and
// the Pharisee, and two blanks.
constexpr std::size_t feastNameCells = 39;
constexpr std::size_t lineCells = 80;

bool hasGregorian(DayCount day) { return day >= firstGregorianDay; }

// Appends a date in a column of `dateCells`; the date is ASCII, a byte a
// cell.
void appendDateColumn(std::string& out, CalendarDate date) {
  const std::size_t start = out.size();
  appendShownDate(out, date);
  const std::size_t used = out.size() - start;
  if (used < dateCells) {
    out.append(dateCells - used, ' ');
  }
}

// Weekday, Julian date and, from 15 October 1582, Gregorian date.
void appendDayColumns(std::string& out, DayCount day) {
  appendPadded(out, weekdayName(day), weekdayCells);
  appendDateColumn(out, julianDateOf(day));
  if (hasGregorian(day)) {
    appendDateColumn(out, gregorianDateOf(day));
  } else {
    out.append(dateCells, ' ');
  }
}

std::string dayColumns(DayCount day) {
  std::string row;
  appendDayColumns(row, day);
  return row;
}

std::string dayHeadings(bool withGregorian) {
  return trimmed(padded("Ημέρα", weekdayCells) + padded("Ιουλιανό", dateCells) +
                 (withGregorian ? "Γρηγοριανό" : "")) +
         "\n";
}

// The start of a labelled list: the indent (blanks) and the label after it.
struct ListLabel {
  std::string_view indent;
  Label label;
};

// Appends a labelled list on lines of at most 80 cells, each item followed
// by its separator but the last, the lines after the first under the
// label's end. Written straight into `out`; each line's trailing blanks are
// dropped when it ends. The separator is ASCII, a byte a cell.
void appendWrapped(std::string& out, ListLabel label,
                   std::span<const std::string_view> items,
                   std::string_view separator) {
  const std::size_t underCells = label.indent.size() + label.label.cells;
  const std::size_t separatorCells = separator.size();
  std::size_t lineStart = out.size();
  out += label.indent;
  out += label.label.text;
  std::size_t usedCells = underCells;  // of the line, counted as it grows
  bool lineHasItem = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const bool last = i + 1 == items.size();
    const std::size_t pieceCells =
        cells(items[i]) + (last ? 0 : separatorCells);
    if (lineHasItem && usedCells + 1 + pieceCells > lineCells) {
      trimEnd(out, lineStart);
      out += '\n';
      lineStart = out.size();
      out.append(underCells, ' ');
      usedCells = underCells;
      lineHasItem = false;
    }
    if (lineHasItem) {
      out += ' ';
      ++usedCells;
    }
    out += items[i];
    if (!last) {
      out += separator;
    }
    usedCells += pieceCells;
    lineHasItem = true;
  }
  trimEnd(out, lineStart);
  out += '\n';
}

// Where a row of the movable feasts has its Julian and Gregorian dates.
struct FeastColumns {
  bool julian = true;
  bool gregorian = true;
};

std::string feastRow(const DatedFeast& feast, FeastColumns columns) {
  std::string row = "  " + padded(feast.feast->name, feastNameCells) +
                    padded(weekdayName(feast.day), weekdayCells);
  row += padded(columns.julian ? shownDate(julianDateOf(feast.day)) : "",
                dateCells);
  if (columns.gregorian) {
    row += shownDate(gregorianDateOf(feast.day));
  }
  return trimmed(row) + "\n";
}

std::string feastHeadings(std::string_view heading, FeastColumns columns) {
  std::string row = padded(heading, 2 + feastNameCells + weekdayCells);
  row += padded(columns.julian ? "Ιουλιανό" : "", dateCells);
  if (columns.gregorian) {
    row += "Γρηγοριανό";
  }
  return trimmed(row) + "\n";
}

std::string joined(const std::vector<std::string_view>& names) {
  std::string text;
  for (const std::string_view name : names) {
    text += (text.empty() ? "" : ", ") + std::string(name);
  }
  return text;
}

// "πλ. α΄ · Εωθινό Ε΄", with the note where a book sets its own; empty
// for a day with neither.
std::string toneText(const DayObservances& day) {
  std::string text;
  const auto add = [&text](std::string_view part) {
    if (!text.empty()) {
      text += partsSeparator;
    }
    text += part;
  };
  if (day.tone && *day.tone >= 1 && *day.tone <= 8) {
    add(toneNames[static_cast<std::size_t>(*day.tone - 1)]);
  }
  if (day.eothinon && *day.eothinon >= 1 && *day.eothinon <= 11) {
    add("Εωθινό " +
        std::string(
            eothinonNumerals[static_cast<std::size_t>(*day.eothinon - 1)]));
  }
  if (!day.toneNote.empty()) {
    add(day.toneNote);
  }
  return text;
}

// Appends the feasts and the names of a day.
void appendFeastLines(std::string& out, const ChurchDay& day,
                      std::string_view indent) {
  std::vector<std::string_view> feasts;
  feasts.reserve(day.feasts.size());
  for (const DayFeast& feast : day.feasts) {
    if (!feast.carriesNamesOnly()) {
      feasts.push_back(feast.name);
    }
  }
  if (!feasts.empty()) {
    appendWrapped(out, {indent, feastsLabel}, feasts, ";");
  }
  if (!day.names.empty()) {
    appendWrapped(out, {indent, namesLabel}, day.names, ",");
  }
}

// Appends a labelled line, wrapped at 80 columns.
void appendLabelled(std::string& out, ListLabel label, std::string_view text) {
  appendWrapped(out, label, std::span(&text, 1), "");
}

// A day of a month: its row, its feasts and names, a Sunday's tone and
// eothinon, the fast of a day that has one and the holiday.
void appendMonthDay(std::string& out, const ChurchDay& day) {
  const DayObservances& seen = day.observances;
  const std::size_t rowStart = out.size();
  appendDayColumns(out, day.day);
  trimEnd(out, rowStart);
  out += '\n';
  appendFeastLines(out, day, "  ");
  if (weekdayOf(day.day) == 1) {
    const std::string tone = toneText(seen);
    if (!tone.empty()) {
      appendLabelled(out, {"  ", toneLabel}, tone);
    }
  }
  if (seen.fasting != Fasting::none) {
    appendLabelled(out, {"  ", fastingLabel}, fastText(seen.fasting));
  }
  if (seen.holiday) {
    appendLabelled(out, {"  ", holidayLabel}, holidayText(*seen.holiday));
  }
}

}  // namespace

std::string_view fastText(Fasting fasting) {
  return fasting == Fasting::strict ? "αυστηρή" : fastingText(fasting);
}

std::string holidayText(const PublicHoliday& holiday) {
  std::string text(holiday.name);
  if (holiday.mayMove) {
    text += mayMoveNote;
  }
  return text;
}

std::string churchDayLines(const ChurchDay& day, std::string_view indent) {
  const DayObservances& seen = day.observances;
  std::string out;
  appendFeastLines(out, day, indent);
  appendLabelled(out, {indent, fastingLabel}, fastText(seen.fasting));
  const std::string tone = toneText(seen);
  if (!tone.empty()) {
    appendLabelled(out, {indent, toneLabel}, tone);
  }
  if (seen.holiday) {
    appendLabelled(out, {indent, holidayLabel}, holidayText(*seen.holiday));
  }
  return out;
}

std::string movableFeastsText(const MovableYear& year) {
  const bool gregorian = year.westernComputus == Computus::Gregorian;
  std::string out = "Κινητές εορτές του " + zeroPadded(year.year, 4) + "\n\n";
  out += feastHeadings("Ορθόδοξες", {true, gregorian});
  for (const DatedFeast& feast : year.orthodox) {
    out += feastRow(feast, {true, gregorian});
  }
  out += "\n";
  // Before the reform the West counted Easter as the East did: its feasts
  // are given on the Julian calendar.
  out += feastHeadings("Δυτικές", {!gregorian, gregorian});
  for (const DatedFeast& feast : year.western) {
    out += feastRow(feast, {!gregorian, gregorian});
  }
  static_assert(firstGregorianEasterYear == 1583, "the note names 1582");
  if (!gregorian) {
    out +=
        "\nΩς το 1582 το Δυτικό Πάσχα είναι το ίδιο, με τον Ιουλιανό "
        "υπολογισμό.\n";
  }
  return out;
}

std::string churchMonthTitle(int month, int year, ChurchCalendar calendar) {
  return "Εορτές και ονομαστήρια: " + std::string(monthName(month)) + " " +
         zeroPadded(year, 4) + " " + std::string(calendarTag(calendar));
}

std::string churchMonthText(const ChurchMonth& month) {
  std::string out =
      churchMonthTitle(month.month, month.year, month.calendar) + "\n\n";
  out += dayHeadings(hasGregorian(month.days.back().day));
  // About 300 bytes a day: one allocation for most months.
  out.reserve(out.size() + 512 * month.days.size());
  for (const ChurchDay& day : month.days) {
    appendMonthDay(out, day);
  }
  return out;
}

std::string noSuchNameText(const NameQuery& query) {
  std::string greek = "κανείς δεν έχει το όνομα: " + shownUtf8Text(query.typed);
  std::string english = "no one bears the name: " + shownUtf8Text(query.typed);
  if (!query.lookup.suggestions.empty()) {
    const std::string names = joined(query.lookup.suggestions);
    greek += "· μήπως " + names + ";";
    english += "; did you mean " + names + "?";
  }
  return "diarkes: " + greek + " / " + english + "\n";
}

std::string nameText(const NameQuery& query,
                     const std::vector<NameDate>& days) {
  const std::string years =
      query.oneYear ? zeroPadded(query.from, 4)
                    : zeroPadded(query.from, 4) + "-" + zeroPadded(query.to, 4);
  std::string out = (query.oneYear ? "Ονομαστήρια του " : "Ονομαστήρια ") +
                    years + " " + std::string(calendarTag(query.calendar)) +
                    ": " + joined(query.lookup.fullNames) + "\n\n";
  if (days.empty()) {
    return out + (query.oneYear ? "Καμία ημέρα το " : "Καμία ημέρα τα έτη ") +
           years + ".\n";
  }
  out +=
      dayHeadings(std::any_of(days.begin(), days.end(), [](const NameDate& d) {
        return hasGregorian(d.day);
      }));
  const bool several = query.lookup.fullNames.size() > 1;
  for (const NameDate& day : days) {
    std::string row = dayColumns(day.day) + std::string(day.feast);
    if (several) {
      row += " (" + std::string(day.fullName) + ")";
    }
    out += trimmed(row) + "\n";
  }
  return out;
}

}  // namespace diarkes
