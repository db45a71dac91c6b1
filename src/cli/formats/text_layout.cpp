#include "cli/formats/text_layout.hpp"

#include <algorithm>
#include <array>

#include "text/utf8.hpp"

namespace diarkes {

namespace {

// weekdays[weekday - 1] for Weekday [1, 7], Sunday first.
constexpr std::array<std::string_view, 7> weekdays = {
    "Κυριακή", "Δευτέρα", "Τρίτη", "Τετάρτη", "Πέμπτη", "Παρασκευή", "Σάββατο"};

constexpr std::array<std::string_view, 12> months = {
    "Ιανουάριος",  "Φεβρουάριος", "Μάρτιος",   "Απρίλιος",
    "Μάιος",       "Ιούνιος",     "Ιούλιος",   "Αύγουστος",
    "Σεπτέμβριος", "Οκτώβριος",   "Νοέμβριος", "Δεκέμβριος"};

}  // namespace

std::string padded(std::string_view utf8, std::size_t width) {
  std::string out;
  appendPadded(out, utf8, width);
  return out;
}

void appendPadded(std::string& out, std::string_view utf8, std::size_t width) {
  out += utf8;
  const std::size_t used = cells(utf8);
  if (used < width) {
    out.append(width - used, ' ');
  }
}

void trimEnd(std::string& out, std::size_t from) {
  while (out.size() > from && out.back() == ' ') {
    out.pop_back();
  }
}

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string zeroPadded(int value, int width) {
  std::string digits;
  appendZeroPadded(digits, value, width);
  return digits;
}

void appendZeroPadded(std::string& out, int value, int width) {
  // The digits are written from the end of a buffer that holds any int
  // and the zeros of any width a caller asks, then appended at once.
  std::array<char, 16> text{};
  std::size_t start = text.size();
  const bool negative = value < 0;
  unsigned int rest = negative ? 0U - static_cast<unsigned int>(value)
                               : static_cast<unsigned int>(value);
  do {
    text[--start] = static_cast<char>('0' + rest % 10U);
    rest /= 10U;
  } while (rest != 0U);
  if (negative) {
    text[--start] = '-';
  }
  const std::size_t digits = text.size() - start;
  const std::size_t wanted = static_cast<std::size_t>(std::max(width, 0));
  if (digits < wanted) {
    out.append(wanted - digits, '0');
  }
  out.append(text.data() + start, digits);
}

std::string isoDate(CalendarDate date) {
  return zeroPadded(date.year, 4) + "-" + zeroPadded(date.month, 2) + "-" +
         zeroPadded(date.day, 2);
}

std::string shownDate(CalendarDate date) {
  std::string out;
  appendShownDate(out, date);
  return out;
}

void appendShownDate(std::string& out, CalendarDate date) {
  // A date of the calendar (its year [1, 2600]) is ten characters, written
  // at once: a month of answers shows sixty of them.
  const auto digit = [](int value) {
    return static_cast<char>('0' + value % 10);
  };
  const std::array<char, 10> text = {
      digit(date.day / 10),    digit(date.day),        '-',
      digit(date.month / 10),  digit(date.month),      '-',
      digit(date.year / 1000), digit(date.year / 100), digit(date.year / 10),
      digit(date.year)};
  out.append(text.data(), text.size());
}

std::string_view weekdayName(DayCount day) {
  return weekdays[static_cast<std::size_t>(weekdayOf(day) - 1)];
}

std::string_view monthName(int month) {
  return months[static_cast<std::size_t>(month - 1)];
}

std::string_view calendarTag(ChurchCalendar calendar) {
  return calendar == ChurchCalendar::Old ? "(παλαιό ημερολόγιο)"
                                         : "(Εκκλησία της Ελλάδος)";
}

}  // namespace diarkes
