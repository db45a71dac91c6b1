// The command line: with no argument the interactive program runs; with
// arguments the program answers at once and exits: --help, --version, a
// month printed as the month view draws it, a date converted between the
// calendars, the dates of Easter.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace diarkes {

// Exit status of an answer given, and of a bad argument or rejected value.
inline constexpr int exitAnswered = 0;
inline constexpr int exitBadArgument = 2;

// What the program prints for a command line: texts in code page 737, each
// line ended by "\n", for standard output and standard error.
struct CommandOutcome {
  int exitStatus = exitAnswered;
  std::string out;
  std::string err;
};

// The answer to the arguments after the program's name; nothing when there
// are none, which means the interactive program.
std::optional<CommandOutcome> runCommandLine(
    std::span<const std::string_view> arguments, std::string_view version);

// Rows 1 to 20 of the month view of month [1, 12], year [1, 2599], drawn by
// the interactive drawing code into an off-screen Console; code page 737,
// trailing blanks removed.
std::vector<std::string> printedMonthRows(int month, int year);

}  // namespace diarkes
