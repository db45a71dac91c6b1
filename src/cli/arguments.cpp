#include "cli/arguments.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "text/cp737.hpp"
#include "text/folded_text.hpp"
#include "text/shown_text.hpp"

namespace diarkes {

namespace {

constexpr auto unknownOption = cp737("άγνωστη επιλογή / unknown option: ");
constexpr auto repeatedOption =
    cp737("η επιλογή δόθηκε δύο φορές / option given twice: ");
constexpr auto takesNoValue = cp737(" δεν παίρνει τιμή / takes no value");
constexpr auto standsAlone =
    cp737(" δεν παίρνει άλλα ορίσματα / takes no other argument");
constexpr auto oneFormOnly = cp737("μία μορφή τη φορά / one form at a time");
constexpr auto oneCalendarOnly =
    cp737("--julian ή --gregorian, όχι και τα δύο / not both");
constexpr auto notTogether = cp737(" δεν πάνε μαζί / do not go together");
constexpr auto onlyWithWrittenDate =
    cp737(" ισχύει μόνο με --date ΗΜΕΡΟΜΗΝΙΑ / goes only with --date DATE");
constexpr auto jsonOnlyWith = cp737(
    "--json ισχύει μόνο με --date, --easter, --feasts ή --name / goes only "
    "with --date, --easter, --feasts or --name");
constexpr auto oldCalendarOnlyWith = cp737(
    "--old-calendar ισχύει μόνο με --date, --feasts ή --name / goes only "
    "with --date, --feasts or --name");
constexpr auto icsOnlyWith = cp737(
    "--ics ισχύει μόνο με --feasts ή --name / goes only with --feasts or "
    "--name");
constexpr auto tooManyValues =
    cp737("δώστε ΕΤΟΣ ή ΜΗΝΑ ΕΤΟΣ / give YEAR or MONTH YEAR: ");
constexpr auto badMonth = cp737(
    "ο μήνας είναι 1 έως 12 ή το όνομά του (Μάρτιος, Μαρτίου, Μαρ, March, "
    "Mar) / the month is 1 to 12 or its name (March, Mar, Μάρτιος, Μαρτίου, "
    "Μαρ): ");
constexpr auto badYear = cp737(
    "το έτος είναι ακέραιος από 1 έως 2599 / the year is a whole number "
    "from 1 to 2599: ");
constexpr auto badYears = cp737(
    "τα έτη γράφονται ΑΠΟ-ΕΩΣ, από 1 έως 2599, το ΑΠΟ όχι μετά το ΕΩΣ / "
    "write the years as FROM-TO, from 1 to 2599, FROM not after TO: ");
constexpr auto badReform = cp737(
    "η μεταρρύθμιση είναι 1582, greece ή church / the reform is 1582, "
    "greece or church: ");
constexpr auto threeMonthsTake =
    cp737("-3 παίρνει ΜΗΝΑ ΕΤΟΣ ή τίποτα / -3 takes MONTH YEAR or nothing");
constexpr auto calendarOnlyWith = cp737(
    " ισχύει μόνο με --date ΗΜΕΡΟΜΗΝΙΑ ή ΕΤΟΣ / goes only with --date DATE "
    "or YEAR");
constexpr auto reformOnlyWith = cp737(
    "--reform ισχύει μόνο με --date ΗΜΕΡΟΜΗΝΙΑ, ΜΗΝΑ ΕΤΟΣ ή ΕΤΟΣ / goes only "
    "with --date DATE, MONTH YEAR or YEAR");
constexpr auto badDateForm = cp737(
    "η ημερομηνία γράφεται ΕΕΕΕ-ΜΜ-ΗΗ, ΗΗ-ΜΜ-ΕΕΕΕ, ΗΗ/ΜΜ/ΕΕΕΕ ή ΗΗ.ΜΜ.ΕΕΕΕ "
    "(ή today, σήμερα) / write the date as YYYY-MM-DD, DD-MM-YYYY, "
    "DD/MM/YYYY or DD.MM.YYYY (or today): ");

// The options of the command line. Each is given at most once; what it
// says is read into a request only when all the arguments are in, so that
// options come in any order.
enum class Option {
  Help,
  Version,
  Date,
  Easter,
  Feasts,
  Reform,
  Julian,
  Gregorian,
  Json,
  ThreeMonths,
  Name,
  OldCalendar,
  Ics,
};
constexpr std::size_t optionCount = 13;  // the Options above

enum class Takes {
  Nothing,
  Value,          // in the next argument or after "="
  OptionalValue,  // the same, or the first plain argument after the option
};

struct OptionEntry {
  std::string_view name;
  Option option;
  Takes takes;
  std::string_view missing;  // the fault of a Takes::Value option alone
};

constexpr auto reformMissing = cp737(
    " θέλει τιμή: 1582, greece ή church / needs a value: 1582, greece or "
    "church");

constexpr auto nameMissing =
    cp737(" θέλει τιμή: ένα όνομα / needs a value: a name");

constexpr std::array<OptionEntry, 16> optionTable = {{
    {"--help", Option::Help, Takes::Nothing, {}},
    {"-h", Option::Help, Takes::Nothing, {}},
    {"--version", Option::Version, Takes::Nothing, {}},
    {"-V", Option::Version, Takes::Nothing, {}},
    {"--date", Option::Date, Takes::OptionalValue, {}},
    {"--easter", Option::Easter, Takes::OptionalValue, {}},
    {"--feasts", Option::Feasts, Takes::OptionalValue, {}},
    {"--reform", Option::Reform, Takes::Value, reformMissing},
    {"--julian", Option::Julian, Takes::Nothing, {}},
    {"--gregorian", Option::Gregorian, Takes::Nothing, {}},
    {"--json", Option::Json, Takes::Nothing, {}},
    {"-3", Option::ThreeMonths, Takes::Nothing, {}},
    {"--name", Option::Name, Takes::Value, nameMissing},
    {"--old-calendar", Option::OldCalendar, Takes::Nothing, {}},
    {"--ics", Option::Ics, Takes::Nothing, {}},
    // The name of earlier versions, kept for the scripts that use it.
    {"--ical", Option::Ics, Takes::Nothing, {}},
}};

// Each option has its place among the optionCount that Seen keeps.
constexpr bool everyOptionCounted() {
  return std::ranges::all_of(optionTable, [](const OptionEntry& entry) {
    return static_cast<std::size_t>(entry.option) < optionCount;
  });
}
static_assert(everyOptionCounted(), "optionCount leaves an option out");

const OptionEntry* optionNamed(std::string_view name) {
  for (const OptionEntry& entry : optionTable) {
    if (entry.name == name) {
      return &entry;
    }
  }
  return nullptr;
}

ArgumentFault fault(std::string text) { return {std::move(text)}; }

bool isOption(std::string_view argument) {
  return argument.size() > 1 && argument[0] == '-';
}

// "-5" after an option that takes a value is a value, wrong as it may be,
// unless it is one of the options.
bool isValueAfterOption(std::string_view argument) {
  if (!isOption(argument)) {
    return true;
  }
  return argument[1] >= '0' && argument[1] <= '9' &&
         optionNamed(argument) == nullptr;
}

// The whole [1, 2599] year of a value, or the fault that names it.
std::variant<int, ArgumentFault> yearValue(std::string_view text) {
  if (const std::optional<int> year = wholeNumber(text, firstYear, lastYear)) {
    return *year;
  }
  return fault(badYear.str() + shownArgument(text));
}

std::optional<Reform> reformNamed(std::string_view text) {
  if (text == "1582") {
    return Reform::Rome1582;
  }
  if (text == "greece") {
    return Reform::Greece;
  }
  if (text == "church") {
    return Reform::Church;
  }
  return std::nullopt;
}

// An option as it was given: its name as written and its value, if any.
struct Given {
  std::string_view name;
  std::optional<std::string_view> value;
};

// What the arguments said, before it is read together.
struct Seen {
  std::array<std::optional<Given>, optionCount> options;
  std::vector<std::string_view> values;  // the plain arguments

