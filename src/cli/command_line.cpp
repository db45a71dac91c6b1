#include "cli/command_line.hpp"

#include <array>
#include <charconv>

#include "calendar/date_conversion.hpp"
#include "calendar/day_count.hpp"
#include "calendar/easter.hpp"
#include "console/console.hpp"
#include "console/offscreen_terminal.hpp"
#include "console/screen_model.hpp"
#include "console/tone.hpp"
#include "screens/date_entry.hpp"
#include "screens/month_view.hpp"
#include "text/cp737.hpp"

namespace diarkes {

namespace {

constexpr auto usageText = cp737(
    "diarkes: διαρκές ημερολόγιο, Ιουλιανό και Γρηγοριανό, "
    "01-01-0001 έως 31-12-2599\n"
    "Χρήση:\n"
    "  diarkes                     το ημερολόγιο στην οθόνη "
    "(τέλος με Ctrl+C)\n"
    "  diarkes ΜΗΝΑΣ ΕΤΟΣ          τυπώνει το μήνα και στα δύο ημερολόγια\n"
    "  diarkes --date ΕΕΕΕ-ΜΜ-ΗΗ [--julian | --gregorian]\n"
    "                              η ημέρα της εβδομάδας και η ίδια ημέρα "
    "στο\n"
    "                              άλλο ημερολόγιο (χωρίς επιλογή: Ιουλιανή\n"
    "                              πριν από 15-10-1582, Γρηγοριανή από "
    "τότε)\n"
    "  diarkes --easter ΕΤΟΣ       το Ορθόδοξο και το Δυτικό Πάσχα\n"
    "  diarkes --help | --version  αυτή η βοήθεια | η έκδοση\n"
    "\n"
    "diarkes: a perpetual Julian and Gregorian calendar, "
    "0001-01-01 to 2599-12-31\n"
    "Usage:\n"
    "  diarkes                     the calendar on the screen "
    "(Ctrl+C ends it)\n"
    "  diarkes MONTH YEAR          prints the month in both calendars\n"
    "  diarkes --date YYYY-MM-DD [--julian | --gregorian]\n"
    "                              the weekday and the same day in the other\n"
    "                              calendar (by default a date before\n"
    "                              1582-10-15 is Julian, later ones "
    "Gregorian)\n"
    "  diarkes --easter YEAR       Orthodox and Western Easter of the year\n"
    "  diarkes --help | --version  this help | the version\n");

constexpr auto unknownOption = cp737("άγνωστη επιλογή / unknown option: ");
constexpr auto needsValue = cp737(" θέλει τιμή / needs a value");
constexpr auto standsAlone =
    cp737(" δεν παίρνει άλλα ορίσματα / takes no other argument");
constexpr auto oneFormOnly = cp737("μία μορφή τη φορά / one form at a time");
constexpr auto oneCalendarOnly =
    cp737("--julian ή --gregorian, όχι και τα δύο / not both");
constexpr auto onlyWithDate =
    cp737(" ισχύει μόνο με --date / goes only with --date");
constexpr auto monthAndYear =
    cp737("δώστε ΜΗΝΑ και ΕΤΟΣ / give MONTH and YEAR");

constexpr auto dateFormMessage =
    cp737("Η ημερομηνία γράφεται ΕΕΕΕ-ΜΜ-ΗΗ, για παράδειγμα 1924-03-23");
constexpr auto julianRangeMessage = cp737(
    "Η Ιουλιανή ημερομηνία πρέπει να είναι από 01-01-0001 μέχρι 31-12-2599");
constexpr auto gregorianRangeMessage = cp737(
    "Η Γρηγοριανή ημερομηνία πρέπει να είναι από 15-10-1582 μέχρι "
    "31-12-2599");
constexpr auto gapMessage = cp737(
    "Οι ημέρες 05-10-1582 έως 14-10-1582 δεν υπάρχουν στο Γρηγοριανό "
    "ημερολόγιο");
constexpr auto notJulianMessage =
    cp737("Η ημερομηνία αυτή δεν υπάρχει στο Ιουλιανό ημερολόγιο");
constexpr auto notGregorianMessage =
    cp737("Η ημερομηνία αυτή δεν υπάρχει στο Γρηγοριανό ημερολόγιο");

constexpr auto julianLabel = cp737("Ιουλιανό ημερολόγιο:   ");
constexpr auto gregorianLabel = cp737("Γρηγοριανό ημερολόγιο: ");
constexpr auto orthodoxEasterLabel = cp737("Ορθόδοξο Πάσχα: ");
constexpr auto westernEasterLabel = cp737("Δυτικό Πάσχα:   ");
constexpr auto julianTag = cp737(" (Ιουλιανό)");
constexpr auto gregorianTag = cp737(" (Γρηγοριανό)");

constexpr auto sunday = cp737("Κυριακή");
constexpr auto monday = cp737("Δευτέρα");
constexpr auto tuesday = cp737("Τρίτη");
constexpr auto wednesday = cp737("Τετάρτη");
constexpr auto thursday = cp737("Πέμπτη");
constexpr auto friday = cp737("Παρασκευή");
constexpr auto saturday = cp737("Σάββατο");
// weekdayNames[weekday - 1] for Weekday [1, 7].
constexpr std::array<std::string_view, 7> weekdayNames = {
    sunday, monday, tuesday, wednesday, thursday, friday, saturday};

// The rows of the month view that hold the calendar: the key menu below
// them belongs to the interactive screen only.
constexpr int printedRows = 20;

CommandOutcome answered(std::string out) {
  return {exitAnswered, std::move(out), {}};
}

// A rejected value: its message alone on standard error.
CommandOutcome rejected(std::string_view message) {
  return {exitBadArgument, {}, std::string(message) + "\n"};
}

// A bad command line: one line naming the fault, then the usage.
CommandOutcome badArgument(std::string_view fault) {
  return {exitBadArgument,
          {},
          "diarkes: " + std::string(fault) + "\n" + usageText.str()};
}

// An argument as typed, made safe to print: UTF-8 into code page 737, and
// anything the code page lacks or any control character shown as "?".
std::string shownArgument(std::string_view argument) {
  std::string shown = cp737FromUtf8(argument, '?');
  for (char& c : shown) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) {
      c = '?';
    }
  }
  return shown;
}

