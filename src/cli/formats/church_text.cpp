#include "cli/formats/church_text.hpp"

#include <algorithm>

#include "calendar/date_conversion.hpp"
#include "calendar/easter.hpp"
#include "cli/formats/text_layout.hpp"

namespace diarkes {

namespace {

constexpr std::string_view feastsLabel = "Εορτές: ";
constexpr std::string_view namesLabel = "Ονομαστήρια: ";

// The widths of the day columns: weekday, Julian date, Gregorian date.
constexpr std::size_t weekdayCells = 11;
constexpr std::size_t dateCells = 13;
// The movable feasts' names: the longest, the Sunday of the Publican and
// the Pharisee, and two blanks.
constexpr std::size_t feastNameCells = 39;
constexpr std::size_t lineCells = 80;

bool hasGregorian(DayCount day) { return day >= firstGregorianDay; }

// Weekday, Julian date and, from 15 October 1582, Gregorian date.
std::string dayColumns(DayCount day) {
  std::string row = padded(weekdayName(day), weekdayCells);
  row += padded(shownDate(julianDateOf(day)), dateCells);
  row += padded(hasGregorian(day) ? shownDate(gregorianDateOf(day)) : "",
                dateCells);
  return row;
}

std::string dayHeadings(bool withGregorian) {
  return trimmed(padded("Ημέρα", weekdayCells) + padded("Ιουλιανό", dateCells) +
                 (withGregorian ? "Γρηγοριανό" : "")) +
         "\n";
}

// A labelled list on lines of at most 80 cells, each item followed by its
// separator but the last, the lines after the first under the label's end.
std::string wrappedList(std::string_view indent, std::string_view label,
                        const std::vector<std::string_view>& items,
                        std::string_view separator) {
  std::string out;
  std::string line = std::string(indent) + std::string(label);
  const std::size_t underCells = cells(indent) + cells(label);
  const std::string under(underCells, ' ');
  std::size_t usedCells = underCells;  // of line, counted as it grows
  bool lineHasItem = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::string piece(items[i]);
    if (i + 1 < items.size()) {
      piece += separator;
    }
    const std::size_t space = lineHasItem ? 1 : 0;
    const std::size_t pieceCells = cells(piece);
    if (lineHasItem && usedCells + space + pieceCells > lineCells) {
      out += trimmed(line) + "\n";
      line = under;
      usedCells = underCells;
      lineHasItem = false;
    }
    usedCells += (lineHasItem ? 1 : 0) + pieceCells;
    line += (lineHasItem ? " " : "") + piece;
    lineHasItem = true;
  }
  return out + trimmed(line) + "\n";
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

// A name as typed, fit for one line: control characters shown as "?".
std::string shownName(std::string_view typed) {
  std::string shown(typed);
  for (char& c : shown) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7F) {
      c = '?';
    }
  }
  return shown;
}

std::string joined(const std::vector<std::string_view>& names) {
  std::string text;
  for (const std::string_view name : names) {
    text += (text.empty() ? "" : ", ") + std::string(name);
  }
  return text;
}

}  // namespace

std::string churchDayLines(const ChurchDay& day, std::string_view indent) {
  std::vector<std::string_view> feasts;
  for (const DayFeast& feast : day.feasts) {
    if (!feast.carriesNamesOnly()) {
      feasts.push_back(feast.name);
    }
  }
  std::string out;
  if (!feasts.empty()) {
    out += wrappedList(indent, feastsLabel, feasts, ";");
  }
  if (!day.names.empty()) {
    out += wrappedList(indent, namesLabel, day.names, ",");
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
  for (const ChurchDay& day : month.days) {
    out += trimmed(dayColumns(day.day)) + "\n";
    out += churchDayLines(day, "  ");
  }
  return out;
}

std::string noSuchNameText(const NameQuery& query) {
  std::string greek = "κανείς δεν έχει το όνομα: " + shownName(query.typed);
  std::string english = "no one bears the name: " + shownName(query.typed);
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