  std::optional<Given>& operator[](Option option) {
    return options[static_cast<std::size_t>(option)];
  }
};

// The year or years of --easter, --feasts and --name: YEAR or FROM-TO, or
// nothing for this year.
std::optional<ArgumentFault> takeYears(Request& request,
                                       std::optional<std::string_view> value) {
  if (!value) {
    request.thisYear = true;
    return std::nullopt;
  }
  const std::size_t dash = value->find('-');
  if (dash == std::string_view::npos || dash == 0) {
    auto year = yearValue(*value);
    if (auto* bad = std::get_if<ArgumentFault>(&year)) {
      return *bad;
    }
    request.year = request.toYear = std::get<int>(year);
    return std::nullopt;
  }
  const std::optional<int> from =
      wholeNumber(value->substr(0, dash), firstYear, lastYear);
  const std::optional<int> to =
      wholeNumber(value->substr(dash + 1), firstYear, lastYear);
  if (!from || !to || *from > *to) {
    return fault(badYears.str() + shownArgument(*value));
  }
  request.year = *from;
  request.toYear = *to;
  request.yearRange = true;
  return std::nullopt;
}

// The date of --date: written, or today.
std::optional<ArgumentFault> takeDate(Request& request,
                                      std::optional<std::string_view> value) {
  if (!value || *value == "today" || *value == "σήμερα") {
    request.dateText = "today";
    return std::nullopt;
  }
  request.dateText = shownArgument(*value);
  request.date = writtenDate(*value);
  if (!request.date) {
    return fault(badDateForm.str() + request.dateText);
  }
  return std::nullopt;
}

// The plain arguments: YEAR or MONTH YEAR.
std::optional<ArgumentFault> takeValues(
    Request& request, std::span<const std::string_view> values) {
  if (values.size() > 2) {
    return fault(tooManyValues.str() + shownArgument(values[2]));
  }
  if (values.size() == 2) {
    const std::optional<int> month = writtenMonth(values[0]);
    if (!month) {
      return badMonthFault(values[0]);
    }
    request.month = *month;
  }
  auto year = yearValue(values.back());
  if (auto* bad = std::get_if<ArgumentFault>(&year)) {
    return *bad;
  }
  request.form = values.size() == 2 ? Form::Month : Form::Year;
  request.year = std::get<int>(year);
  return std::nullopt;
}

// The printed forms' options, once the values have made the form: -3
// [MONTH YEAR], MONTH YEAR --reform WHEN, YEAR --reform WHEN and YEAR
// --julian|--gregorian. What it takes it clears from seen, so that the
// checks after it see only the options of the other forms.
std::optional<ArgumentFault> takePrintedOptions(Seen& seen, Request& request) {
  auto& reform = seen[Option::Reform];
  auto& julian = seen[Option::Julian];
  auto& gregorian = seen[Option::Gregorian];
  const auto& calendar = julian ? julian : gregorian;
  if (seen[Option::ThreeMonths]) {
    if (request.form == Form::Year) {
      return fault(threeMonthsTake.str());
    }
    if (request.form != Form::Interactive && request.form != Form::Month) {
      return fault(oneFormOnly.str());
    }
    if (calendar || reform) {
      return fault("-3 " + std::string(reform ? reform->name : calendar->name) +
                   notTogether.str());
    }
    request.thisMonth = request.form == Form::Interactive;
    request.form = Form::Month;
    request.threeMonths = true;
    return std::nullopt;
  }
  const bool printed =
      request.form == Form::Month || request.form == Form::Year;
  if (reform && calendar && printed) {
    return fault("--reform " + std::string(calendar->name) + notTogether.str());
  }
  if (calendar && request.form != Form::Date && request.form != Form::Year) {
    return fault(std::string(calendar->name) + calendarOnlyWith.str());
  }
  if (reform && request.form != Form::Date && !printed) {
    return fault(reformOnlyWith.str());
  }
  if (printed && (reform || calendar)) {
    request.lived = reform.has_value();
    reform.reset();
    julian.reset();
    gregorian.reset();
  }
  return std::nullopt;
}

// The options and values read together into one request.
std::variant<Request, ArgumentFault> combined(Seen& seen) {
  Request request;
  const auto& help = seen[Option::Help];
  const auto& version = seen[Option::Version];
  if (help || version) {
    const Given& alone = help ? *help : *version;
    for (const auto& other : seen.options) {
      if (other && other->name != alone.name) {
        return fault(std::string(alone.name) + standsAlone.str());
      }
    }
    if (!seen.values.empty()) {
      return fault(std::string(alone.name) + standsAlone.str());
    }
    request.form = help ? Form::Help : Form::Version;
    return request;
  }

  const auto& date = seen[Option::Date];
  const auto& easter = seen[Option::Easter];
  const auto& feasts = seen[Option::Feasts];
  const auto& name = seen[Option::Name];
  // "--feasts MONTH YEAR" and "--name NAME YEAR|FROM-TO": the plain
  // argument is the form's year or years.
  const bool alone =
      (date ? 1 : 0) + (easter ? 1 : 0) + (feasts ? 1 : 0) + (name ? 1 : 0) ==
      1;
  std::optional<std::string_view> formYear;
  if (alone && ((feasts && feasts->value) || name) && seen.values.size() == 1) {
    formYear = seen.values[0];
    seen.values.clear();
  }
  const int forms = (date ? 1 : 0) + (easter ? 1 : 0) + (feasts ? 1 : 0) +
                    (name ? 1 : 0) + (seen.values.empty() ? 0 : 1);
  if (forms > 1) {
    return fault(oneFormOnly.str());
  }
  std::optional<ArgumentFault> bad;
  if (formYear && !name) {
    auto year = yearValue(*formYear);
    if (auto* yearFault = std::get_if<ArgumentFault>(&year)) {
      return *yearFault;
    }
    request.year = request.toYear = std::get<int>(year);
  }
  if (date) {
    request.form = Form::Date;
    bad = takeDate(request, date->value);
  } else if (name) {
    request.form = Form::Name;
    request.name = std::string(*name->value);
    bad = takeYears(request, formYear);
  } else if (feasts && formYear) {
    request.form = Form::Feasts;
    request.feastsMonth = writtenMonth(*feasts->value);
    if (!request.feastsMonth) {
      return badMonthFault(*feasts->value);
    }
  } else if (easter || feasts) {
    request.form = easter ? Form::Easter : Form::Feasts;
    bad = takeYears(request, (easter ? easter : feasts)->value);
  } else if (!seen.values.empty()) {
    bad = takeValues(request, seen.values);
  }
  if (bad) {
    return *bad;
  }

  if (const auto& reform = seen[Option::Reform]) {
    const std::optional<Reform> named = reformNamed(*reform->value);
    if (!named) {
      return fault(badReform.str() + shownArgument(*reform->value));
    }
    request.reform = *named;
  }
  const auto& julian = seen[Option::Julian];
  const auto& gregorian = seen[Option::Gregorian];
  if (julian && gregorian) {
    return fault(oneCalendarOnly.str());
  }
  const auto& calendar = julian ? julian : gregorian;
  if (calendar) {
    request.calendar = julian ? DateCalendar::Julian : DateCalendar::Gregorian;
  }
  if (auto printedFault = takePrintedOptions(seen, request)) {
    return *printedFault;
  }
  const bool writtenDateForm = request.form == Form::Date && request.date;
  if (calendar && !writtenDateForm) {
    return fault(std::string(calendar->name) + onlyWithWrittenDate.str());
  }
  if (seen[Option::Reform] && !writtenDateForm) {
    return fault("--reform" + onlyWithWrittenDate.str());
  }
  if (seen[Option::Reform] && calendar) {
    return fault("--reform " + std::string(calendar->name) + notTogether.str());
  }
  const bool answersInJson =
      request.form == Form::Date || request.form == Form::Easter ||
      request.form == Form::Feasts || request.form == Form::Name;
  if (seen[Option::Json]) {
    if (!answersInJson) {
      return fault(jsonOnlyWith.str());
    }
    request.json = true;
  }
  if (seen[Option::OldCalendar]) {
    const bool keepsFeasts = request.form == Form::Date ||
                             request.form == Form::Feasts ||
                             request.form == Form::Name;
    if (!keepsFeasts) {
      return fault(oldCalendarOnlyWith.str());
    }
    request.oldCalendar = true;
  }
  if (seen[Option::Ics]) {
    if (request.form != Form::Feasts && request.form != Form::Name) {
      return fault(icsOnlyWith.str());
    }
    if (request.json) {
      return fault("--json --ics" + notTogether.str());
    }
    request.ics = true;
  }
  return request;
}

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
  const auto field = [](std::string_view digits, std::size_t minimum,
                        std::size_t maximum) -> std::optional<int> {
    if (digits.size() < minimum || digits.size() > maximum) {
      return std::nullopt;
    }
    // Any digits are a value here; the calendar judges the date.
    return wholeNumber(digits, 0, 9999);
  };
  std::optional<int> year;
  std::optional<int> month = field(fields[1], 1, 2);
  std::optional<int> day;
  // Only the ISO form puts the year first; "/" and "." always put the day
  // first.
  if (separator == '-' && fields[0].size() == 4) {
    year = field(fields[0], 4, 4);
    day = field(fields[2], 1, 2);
  } else {
    day = field(fields[0], 1, 2);
    year = field(fields[2], 4, 4);
  }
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
  return fault(badMonth.str() + shownArgument(text));
}

std::string shownArgument(std::string_view argument) {
  return shownText(argument);
}

std::variant<Request, ArgumentFault> readArguments(
    std::span<const std::string_view> arguments) {
  Seen seen;
  bool optionsEnded = false;
  // An option whose value may still come as the next plain argument.
  const OptionEntry* awaiting = nullptr;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (optionsEnded || !isOption(argument)) {
      if (awaiting != nullptr) {
        seen[awaiting->option]->value = argument;
        awaiting = nullptr;
      } else {
        seen.values.push_back(argument);
      }
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // "--name=value" carries its value; "-h" and "-V" never do.
    const std::size_t equals = argument.starts_with("--")
                                   ? argument.find('=')
                                   : std::string_view::npos;
    const std::string_view name = argument.substr(0, equals);
    std::optional<std::string_view> value;
    if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    }
    const OptionEntry* entry = optionNamed(name);
    if (entry == nullptr) {
      return fault(unknownOption.str() + shownArgument(argument));
    }
    if (seen[entry->option]) {
      return fault(repeatedOption.str() + std::string(name));
    }
    if (entry->takes == Takes::Nothing && value) {
      return fault(std::string(name) + takesNoValue.str());
    }
    if (entry->takes != Takes::Nothing && !value && i + 1 < arguments.size() &&
        isValueAfterOption(arguments[i + 1])) {
      value = arguments[++i];
    }
    if (entry->takes == Takes::Value && !value) {
      return fault(std::string(name) + std::string(entry->missing));
    }
    seen[entry->option] = Given{name, value};
    if (entry->takes == Takes::OptionalValue && !value) {
      awaiting = entry;
    }
  }
  const bool nothingGiven =
      seen.values.empty() &&
      std::none_of(seen.options.begin(), seen.options.end(),
                   [](const auto& given) { return given.has_value(); });
  if (nothingGiven) {
    return Request{};  // nothing but "--": the interactive program
  }
  return combined(seen);
}

}  // namespace diarkes