// A number [0, 9999] with at least `width` digits, leading zeros added.
std::string zeroPadded(int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) {
    digits.insert(0, width - digits.size(), '0');
  }
  return digits;
}

// "DD-MM-YYYY", the way the program writes dates.
std::string shownDate(CalendarDate date) {
  return zeroPadded(date.day, 2) + "-" + zeroPadded(date.month, 2) + "-" +
         zeroPadded(date.year, 4);
}

// Weekday name and date, e.g. "Κυριακή 23-03-1924".
std::string shownDay(DayCount count, CalendarDate date) {
  return std::string(weekdayNames[weekdayOf(count) - 1]) + " " +
         shownDate(date);
}

// "YYYY-MM-DD" with 1 to 4 digits for the year and 1 or 2 for month and
// day; nothing for any other text.
std::optional<CalendarDate> parseDate(std::string_view text) {
  CalendarDate date;
  std::array<int*, 3> fields = {&date.year, &date.month, &date.day};
  constexpr std::array<std::size_t, 3> maxDigits = {4, 2, 2};
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) {
      if (at == end || *at != '-') {
        return std::nullopt;
      }
      ++at;
    }
    const char* digitsEnd = at;
    while (digitsEnd != end && *digitsEnd >= '0' && *digitsEnd <= '9') {
      ++digitsEnd;
    }
    const auto digits = static_cast<std::size_t>(digitsEnd - at);
    if (digits == 0 || digits > maxDigits[i]) {
      return std::nullopt;
    }
    std::from_chars(at, digitsEnd, *fields[i]);
    at = digitsEnd;
  }
  if (at != end) {
    return std::nullopt;
  }
  return date;
}

enum class DateCalendar { Default, Julian, Gregorian };

CommandOutcome convertDate(std::string_view text, DateCalendar calendar) {
  const std::optional<CalendarDate> parsed = parseDate(text);
  if (!parsed) {
    return rejected(dateFormMessage);
  }
  const CalendarDate date = *parsed;
  if (calendar == DateCalendar::Default) {
    calendar = date < firstGregorianDate ? DateCalendar::Julian
                                         : DateCalendar::Gregorian;
  }
  if (calendar == DateCalendar::Julian) {
    if (date < firstJulianDate || date > lastSupportedDate) {
      return rejected(julianRangeMessage);
    }
    if (!isJulianDate(date)) {
      return rejected(notJulianMessage);
    }
    const DayCount count = julianDayCount(date.year, date.month, date.day);
    std::string out = julianLabel.str() + shownDay(count, date) + "\n";
    if (date < firstGapDate) {
      out += reformNotYetMessage.str() + "\n";
    } else {
      out +=
          gregorianLabel.str() + shownDay(count, gregorianDateOf(count)) + "\n";
    }
    return answered(std::move(out));
  }
  if (date < firstGapDate || date > lastSupportedDate) {
    return rejected(gregorianRangeMessage);
  }
  if (date <= lastGapDate) {
    return rejected(gapMessage);
  }
  if (!isGregorianDate(date)) {
    return rejected(notGregorianMessage);
  }
  const DayCount count = gregorianDayCount(date);
  return answered(gregorianLabel.str() + shownDay(count, date) + "\n" +
                  julianLabel.str() + shownDay(count, julianDateOf(count)) +
                  "\n");
}

