/*
 * Turns the computed answer for a day or a year into Greek UTF-8 text. Dates arrive as day counts
 * and become Julian or Gregorian only as they are printed, so the two dates side by side name the
 * same day. A day's answer ends with the lines of churchDayLines. The Paschalion comes in parts,
 * the headings and then a row for each year, and they line up only while both keep the same
 * widths.
 */
#include "cli/formats/date_text.hpp"

#include <string_view>

#include "calendar/date_conversion.hpp"
#include "cli/formats/calendar_texts.hpp"
#include "cli/formats/church_text.hpp"
#include "cli/formats/text_layout.hpp"

namespace diarkes {

namespace {

constexpr std::string_view julianLabel = "Ιουλιανό ημερολόγιο:   ";
constexpr std::string_view gregorianLabel = "Γρηγοριανό ημερολόγιο: ";
constexpr std::string_view givenTag = " (η ημερομηνία που δόθηκε)";
constexpr std::string_view todayTag = " (σήμερα)";

constexpr std::string_view orthodoxEasterLabel = "Ορθόδοξο Πάσχα: ";
constexpr std::string_view westernEasterLabel = "Δυτικό Πάσχα:   ";
constexpr std::string_view julianTag = " (Ιουλιανό)";
constexpr std::string_view gregorianTag = " (Γρηγοριανό)";

// The seven blanks equal yearCells, and the second title starts after 33 cells, the 7 + 12 + 14 of
// the columns under it.
constexpr std::string_view paschalionTitles =
    "       Ορθόδοξο Πάσχα            Δυτικό Πάσχα\n";
constexpr std::string_view sameDayMark = "ίδια ημέρα";
// Columns: the year, then the Julian and the Gregorian date of each Easter
// (two blanks apart, four between the two Easters), the mark last.
constexpr std::size_t yearCells = 7;

// Weekday and date, e.g. "Κυριακή 23-03-1924".
std::string shownDay(DayCount count, CalendarDate date) {
  return std::string(weekdayName(count)) + " " + shownDate(date);
}

}  // namespace

std::string dateText(const DateAnswer& answer) {
  const AskedDay& day = answer.asked;
  const std::string_view tag = day.today ? todayTag : givenTag;
  const std::string julian =
      std::string(julianLabel) + shownDay(day.count, julianDateOf(day.count));
  std::string out;
  // With no Gregorian line to put first, the tag goes on the Julian one whatever day.gregorian
  // says.
  if (day.count < firstGregorianDay) {
    out = julian + std::string(tag) + "\n" +
          std::string(printed::reformNotYetMessage) + "\n";
  } else {
    const std::string gregorian =
        std::string(gregorianLabel) +
        shownDay(day.count, gregorianDateOf(day.count));
    out = day.gregorian ? gregorian + std::string(tag) + "\n" + julian + "\n"
                        : julian + std::string(tag) + "\n" + gregorian + "\n";
  }
  return out + churchDayLines(answer.church, "");
}

std::string easterText(const EasterYear& easter) {
  std::string out = std::string(orthodoxEasterLabel) +
                    shownDay(easter.orthodox, julianDateOf(easter.orthodox)) +
                    std::string(julianTag);
  // Without a Western date the answer is the Julian line alone. The weekday is not repeated before
  // the Gregorian date, since it is the same day; the last line gets its newline at the return.
  if (easter.western) {
    out += ", " + shownDate(gregorianDateOf(easter.orthodox)) +
           std::string(gregorianTag) + "\n";
    out += std::string(westernEasterLabel) +
           shownDay(*easter.western, gregorianDateOf(*easter.western)) +
           std::string(gregorianTag);
  }
  return out + "\n";
}

std::string paschalionHeadings() {
  // A date such as 23-03-1924 takes 10 cells: 12 adds the two blanks of paschalionRow, 14 its
  // four.
  return std::string(paschalionTitles) + padded("Έτος", yearCells) +
         padded("Ιουλιανό", 12) + padded("Γρηγοριανό", 14) +
         padded("Ιουλιανό", 12) + "Γρηγοριανό\n";
}

std::string paschalionRow(const EasterYear& easter) {
  std::string row = padded(zeroPadded(easter.year, 4), yearCells);
  row += shownDate(julianDateOf(easter.orthodox));
  if (easter.western) {
    row += "  " + shownDate(gregorianDateOf(easter.orthodox)) + "    " +
           shownDate(julianDateOf(*easter.western)) + "  " +
           shownDate(gregorianDateOf(*easter.western));
    if (easter.sameDay) {
      row += "  " + std::string(sameDayMark);
    }
  }
  return row + "\n";
}

}  // namespace diarkes
