// The pieces every text answer is laid out with: UTF-8 texts measured and
// padded in screen cells (one a character), the program's ways of writing a
// date, and the Greek names of weekdays and months.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "calendar/date_conversion.hpp"
#include "calendar/day_count.hpp"
#include "church/church_year.hpp"

namespace diarkes {

// The cells a well-formed UTF-8 text takes: one a character. Every text an
// answer lays out is well-formed: the tables are checked when the program
// is built, and outside text passes through shownUtf8Text first.
constexpr std::size_t cells(std::string_view utf8) {
  // A character is one byte that is not a continuation byte (10xxxxxx) and
  // the continuation bytes after it.
  const auto startsCharacter = [](char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
  };
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), startsCharacter));
}
// The text with blanks after it to `width` cells.
std::string padded(std::string_view utf8, std::size_t width);
// The text without its trailing blanks.
std::string trimmed(std::string text);

// The answers are built by appending to one string: these add a piece in
// place, with no string of its own made and dropped.
// Appends the text and blanks after it to `width` cells.
void appendPadded(std::string& out, std::string_view utf8, std::size_t width);
// Drops the blanks that end `out`, back to no earlier than `from`.
void trimEnd(std::string& out, std::size_t from);
// Appends a number [0, 9999] with at least `width` digits.
void appendZeroPadded(std::string& out, int value, int width);
// Appends "DD-MM-YYYY".
void appendShownDate(std::string& out, CalendarDate date);

// A number [0, 9999] with at least `width` digits, leading zeros added:
// "0033" for a year, "03" for a month.
std::string zeroPadded(int value, int width);
// "YYYY-MM-DD", the ISO 8601 form.
std::string isoDate(CalendarDate date);
// "DD-MM-YYYY", the way the program writes dates.
std::string shownDate(CalendarDate date);

// "Κυριακή", the weekday's Greek name.
std::string_view weekdayName(DayCount day);
// "Μάιος", the month's [1, 12] Greek name.
std::string_view monthName(int month);

// "(Εκκλησία της Ελλάδος)" or "(παλαιό ημερολόγιο)": the calendar the
// fixed feasts of an answer are kept on.
std::string_view calendarTag(ChurchCalendar calendar);

}  // namespace diarkes
