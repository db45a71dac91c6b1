#include "cli/arguments.hpp"

#include <array>
#include <charconv>
#include <vector>

#include "text/cp737.hpp"

namespace diarkes {

namespace {

constexpr auto unknownOption = cp737("άγνωστη επιλογή / unknown option: ");
constexpr auto needsValue = cp737(" θέλει τιμή / needs a value");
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
constexpr auto icalOnlyWith = cp737(
    "--ical ισχύει μόνο με --feasts ή --name / goes only with --feasts or "
    "--name");
constexpr auto tooManyValues =
    cp737("δώστε ΕΤΟΣ ή ΜΗΝΑ ΕΤΟΣ / give YEAR or MONTH YEAR: ");
constexpr auto badMonth = cp737(
    "ο μήνας είναι ακέραιος από 1 έως 12 / the month is a whole number "
    "from 1 to 12: ");
constexpr auto badYear = cp737(
    "το έτος είναι ακέραιος από 1 έως 2599 / the year is a whole number "
    "from 1 to 2599: ");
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
    "η ημερομηνία γράφεται ΕΕΕΕ-ΜΜ-ΗΗ, ΗΗ-ΜΜ-ΕΕΕΕ ή Η/Μ/ΕΕΕΕ / write the "
    "date as YYYY-MM-DD, DD-MM-YYYY or D/M/YYYY: ");

// The options, each with whether it takes a value.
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
  Ical,
};
enum class Takes { Nothing, Value, OptionalValue };
struct OptionName {
  std::string_view name;
  Option option;
  Takes takes;
};
constexpr std::array<OptionName, 15> optionNames = {{
    {"--help", Option::Help, Takes::Nothing},
    {"-h", Option::Help, Takes::Nothing},
    {"--version", Option::Version, Takes::Nothing},
    {"-V", Option::Version, Takes::Nothing},
    {"--date", Option::Date, Takes::OptionalValue},
    {"--easter", Option::Easter, Takes::Value},
    {"--feasts", Option::Feasts, Takes::Value},
    {"--reform", Option::Reform, Takes::Value},
    {"--julian", Option::Julian, Takes::Nothing},
    {"--gregorian", Option::Gregorian, Takes::Nothing},
    {"--json", Option::Json, Takes::Nothing},
    {"-3", Option::ThreeMonths, Takes::Nothing},
    {"--name", Option::Name, Takes::Value},
    {"--old-calendar", Option::OldCalendar, Takes::Nothing},
    {"--ical", Option::Ical, Takes::Nothing},
}};

ArgumentFault fault(std::string text) { return {std::move(text)}; }

