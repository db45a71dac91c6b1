// The options of the command line as they were given, before they are read
// together into a request: the scan of the arguments.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/options/request.hpp"

namespace diarkes {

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
  Holidays,
  MonthsAfter,   // -A N
  MonthsBefore,  // -B N
  ThisYear,      // -y
  Monday,        // -M, --monday
  Sunday,        // -S, --sunday
  DayOfYear,     // -j
  WeekNumbers,   // -w
  Marked,        // -H DATE
};
inline constexpr std::size_t optionCount = 22;  // the Options above

// An option as it was given: its name as written and its value, if any.
struct Given {
  std::string_view name;
  std::optional<std::string_view> value;
};

// What the arguments said: each option given at most once, and the plain
// arguments in their order.
struct GivenOptions {
  std::array<std::optional<Given>, optionCount> options;
  std::vector<std::string_view> values;

  std::optional<Given>& operator[](Option option) {
    return options[static_cast<std::size_t>(option)];
  }
  const std::optional<Given>& operator[](Option option) const {
    return options[static_cast<std::size_t>(option)];
  }
  bool empty() const;
};

// --julian or --gregorian, whichever was given.
std::optional<Given> calendarOption(const GivenOptions& given);

// The arguments scanned with getopt_long: an unknown or abbreviated option,
// an option given twice, a value where none belongs or none where one must
// be, each a fault. An option whose value is optional takes the first plain
// argument after it.
std::variant<GivenOptions, ArgumentFault> scanArguments(
    std::span<const std::string_view> arguments);

}  // namespace diarkes
