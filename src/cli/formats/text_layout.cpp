#include "cli/formats/text_layout.hpp"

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

std::size_t cells(std::string_view utf8) {
  std::size_t count = 0;
  while (!utf8.empty()) {
    utf8.remove_prefix(decodeUtf8Char(utf8).length);
    ++count;
  }
  return count;
}

std::string padded(std::string_view utf8, std::size_t width) {
  std::string out(utf8);
  const std::size_t used = cells(utf8);
  if (used < width) {
    out.append(width - used, ' ');
  }
  return out;
}

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string zeroPadded(int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  }
  return digits;
}

std::string isoDate(CalendarDate date) {
  return zeroPadded(date.year, 4) + "-" + zeroPadded(date.month, 2) + "-" +
         zeroPadded(date.day, 2);
}

std::string shownDate(CalendarDate date) {
  return zeroPadded(date.day, 2) + "-" + zeroPadded(date.month, 2) + "-" +
         zeroPadded(date.year, 4);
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
