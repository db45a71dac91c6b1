#include "cli/options/arguments.hpp"

#include <array>
#include <string>
#include <utility>

#include "cli/options/given_options.hpp"
#include "cli/options/option_rules.hpp"
#include "cli/options/printed_options.hpp"
#include "cli/options/written_values.hpp"
#include "text/folded_text.hpp"

namespace diarkes {

namespace {

constexpr std::string_view standsAlone =
    " δεν παίρνει άλλα ορίσματα / takes no other argument";
constexpr std::string_view oneFormOnly =
    "μία μορφή τη φορά / one form at a time";
constexpr std::string_view oneCalendarOnly =
    "--julian ή --gregorian, όχι και τα δύο / not both";
constexpr std::string_view tooManyValues =
    "δώστε ΕΤΟΣ ή ΜΗΝΑ ΕΤΟΣ / give YEAR or MONTH YEAR: ";
constexpr std::string_view badYears =
    "τα έτη γράφονται ΑΠΟ-ΕΩΣ, από 1 έως 2599, το ΑΠΟ όχι μετά το ΕΩΣ / "
    "write the years as FROM-TO, from 1 to 2599, FROM not after TO: ";
static_assert(firstYear == 1 && lastYear == 2599,
              "the years' fault names the range");
constexpr std::string_view badReform =
    "η μεταρρύθμιση είναι 1582, greece ή church / the reform is 1582, "
    "greece or church: ";
constexpr std::string_view badDateForm =
    "η ημερομηνία γράφεται ΕΕΕΕ-ΜΜ-ΗΗ, ΗΗ-ΜΜ-ΕΕΕΕ, ΗΗ/ΜΜ/ΕΕΕΕ, ΗΗ.ΜΜ.ΕΕΕΕ ή "
    "ΗΗ ΜΗΝΑΣ ΕΕΕΕ (ή σήμερα, αύριο, χθες) / write the date as YYYY-MM-DD, "
    "DD-MM-YYYY, DD/MM/YYYY, DD.MM.YYYY or DD MONTH YYYY (or today, "
    "tomorrow, yesterday): ";
constexpr std::string_view shortYear =
    "το έτος γράφεται ολόκληρο, με τέσσερα ψηφία (1924, όχι 24) / write "
    "the year in full, with four digits (1924, not 24): ";

// The words for a day near today, in any case, and its distance from it.
struct NearDay {
  std::string_view word;
  int offset;
};
constexpr std::array<NearDay, 7> nearDays = {{
    {"today", 0},
    {"σήμερα", 0},
    {"tomorrow", 1},
    {"αύριο", 1},
    {"yesterday", -1},
    {"χθες", -1},
    {"χτες", -1},
}};

// Whether two words are the same but for case and accents.
bool sameWord(std::string_view typed, std::string_view word) {
  return foldedText(typed) == foldedText(word);
}

// Where the dash of FROM-TO is, and how many bytes it takes: "-", or the
// en or em dash that word processors and phones put in its place.
std::pair<std::size_t, std::size_t> rangeDash(std::string_view value) {
  for (const std::string_view dash : {"-", "\u2013", "\u2014"}) {
    if (const std::size_t at = value.find(dash); at != std::string_view::npos) {
      return {at, dash.size()};
    }
  }
  return {std::string_view::npos, 0};
}

ArgumentFault fault(std::string_view text, std::string_view argument = {}) {
  return {std::string(text) + std::string(argument)};
}

// The year or years of --easter, --feasts and --name: YEAR or FROM-TO, or
// nothing for this year.
std::optional<ArgumentFault> takeYears(Request& request,
                                       std::optional<std::string_view> value) {
  if (!value) {
    request.thisYear = true;
    return std::nullopt;
  }
  const auto [dash, dashLength] = rangeDash(*value);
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
      wholeNumber(value->substr(dash + dashLength), firstYear, lastYear);
  if (!from || !to || *from > *to) {
    return fault(badYears, shownArgument(*value));
  }
  request.year = *from;
  request.toYear = *to;
  request.yearRange = true;
  return std::nullopt;
}

// The year of --holidays: YEAR, or nothing for this year.
std::optional<ArgumentFault> takeOneYear(
    Request& request, std::optional<std::string_view> value) {
  if (!value) {
    request.thisYear = true;
    return std::nullopt;
  }
  auto year = yearValue(*value);
  if (auto* bad = std::get_if<ArgumentFault>(&year)) {
    return *bad;
  }
  request.year = request.toYear = std::get<int>(year);
  return std::nullopt;
}

// The date of --date: written, or today, tomorrow or yesterday.
std::optional<ArgumentFault> takeDate(Request& request,
                                      std::optional<std::string_view> value) {
  for (const NearDay& near : nearDays) {
    if (!value || sameWord(*value, near.word)) {
      request.dateText = "today";
      request.dayOffset = value ? near.offset : 0;
      return std::nullopt;
    }
  }
  request.dateText = shownArgument(*value);
  request.date = writtenDate(*value);
  if (!request.date) {
    return fault(hasShortYear(*value) ? shortYear : badDateForm,
                 request.dateText);
  }
  return std::nullopt;
}

// "--date DAY MONTH YEAR" in three arguments: the date written with its
// month's name, as one argument; nothing when the three are no such date.
std::optional<std::string> dateInThree(const GivenOptions& given) {
  const auto& date = given[Option::Date];
  if (!date || !date->value || given.values.size() != 2) {
    return std::nullopt;
  }
  std::string joined = std::string(*date->value) + " " +
                       std::string(given.values[0]) + " " +
                       std::string(given.values[1]);
  if (!writtenDate(joined)) {
    return std::nullopt;
  }
  return joined;
}

// The plain arguments: YEAR or MONTH YEAR.
std::optional<ArgumentFault> takeValues(
    Request& request, std::span<const std::string_view> values) {
  if (values.size() > 2) {
    return fault(tooManyValues, shownArgument(values[2]));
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

// --help and --version: alone, or a fault.
std::optional<std::variant<Request, ArgumentFault>> standingAlone(
    const GivenOptions& given) {
  const auto& help = given[Option::Help];
  const auto& version = given[Option::Version];
  if (!help && !version) {
    return std::nullopt;
  }
  const Given& alone = help ? *help : *version;
  for (const auto& other : given.options) {
    if (other && other->name != alone.name) {
      return fault(alone.name, standsAlone);
    }
  }
  if (!given.values.empty()) {
    return fault(alone.name, standsAlone);
  }
  Request request;
  request.form = help ? Form::Help : Form::Version;
  return request;
}

// The one form of the options and values: --date, --easter, --feasts,
// --name, --holidays or the printed YEAR or MONTH YEAR. "--feasts MONTH YEAR"
// and
// "--name NAME YEAR|FROM-TO" take the plain argument as the form's year.
std::optional<ArgumentFault> takeForm(GivenOptions& given, Request& request) {
  const auto& date = given[Option::Date];
  const auto& easter = given[Option::Easter];
  const auto& feasts = given[Option::Feasts];
  const auto& name = given[Option::Name];
  const auto& holidays = given[Option::Holidays];
  const int options = (date ? 1 : 0) + (easter ? 1 : 0) + (feasts ? 1 : 0) +
                      (name ? 1 : 0) + (holidays ? 1 : 0);
  std::optional<std::string_view> formYear;
  if (options == 1 && ((feasts && feasts->value) || name) &&
      given.values.size() == 1) {
    formYear = given.values[0];
    given.values.clear();
  }
  const std::optional<std::string> threeWords =
      options == 1 ? dateInThree(given) : std::nullopt;
  if (threeWords) {
    given.values.clear();
  }
  if (options + (given.values.empty() ? 0 : 1) > 1) {
    return fault(oneFormOnly);
  }
  if (date) {
    request.form = Form::Date;
    return takeDate(request,
                    threeWords ? std::string_view(*threeWords) : date->value);
  }
  if (name) {
    request.form = Form::Name;
    request.name = std::string(*name->value);
    return takeYears(request, formYear);
  }
  if (feasts && formYear) {
    auto year = yearValue(*formYear);
    if (auto* bad = std::get_if<ArgumentFault>(&year)) {
      return *bad;
    }
    request.form = Form::Feasts;
    request.year = request.toYear = std::get<int>(year);
    request.feastsMonth = writtenMonth(*feasts->value);
    return request.feastsMonth ? std::nullopt
                               : std::optional(badMonthFault(*feasts->value));
  }
  if (holidays) {
    request.form = Form::Holidays;
    return takeOneYear(request, holidays->value);
  }
  if (feasts && feasts->value && namedMonth(*feasts->value)) {
    // A month's name alone: that month of this year.
    request.form = Form::Feasts;
    request.thisYear = true;
    request.feastsMonth = namedMonth(*feasts->value);
    return std::nullopt;
  }
  if (easter || feasts) {
    request.form = easter ? Form::Easter : Form::Feasts;
    return takeYears(request, (easter ? easter : feasts)->value);
  }
  return given.values.empty() ? std::nullopt
                              : takeValues(request, given.values);
}

// The calendar and the reform of the request; on a printed calendar
// --reform asks for the calendar as lived.
std::optional<ArgumentFault> takeCalendar(const GivenOptions& given,
                                          Request& request) {
  if (const auto& reform = given[Option::Reform]) {
    const std::string_view value = *reform->value;
    if (value == "1582" || sameWord(value, "greece") ||
        sameWord(value, "church")) {
      request.reform = value == "1582"             ? Reform::Rome1582
                       : sameWord(value, "greece") ? Reform::Greece
                                                   : Reform::Church;
    } else {
      return fault(badReform, shownArgument(value));
    }
  }
  if (given[Option::Julian] && given[Option::Gregorian]) {
    return fault(oneCalendarOnly);
  }
  if (given[Option::Julian] || given[Option::Gregorian]) {
    request.calendar =
        given[Option::Julian] ? DateCalendar::Julian : DateCalendar::Gregorian;
  }
  request.lived = given[Option::Reform].has_value() &&
                  (request.form == Form::Month || request.form == Form::Year);
  return std::nullopt;
}

std::variant<Request, ArgumentFault> requestOf(GivenOptions& given) {
  if (auto alone = standingAlone(given)) {
    return *alone;
  }
  Request request;
  if (auto bad = takeForm(given, request)) {
    return *bad;
  }
  if (auto bad = takeCalendar(given, request)) {
    return *bad;
  }
  if (auto bad = takePrintedOptions(given, request)) {
    return *bad;
  }
  if (auto bad = checkOptionRules(given, request)) {
    return *bad;
  }
  request.json = given[Option::Json].has_value();
  request.oldCalendar = given[Option::OldCalendar].has_value();
  request.ics = given[Option::Ics].has_value();
  return request;
}

}  // namespace

std::variant<Request, ArgumentFault> readArguments(
    std::span<const std::string_view> arguments) {
  auto scanned = scanArguments(arguments);
  if (auto* bad = std::get_if<ArgumentFault>(&scanned)) {
    return *bad;
  }
  GivenOptions& given = std::get<GivenOptions>(scanned);
  if (given.empty()) {
    return Request{};  // nothing but "--": the interactive program
  }
  return requestOf(given);
}

}  // namespace diarkes
