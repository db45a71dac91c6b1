// The command line: with no argument the interactive program runs, or,
// when standard output is not a terminal, this month is printed; with
// arguments the program answers at once and exits: --help, --version, a
// month or a whole year printed as the month view draws them, a date in both
// calendars, the dates of Easter and of the movable feasts, as text or JSON.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/day_count.hpp"
#include "cli/printed_calendar.hpp"

namespace diarkes {

// Exit status of an answer given, and of a bad argument or rejected value.
inline constexpr int exitAnswered = 0;
inline constexpr int exitBadArgument = 2;
// Exit status of --name for a name that no one bears.
inline constexpr int exitNoSuchName = 1;

// What the program prints for a command line: texts in UTF-8, each line
// ended by "\n", for standard output and standard error; the marks are
// stretches of the standard output (offsets and lengths in its bytes) to
// show in reverse video on a terminal. The texts are narrowed to the
// output's encoding only as they are written.
struct CommandOutcome {
  int exitStatus = exitAnswered;
  std::string out;
  std::string err;
  std::vector<Mark> marks;
};

// What an answer may depend on besides the arguments.
struct CommandContext {
  std::string_view version;
  std::optional<DayCount> today;  // the local date; nothing when unknown
  bool outputIsTerminal = true;   // standard output is a terminal
  // When set, reads the local date in place of `today`, and only for the
  // answers that show it: the others spare the clock and the time zone.
  std::optional<DayCount> (*readToday)() = nullptr;
};

// The answer to the arguments after the program's name; nothing when there
// are none (or only "--") and standard output is a terminal, which means the
// interactive program.
std::optional<CommandOutcome> runCommandLine(
    std::span<const std::string_view> arguments, const CommandContext& context);

}  // namespace diarkes
