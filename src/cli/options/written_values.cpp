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

// The names of each month that the command line reads, January first:
// the nominative and the genitive, the everyday nominative and genitive
// (Μάρτης, Μάρτη), and the English name. Any of their beginnings of three
// letters or more that one month alone has is read too (Μαρ, Φεβρ, Σεπτ,
// Sept), with or without a dot after it.
struct MonthNames {
  std::array<std::u32string_view, 5> names;
};
constexpr std::array<MonthNames, 12> monthNames = {{
    {{U"Ιανουάριος", U"Ιανουαρίου", U"Γενάρης", U"Γενάρη", U"January"}},
    {{U"Φεβρουάριος", U"Φεβρουαρίου", U"Φλεβάρης", U"Φλεβάρη", U"February"}},
    {{U"Μάρτιος", U"Μαρτίου", U"Μάρτης", U"Μάρτη", U"March"}},
    {{U"Απρίλιος", U"Απριλίου", U"Απρίλης", U"Απρίλη", U"April"}},
    {{U"Μάιος", U"Μαΐου", U"Μάης", U"Μάη", U"May"}},
    {{U"Ιούνιος", U"Ιουνίου", U"Ιούνης", U"Ιούνη", U"June"}},
    {{U"Ιούλιος", U"Ιουλίου", U"Ιούλης", U"Ιούλη", U"July"}},
    {{U"Αύγουστος", U"Αυγούστου", U"Αύγουστος", U"Αυγούστου", U"August"}},
    {{U"Σεπτέμβριος", U"Σεπτεμβρίου", U"Σεπτέμβρης", U"Σεπτέμβρη",
      U"September"}},
    {{U"Οκτώβριος", U"Οκτωβρίου", U"Οκτώβρης", U"Οκτώβρη", U"October"}},
    {{U"Νοέμβριος", U"Νοεμβρίου", U"Νοέμβρης", U"Νοέμβρη", U"November"}},
    {{U"Δεκέμβριος", U"Δεκεμβρίου", U"Δεκέμβρης", U"Δεκέμβρη", U"December"}},
}};
constexpr std::size_t shortestBeginning = 3;

// Whether the folded text is the name, or with `beginning`, the name's
// beginning.
bool foldedMatch(std::u32string_view folded, std::u32string_view name,
                 bool beginning) {
  if (folded.size() > name.size() ||
      (!beginning && folded.size() != name.size())) {
    return false;
  }
  for (std::size_t i = 0; i < folded.size(); ++i) {
    if (folded[i] != foldedLetter(name[i])) {
      return false;
    }
  }
  return true;
}

// The months [1, 12] whose names the folded text is, or begins: a set of
// bits, month m at bit m.
unsigned monthsMatching(std::u32string_view folded, bool beginning) {
  unsigned months = 0;
  for (std::size_t month = 0; month < monthNames.size(); ++month) {
    for (const std::u32string_view name : monthNames[month].names) {
      if (foldedMatch(folded, name, beginning)) {
        months |= 1U << (month + 1);
      }
    }
  }
  return months;
}

// The one month of a set of bits, if it holds exactly one.
std::optional<int> oneMonth(unsigned months) {
  for (int month = 1; month <= 12; ++month) {
    if (months == 1U << static_cast<unsigned>(month)) {
      return month;
    }
  }
  return std::nullopt;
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

// The three fields of a date written with one separator of "-/." twice,
// or with blanks around a month's name ("10 Μαρτίου 1924").
struct DateFields {
  std::array<std::string_view, 3> fields;
  bool named = false;  // the month written as a name
};

std::optional<DateFields> dateFieldsOf(std::string_view text) {
  const std::size_t blank = text.find(' ');
  if (blank != std::string_view::npos) {
    const std::size_t second = text.find(' ', blank + 1);
    if (second == std::string_view::npos ||
        text.find(' ', second + 1) != std::string_view::npos) {
      return std::nullopt;
    }
    return DateFields{
        {text.substr(0, blank), text.substr(blank + 1, second - blank - 1),
         text.substr(second + 1)},
        true};
  }
  constexpr std::string_view separators = "-/.";
  const std::size_t first = text.find_first_of(separators);
  if (first == std::string_view::npos) {
    return std::nullopt;
  }
  const std::size_t second = text.find(text[first], first + 1);
  if (second == std::string_view::npos ||
      text.find_first_of(separators, second + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  return DateFields{
      {text.substr(0, first), text.substr(first + 1, second - first - 1),
       text.substr(second + 1)},
      false};
}

// A written date whose year has between `fewest` and `most` digits. The
// year comes first when it has four digits (1924-03-10, 1924/3/10), last
// otherwise; a month's name stands between the day and the year.
std::optional<CalendarDate> dateWithYearOf(std::string_view text,
                                           std::size_t fewest,
                                           std::size_t most) {
  const auto written = dateFieldsOf(text);
  if (!written) {
    return std::nullopt;
  }
  const auto& fields = written->fields;
  const bool yearFirst = !written->named && fields[0].size() == 4;
  const std::optional<int> year =
      dateField(fields[yearFirst ? 0 : 2], fewest, most);
  const std::optional<int> month =
      written->named ? namedMonth(fields[1]) : dateField(fields[1], 1, 2);
  const std::optional<int> day = dateField(fields[yearFirst ? 2 : 0], 1, 2);
  if (!year || !month || !day) {
    return std::nullopt;
  }
  return CalendarDate{*year, *month, *day};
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
  return dateWithYearOf(text, 4, 4);
}

bool hasShortYear(std::string_view text) {
  return dateWithYearOf(text, 1, 3).has_value();
}

std::optional<int> writtenMonth(std::string_view text) {
  if (const std::optional<int> number = wholeNumber(text, 1, 12)) {
    return number;
  }
  return namedMonth(text);
}

std::optional<int> namedMonth(std::string_view text) {
  std::u32string folded = foldedText(text);
  if (const auto whole = oneMonth(monthsMatching(folded, false))) {
    return whole;
  }
  if (folded.ends_with(U'.')) {
    folded.pop_back();
  }
  if (folded.size() < shortestBeginning) {
    return std::nullopt;
  }
  return oneMonth(monthsMatching(folded, true));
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
