#include "cli/options/given_options.hpp"

#include <getopt.h>

#include <algorithm>
#include <string>

#include "cli/options/written_values.hpp"

namespace diarkes {

namespace {

constexpr std::string_view unknownOption = "άγνωστη επιλογή / unknown option: ";
constexpr std::string_view repeatedOption =
    "η επιλογή δόθηκε δύο φορές / option given twice: ";
constexpr std::string_view takesNoValue = " δεν παίρνει τιμή / takes no value";
constexpr std::string_view reformMissing =
    " θέλει τιμή: 1582, greece ή church / needs a value: 1582, greece or "
    "church";
constexpr std::string_view nameMissing =
    " θέλει τιμή: ένα όνομα / needs a value: a name";
constexpr std::string_view countMissing =
    " θέλει τιμή: ένα πλήθος μηνών / needs a value: a number of months";
constexpr std::string_view dateMissing =
    " θέλει τιμή: μια ημερομηνία / needs a value: a date";

enum class Takes {
  Nothing,
  Value,          // after "=" or in the next argument
  OptionalValue,  // the same, or the first plain argument after the option
};

struct OptionEntry {
  std::string_view name;  // as written: "--date", "-3"
  Option option;
  Takes takes;
  std::string_view missing;  // the fault of a Takes::Value option alone
};

constexpr std::array<OptionEntry, 27> optionTable = {{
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
    {"--holidays", Option::Holidays, Takes::OptionalValue, {}},
    // The name of earlier versions, kept for the scripts that use it.
    {"--ical", Option::Ics, Takes::Nothing, {}},
    {"-A", Option::MonthsAfter, Takes::Value, countMissing},
    {"-B", Option::MonthsBefore, Takes::Value, countMissing},
    {"-y", Option::ThisYear, Takes::Nothing, {}},
    {"-M", Option::Monday, Takes::Nothing, {}},
    {"--monday", Option::Monday, Takes::Nothing, {}},
    {"-S", Option::Sunday, Takes::Nothing, {}},
    {"--sunday", Option::Sunday, Takes::Nothing, {}},
    {"-j", Option::DayOfYear, Takes::Nothing, {}},
    {"-w", Option::WeekNumbers, Takes::Nothing, {}},
    {"-H", Option::Marked, Takes::Value, dateMissing},
}};

// The short options as getopt_long is told of them: none with ":", so that
// the value of -A, -B and -H is this reader's to take.
constexpr const char* shortOptions = "-hV3ABySMjwH";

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

ArgumentFault fault(std::string_view text, std::string_view argument) {
  return {std::string(text) + std::string(argument)};
}

// The edit distance of two short ASCII words (insertions, deletions and
// substitutions), for the suggestion of an option.
std::size_t editDistance(std::string_view from, std::string_view to) {
  std::vector<std::size_t> row(to.size() + 1);
  for (std::size_t j = 0; j < row.size(); ++j) {
    row[j] = j;
  }
  for (std::size_t i = 1; i <= from.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= to.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({above + 1, row[j - 1] + 1,
                         diagonal + (from[i - 1] == to[j - 1] ? 0U : 1U)});
      diagonal = above;
    }
  }
  return row[to.size()];
}

// The option nearest to an unknown one, when it is near enough to be
// what was meant: at most two edits, and fewer than half its letters.
std::optional<std::string_view> nearestOption(std::string_view name) {
  std::optional<std::string_view> nearest;
  std::size_t best = 3;
  for (const OptionEntry& entry : optionTable) {
    const std::size_t distance = editDistance(name, entry.name);
    if (distance < best && 2 * distance < entry.name.size()) {
      best = distance;
      nearest = entry.name;
    }
  }
  return nearest;
}

// The fault of an unknown option, with the nearest option when there is
// one: "--eater" is answered "did you mean --easter?".
ArgumentFault unknownFault(std::string_view argument) {
  const std::size_t equals =
      argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
  const auto nearest = nearestOption(argument.substr(0, equals));
  if (!nearest) {
    return fault(unknownOption, shownArgument(argument));
  }
  const std::string name(*nearest);
  return {"άγνωστη επιλογή (μήπως " + name +
          ";) / unknown option (did you mean " + name +
          "?): " + shownArgument(argument)};
}

// getopt_long's code of a long option: past every short option's.
constexpr int firstLongCode = 256;

// The arguments as getopt_long takes them, and its table of long options:
// every option may carry "=VALUE", so that a value where none belongs is
// this reader's fault to name, and a value is never taken from an option.
struct GetoptArguments {
  std::vector<std::string> texts;
  std::vector<char*> argv;
  std::vector<option> longOptions;