bool isOption(std::string_view argument) {
  return argument.size() > 1 && argument[0] == '-';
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

// What the options and values said, before they are checked together.
struct Seen {
  Request request;
  int forms = 0;
  std::optional<std::string_view> standalone;  // --help or --version
  std::optional<std::string_view> calendarOption;
  bool reformGiven = false;
  bool todayAsked = false;
  bool threeMonths = false;
  std::string_view feastsValue;  // as typed, a year or a month
  std::vector<std::string_view> values;
};

// Takes one option and its value (nothing when it has none) into seen.
std::optional<ArgumentFault> takeOption(Seen& seen, std::string_view name,
                                        Option option,
                                        std::optional<std::string_view> value) {
  Request& request = seen.request;
  switch (option) {
    case Option::Help:
    case Option::Version:
      seen.standalone = name;
      request.form = option == Option::Help ? Form::Help : Form::Version;
      ++seen.forms;
      return std::nullopt;
    case Option::Date:
      ++seen.forms;
      request.form = Form::Date;
      if (!value || *value == "today") {
        seen.todayAsked = true;
        request.dateText = "today";
        return std::nullopt;
      }
      request.dateText = shownArgument(*value);
      request.date = writtenDate(*value);
      if (!request.date) {
        return fault(badDateForm.str() + request.dateText);
      }
      return std::nullopt;
    case Option::Feasts:
      // A year, or the month of "--feasts MONTH YEAR": read with the values.
      ++seen.forms;
      request.form = Form::Feasts;
      seen.feastsValue = *value;
      return std::nullopt;
    case Option::Easter: {
      ++seen.forms;
      request.form = Form::Easter;
      auto year = yearValue(*value);
      if (auto* bad = std::get_if<ArgumentFault>(&year)) {
        return *bad;
      }
      request.year = std::get<int>(year);
      return std::nullopt;
    }
    case Option::Reform: {
      const std::optional<Reform> reform = reformNamed(*value);
      if (!reform) {
        return fault(badReform.str() + shownArgument(*value));
      }
      request.reform = *reform;
      seen.reformGiven = true;
      return std::nullopt;
    }
    case Option::Julian:
    case Option::Gregorian:
      if (seen.calendarOption && *seen.calendarOption != name) {
        return fault(oneCalendarOnly.str());
      }
      seen.calendarOption = name;
      request.calendar = option == Option::Julian ? DateCalendar::Julian
                                                  : DateCalendar::Gregorian;
      return std::nullopt;
    case Option::Json:
      request.json = true;
      return std::nullopt;
    case Option::Name:
      ++seen.forms;
      request.form = Form::Name;
      request.name = std::string(*value);
      return std::nullopt;
    case Option::OldCalendar:
      request.oldCalendar = true;
      return std::nullopt;
    case Option::Ical:
      request.ical = true;
      return std::nullopt;
    case Option::ThreeMonths:
      seen.threeMonths = true;
      return std::nullopt;
  }
  return std::nullopt;
}

// The printed forms' options, once the values have made the form: -3
// [MONTH YEAR], MONTH YEAR --reform WHEN, YEAR --reform WHEN and YEAR
// --julian|--gregorian. What it takes it clears from seen, so that the
// checks after it see only the options of the other forms.
std::optional<ArgumentFault> takePrintedOptions(Seen& seen) {
  Request& request = seen.request;
  if (seen.threeMonths) {
    if (seen.standalone) {
      return fault(std::string(*seen.standalone) + standsAlone.str());
    }
    if (request.form == Form::Year) {
      return fault(threeMonthsTake.str());
    }
    if (request.form != Form::Interactive && request.form != Form::Month) {
      return fault(oneFormOnly.str());
    }
    if (seen.calendarOption || seen.reformGiven) {
      return fault(
          "-3 " +
          std::string(seen.reformGiven ? "--reform" : *seen.calendarOption) +
          notTogether.str());
    }
    request.thisMonth = request.form == Form::Interactive;
    request.form = Form::Month;
    request.threeMonths = true;
    return std::nullopt;
  }
  const bool printed =
      request.form == Form::Month || request.form == Form::Year;
  if (seen.reformGiven && seen.calendarOption && printed) {
    return fault("--reform " + std::string(*seen.calendarOption) +
                 notTogether.str());
  }
  if (seen.calendarOption && request.form != Form::Date &&
      request.form != Form::Year) {
    return fault(std::string(*seen.calendarOption) + calendarOnlyWith.str());
  }
  if (seen.reformGiven && request.form != Form::Date && !printed) {
    return fault(reformOnlyWith.str());
  }
  if (printed && (seen.reformGiven || seen.calendarOption)) {
    request.lived = seen.reformGiven;
    seen.reformGiven = false;
    seen.calendarOption.reset();
  }
  return std::nullopt;
}

// The options and values read together into one request.
std::variant<Request, ArgumentFault> combined(Seen& seen) {
  Request& request = seen.request;
  if (seen.standalone &&
      (seen.forms > 1 || !seen.values.empty() || seen.calendarOption ||
       seen.reformGiven || request.json || request.ical)) {
    return fault(std::string(*seen.standalone) + standsAlone.str());
  }
  // "--feasts MONTH YEAR" and "--name NAME YEAR": the value after the
  // option's own is the year of the form.
  const bool formTakesYear =
      (request.form == Form::Feasts || request.form == Form::Name) &&
      seen.forms == 1 && seen.values.size() == 1;
  if (formTakesYear) {
    auto year = yearValue(seen.values[0]);
    if (auto* bad = std::get_if<ArgumentFault>(&year)) {
      return *bad;
    }
    if (request.form == Form::Feasts) {
      request.feastsMonth = wholeNumber(seen.feastsValue, 1, 12);
      if (!request.feastsMonth) {
        return fault(badMonth.str() + shownArgument(seen.feastsValue));
      }
      request.year = std::get<int>(year);
    } else {
      request.nameYear = std::get<int>(year);
    }
    seen.values.clear();
  } else if (request.form == Form::Feasts && seen.forms == 1) {
    auto year = yearValue(seen.feastsValue);
    if (auto* bad = std::get_if<ArgumentFault>(&year)) {
      return *bad;
    }
    request.year = std::get<int>(year);
  }
  if (!seen.values.empty()) {
    ++seen.forms;
  }
  if (seen.forms > 1) {
    return fault(oneFormOnly.str());
  }
  if (seen.values.size() > 2) {
    return fault(tooManyValues.str() + shownArgument(seen.values[2]));
  }
  if (seen.values.size() == 2) {
    const std::optional<int> month = wholeNumber(seen.values[0], 1, 12);
    if (!month) {
      return fault(badMonth.str() + shownArgument(seen.values[0]));
    }
    auto year = yearValue(seen.values[1]);
    if (auto* bad = std::get_if<ArgumentFault>(&year)) {
      return *bad;
    }
    request.form = Form::Month;
    request.month = *month;
    request.year = std::get<int>(year);
  } else if (seen.values.size() == 1) {
    auto year = yearValue(seen.values[0]);
    if (auto* bad = std::get_if<ArgumentFault>(&year)) {
      return *bad;
    }
    request.form = Form::Year;
    request.year = std::get<int>(year);
  }
  if (auto bad = takePrintedOptions(seen)) {
    return *bad;
  }
  const bool writtenDateForm = request.form == Form::Date && !seen.todayAsked;
  if (seen.calendarOption && !writtenDateForm) {
    return fault(std::string(*seen.calendarOption) + onlyWithWrittenDate.str());
  }
  if (seen.reformGiven && !writtenDateForm) {
    return fault("--reform" + onlyWithWrittenDate.str());
  }
  if (seen.reformGiven && seen.calendarOption) {
    return fault("--reform " + std::string(*seen.calendarOption) +
                 notTogether.str());
  }
  const bool answersInJson = request.form == Form::Date ||
                             request.form == Form::Easter ||
                             request.form == Form::Feasts;
  if (request.json && !answersInJson && request.form != Form::Name) {
    return fault(jsonOnlyWith.str());
  }
  if (request.ical && request.form != Form::Feasts &&
      request.form != Form::Name) {
    return fault(icalOnlyWith.str());
  }
  if (request.ical && request.json) {
    return fault("--json --ical" + notTogether.str());
  }
  const bool keepsFeasts = request.form == Form::Date ||
                           request.form == Form::Feasts ||
                           request.form == Form::Name;
  if (request.oldCalendar && !keepsFeasts) {
    return fault(oldCalendarOnlyWith.str());
  }
  return request;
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
  const std::size_t first = text.find_first_of("-/");
  if (first == std::string_view::npos) {
    return std::nullopt;
  }
  const char separator = text[first];
  const std::size_t second = text.find(separator, first + 1);
  if (second == std::string_view::npos ||
      text.find_first_of("-/", second + 1) != std::string_view::npos) {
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

std::variant<Request, ArgumentFault> readArguments(
    std::span<const std::string_view> arguments) {
  Seen seen;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (optionsEnded || !isOption(argument)) {
      seen.values.push_back(argument);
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
    const OptionName* known = nullptr;
    for (const OptionName& candidate : optionNames) {
      if (candidate.name == name) {
        known = &candidate;
      }
    }
    if (known == nullptr) {
      return fault(unknownOption.str() + shownArgument(argument));
    }
    if (known->takes == Takes::Nothing && value) {
      return fault(std::string(name) + takesNoValue.str());
    }
    // A value in the next argument, unless that is an option: "--date
    // --json" asks for today.
    const bool nextIsValue =
        i + 1 < arguments.size() && !isOption(arguments[i + 1]);
    if (known->takes != Takes::Nothing && !value && nextIsValue) {
      value = arguments[++i];
    }
    if (known->takes == Takes::Value && !value) {
      return fault(std::string(name) + needsValue.str());
    }
    if (auto bad = takeOption(seen, name, known->option, value)) {
      return *bad;
    }
  }
  if (seen.forms == 0 && seen.values.empty() && !seen.calendarOption &&
      !seen.reformGiven && !seen.request.json && !seen.threeMonths &&
      !seen.request.oldCalendar && !seen.request.ical) {
    return seen.request;  // nothing but "--": the interactive program
  }
  return combined(seen);
}

}  // namespace diarkes
