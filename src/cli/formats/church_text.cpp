#include "cli/formats/church_text.hpp"

#include <algorithm>
#include <array>

#include "calendar/date_conversion.hpp"
#include "calendar/easter.hpp"
#include "cli/formats/text_layout.hpp"
#include "text/shown_text.hpp"

namespace diarkes {

namespace {

constexpr std::string_view feastsLabel = "Εορτές: ";
constexpr std::string_view namesLabel = "Ονομαστήρια: ";
constexpr std::string_view fastingLabel = "Νηστεία: ";
constexpr std::string_view toneLabel = "Ήχος: ";
constexpr std::string_view holidayLabel = "Αργία: ";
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

// The feasts and the names of a day.
std::string feastLines(const ChurchDay& day, std::string_view indent) {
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

// A labelled line, wrapped at 80 columns.
std::string labelledLine(std::string_view indent, std::string_view label,
                         std::string_view text) {
  return wrappedList(indent, label, {text}, "");
}

// A day of a month: its row, its feasts and names, a Sunday's tone and
// eothinon, the fast of a day that has one and the holiday.
std::string monthDayText(const ChurchDay& day) {
  const DayObservances& seen = day.observances;
  std::string out = trimmed(dayColumns(day.day)) + "\n" + feastLines(day, "  ");
  if (weekdayOf(day.day) == 1) {
    const std::string tone = toneText(seen);
    if (!tone.empty()) {
      out += labelledLine("  ", toneLabel, tone);
    }
  }
  if (seen.fasting != Fasting::none) {
    out += labelledLine("  ", fastingLabel, fastText(seen.fasting));
  }
  if (seen.holiday) {
    out += labelledLine("  ", holidayLabel, holidayText(*seen.holiday));
  }
  return out;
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
  std::string out = feastLines(day, indent);
  out += labelledLine(indent, fastingLabel, fastText(seen.fasting));
  const std::string tone = toneText(seen);
  if (!tone.empty()) {
    out += labelledLine(indent, toneLabel, tone);
  }
  if (seen.holiday) {
    out += labelledLine(indent, holidayLabel, holidayText(*seen.holiday));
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
    out += monthDayText(day);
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