  explicit GetoptArguments(std::span<const std::string_view> arguments) {
    texts.emplace_back("diarkes");
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    for (std::string& text : texts) {
      argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    for (const OptionEntry& entry : optionTable) {
      if (entry.name.starts_with("--")) {
        longOptions.push_back(
            {entry.name.substr(2).data(), optional_argument, nullptr,
             firstLongCode + static_cast<int>(&entry - optionTable.data())});
      }
    }
    longOptions.push_back({nullptr, 0, nullptr, 0});
  }
  int count() const { return static_cast<int>(argv.size()) - 1; }
};

// The entry of the option an argument names in full, or its fault; the
// same check for a repeated option. getopt_long alone would take an
// abbreviation and a cluster of short options.
std::variant<const OptionEntry*, ArgumentFault> entryOf(
    std::string_view argument, const GivenOptions& given) {
  const std::size_t equals =
      argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
  const std::string_view name = argument.substr(0, equals);
  const OptionEntry* entry = optionNamed(name);
  if (entry == nullptr) {
    return unknownFault(argument);
  }
  if (given[entry->option]) {
    return fault(repeatedOption, name);
  }
  if (entry->takes == Takes::Nothing && equals != std::string_view::npos) {
    return ArgumentFault{std::string(name) + std::string(takesNoValue)};
  }
  return entry;
}

// The reading of the arguments as getopt_long hands them over; the texts
// kept are the caller's arguments, not getopt_long's copies.
struct Scan {
  std::span<const std::string_view> arguments;
  GetoptArguments getopt;
  GivenOptions given;
  // An option whose value may still come as the next plain argument.
  const OptionEntry* awaiting = nullptr;

  void takePlain(std::string_view value) {
    if (awaiting != nullptr) {
      given[awaiting->option]->value = value;
      awaiting = nullptr;
    } else {
      given.values.push_back(value);
    }
  }

  // The argument getopt_long's argv[at] is a copy of.
  std::string_view argument(int at) const {
    return arguments[static_cast<std::size_t>(at - 1)];
  }

  // The option of argv[at], its value after "=" (attached) if any.
  std::optional<ArgumentFault> takeOption(const OptionEntry& entry, int at,
                                          const char* attached) {
    std::optional<std::string_view> value;
    if (attached != nullptr) {
      value = argument(at).substr(
          static_cast<std::size_t>(attached - getopt.argv[at]));
    } else if (entry.takes != Takes::Nothing && optind < getopt.count() &&
               isValueAfterOption(argument(optind))) {
      value = argument(optind++);
    }
    if (entry.takes == Takes::Value && !value) {
      return ArgumentFault{std::string(entry.name) +
                           std::string(entry.missing)};
    }
    given[entry.option] = Given{entry.name, value};
    if (entry.takes == Takes::OptionalValue && !value) {
      awaiting = &entry;
    }
    return std::nullopt;
  }
};

}  // namespace

std::optional<Given> calendarOption(const GivenOptions& given) {
  return given[Option::Julian] ? given[Option::Julian]
                               : given[Option::Gregorian];
}

bool GivenOptions::empty() const {
  return values.empty() &&
         std::none_of(options.begin(), options.end(),
                      [](const auto& given) { return given.has_value(); });
}

std::variant<GivenOptions, ArgumentFault> scanArguments(
    std::span<const std::string_view> arguments) {
  Scan scan{arguments, GetoptArguments(arguments), {}, nullptr};
  // In order ("-"), silent (opterr), from the start (optind 0 starts over).
  opterr = 0;
  optind = 0;
  for (;;) {
    const int at = std::max(optind, 1);
    if (at < scan.getopt.count() && isOption(scan.argument(at)) &&
        scan.argument(at) != "--") {
      auto entry = entryOf(scan.argument(at), scan.given);
      if (auto* bad = std::get_if<ArgumentFault>(&entry)) {
        return *bad;
      }
    }
    int index = -1;
    const int code =
        getopt_long(scan.getopt.count(), scan.getopt.argv.data(), shortOptions,
                    scan.getopt.longOptions.data(), &index);
    if (code == -1) {
      break;
    }
    if (code == 1) {
      scan.takePlain(scan.argument(at));
      continue;
    }
    const char shortName[] = {'-', static_cast<char>(code), '\0'};
    const OptionEntry* entry =
        code >= firstLongCode
            ? &optionTable[static_cast<std::size_t>(code - firstLongCode)]
        : code > 0 && code < firstLongCode && code != '?'
            ? optionNamed(shortName)
            : nullptr;
    if (entry == nullptr) {
      return unknownFault(scan.argument(at));
    }
    if (auto bad = scan.takeOption(*entry, at, index >= 0 ? optarg : nullptr)) {
      return *bad;
    }
  }
  // After "--" every argument is a plain one.
  for (int i = std::max(optind, 1); i < scan.getopt.count(); ++i) {
    scan.takePlain(scan.argument(i));
  }
  return std::move(scan.given);
}

}  // namespace diarkes
