#include "cli/options/written_values.hpp"

#include <array>
#include <charconv>

#include "text/folded_text.hpp"
#include "text/shown_text.hpp"

namespace diarkes {

namespace {

constexpr std::string_view badMonth =
    "ο μήνας είναι 1 έως 12 ή το όνομά του (Μάρτιος, Μαρτίου, Μαρ, March, "
    "Mar) / the month is 1 to 12 or its name (March, Mar, Μάρτιος, Μαρτίου, "
    "Μαρ): ";
constexpr std::string_view badYear =
    "το έτος είναι ακέραιος από 1 έως 2599 / the year is a whole number "
    "from 1 to 2599: ";
static_assert(firstYear == 1 && lastYear == 2599,
              "the year's fault names the range");

// The names of each month that the command line reads, January first.
struct MonthNames {
  std::array<std::u32string_view, 5> names;
};
constexpr std::array<MonthNames, 12> monthNames = {{
    {{U"Ιανουάριος", U"Ιανουαρίου", U"Ιαν", U"January", U"Jan"}},
    {{U"Φεβρουάριος", U"Φεβρουαρίου", U"Φεβ", U"February", U"Feb"}},
    {{U"Μάρτιος", U"Μαρτίου", U"Μαρ", U"March", U"Mar"}},
    {{U"Απρίλιος", U"Απριλίου", U"Απρ", U"April", U"Apr"}},
    {{U"Μάιος", U"Μαΐου", U"Μαϊ", U"May", U"May"}},
    {{U"Ιούνιος", U"Ιουνίου", U"Ιουν", U"June", U"Jun"}},
    {{U"Ιούλιος", U"Ιουλίου", U"Ιουλ", U"July", U"Jul"}},
    {{U"Αύγουστος", U"Αυγούστου", U"Αυγ", U"August", U"Aug"}},
    {{U"Σεπτέμβριος", U"Σεπτεμβρίου", U"Σεπ", U"September", U"Sep"}},
    {{U"Οκτώβριος", U"Οκτωβρίου", U"Οκτ", U"October", U"Oct"}},
    {{U"Νοέμβριος", U"Νοεμβρίου", U"Νοε", U"November", U"Nov"}},
    {{U"Δεκέμβριος", U"Δεκεμβρίου", U"Δεκ", U"December", U"Dec"}},
}};

bool sameFolded(std::u32string_view folded, std::u32string_view name) {
  if (folded.size() != name.size()) {
    return false;
  }
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (folded[i] != foldedLetter(name[i])) {
      return false;
    }
  }
  return true;
}

// A field of a written date: digits, between minimum and maximum of them;
// any value, the calendar judges the date.
std::optional<int> dateField(std::string_view digits, std::size_t minimum,
                             std::size_t maximum) {
  if (digits.size() < minimum || digits.size() > maximum) {
    return std::nullopt;
  }
  return wholeNumber(digits, 0, 9999);
}

}  // namespace

std::optional<int> wholeNumber(std::string_view text, int low, int high) {
  if (text.empty()) {
    return std::nullopt;
  }
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
  }
  // Leading zeros aside, more digits than an int holds are out of range.
  const std::size_t firstDigit = text.find_first_not_of('0');
  if (firstDigit == std::string_view::npos) {
    return low <= 0 && 0 <= high ? std::optional<int>(0) : std::nullopt;
  }
  const std::string_view digits = text.substr(firstDigit);
  int value = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() ||
      value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

std::optional<CalendarDate> writtenDate(std::string_view text) {
  constexpr std::string_view separators = "-/.";
  const std::size_t first = text.find_first_of(separators);
  if (first == std::string_view::npos) {
    return std::nullopt;
  }
  const char separator = text[first];
  const std::size_t second = text.find(separator, first + 1);
  if (second == std::string_view::npos ||
      text.find_first_of(separators, second + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  const std::array<std::string_view, 3> fields = {
      text.substr(0, first), text.substr(first + 1, second - first - 1),
      text.substr(second + 1)};
  // Only the ISO form puts the year first; "/" and "." always put the day
  // first.
  const bool yearFirst = separator == '-' && fields[0].size() == 4;
  const std::optional<int> year = dateField(fields[yearFirst ? 0 : 2], 4, 4);
  const std::optional<int> month = dateField(fields[1], 1, 2);
  const std::optional<int> day = dateField(fields[yearFirst ? 2 : 0], 1, 2);
  if (!year || !month || !day) {
    return std::nullopt;
  }
  return CalendarDate{*year, *month, *day};
}

std::optional<int> writtenMonth(std::string_view text) {
  if (const std::optional<int> number = wholeNumber(text, 1, 12)) {
    return number;
  }
  const std::u32string folded = foldedText(text);
  for (std::size_t month = 0; month < monthNames.size(); ++month) {
    for (const std::u32string_view name : monthNames[month].names) {
      if (sameFolded(folded, name)) {
        return static_cast<int>(month) + 1;
      }
    }
  }
  return std::nullopt;
}

ArgumentFault badMonthFault(std::string_view text) {
  return {std::string(badMonth) + shownArgument(text)};
}

std::variant<int, ArgumentFault> yearValue(std::string_view text) {
  if (const std::optional<int> year = wholeNumber(text, firstYear, lastYear)) {
    return *year;
  }
  return ArgumentFault{std::string(badYear) + shownArgument(text)};
}

std::string shownArgument(std::string_view argument) {
  return shownUtf8Text(argument);
}

}  // namespace diarkes