// The whole month [1, 12] or year [1, 2599] of an accepted reply value.
int acceptedValue(long double value) {
  return static_cast<int>(*storedInSingle(value));
}

CommandOutcome findEaster(std::string_view text) {
  const long double value = parseNumber(text);
  if (const std::string_view message = yearReplyMessage(value);
      !message.empty()) {
    return rejected(message);
  }
  const int year = acceptedValue(value);
  const CalendarDate julian = orthodoxEaster(year);
  const DayCount count = julianDayCount(julian.year, julian.month, julian.day);
  std::string out =
      orthodoxEasterLabel.str() + shownDay(count, julian) + julianTag.str();
  if (year >= firstGregorianEasterYear) {
    out += ", " + shownDate(gregorianDateOf(count)) + gregorianTag.str() + "\n";
    const CalendarDate western = westernEaster(year);
    out += westernEasterLabel.str() +
           shownDay(gregorianDayCount(western), western) + gregorianTag.str();
  }
  return answered(std::move(out) + "\n");
}

CommandOutcome printMonth(std::string_view monthText,
                          std::string_view yearText) {
  const long double month = parseNumber(monthText);
  if (const std::string_view message = monthReplyMessage(month);
      !message.empty()) {
    return rejected(message);
  }
  const long double year = parseNumber(yearText);
  if (const std::string_view message = yearReplyMessage(year);
      !message.empty()) {
    return rejected(message);
  }
  std::string out;
  for (const std::string& row :
       printedMonthRows(acceptedValue(month), acceptedValue(year))) {
    out += row + "\n";
  }
  return answered(std::move(out));
}

// "--name" or "-x": an option; "-3" or "12" is a value.
bool looksLikeOption(std::string_view argument) {
  if (argument.size() < 2 || argument[0] != '-') {
    return false;
  }
  const char next = argument[1];
  return next == '-' || (next >= 'a' && next <= 'z') ||
         (next >= 'A' && next <= 'Z');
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

std::optional<CommandOutcome> runCommandLine(
    std::span<const std::string_view> arguments, std::string_view version) {
  if (arguments.empty()) {
    return std::nullopt;
  }
  std::vector<std::string_view> values;
  std::optional<std::string_view> date;
  std::optional<std::string_view> easterYear;
  std::optional<std::string_view> calendarOption;
  DateCalendar calendar = DateCalendar::Default;
  int forms = 0;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--help" || argument == "--version") {
      if (arguments.size() != 1) {
        return badArgument(std::string(argument) + standsAlone.str());
      }
      if (argument == "--help") {
        return answered(usageText.str());
      }
      return answered("diarkes " + std::string(version) + "\n");
    }
    const bool isDate = argument == "--date" || argument.starts_with("--date=");
    const bool isEaster =
        argument == "--easter" || argument.starts_with("--easter=");
    if (isDate || isEaster) {
      const std::string_view name = isDate ? "--date" : "--easter";
      std::string_view value;
      if (argument.size() > name.size()) {
        value = argument.substr(name.size() + 1);
      } else if (i + 1 < arguments.size()) {
        value = arguments[++i];
      } else {
        return badArgument(std::string(name) + needsValue.str());
      }
      (isDate ? date : easterYear) = value;
      ++forms;
      continue;
    }
    if (argument == "--julian" || argument == "--gregorian") {
      if (calendarOption) {
        return badArgument(oneCalendarOnly);
      }
      calendarOption = argument;
      calendar = argument == "--julian" ? DateCalendar::Julian
                                        : DateCalendar::Gregorian;
    } else if (looksLikeOption(argument)) {
      return badArgument(unknownOption.str() + shownArgument(argument));
    } else {
      if (values.empty()) {
        ++forms;
      }
      values.push_back(argument);
    }
  }
  if (forms > 1) {
    return badArgument(oneFormOnly);
  }
  if (calendarOption && !date) {
    return badArgument(std::string(*calendarOption) + onlyWithDate.str());
  }
  if (date) {
    return convertDate(*date, calendar);
  }
  if (easterYear) {
    return findEaster(*easterYear);
  }
  if (values.size() != 2) {
    return badArgument(monthAndYear);
  }
  return printMonth(values[0], values[1]);
}

}  // namespace diarkes
