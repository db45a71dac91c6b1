// The command line: with no argument the interactive program runs, or,
// when standard output is not a terminal, this month is printed; with
// arguments the program answers at once and exits: --help, --version, a
// month or a whole year printed as the month view draws them, a date in both
// calendars, the dates of Easter and of the movable feasts, as text or JSON;
// the church year also as iCalendar.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calendar/day_count.hpp"
#include "cli/formats/piece_writer.hpp"
#include "cli/formats/printed_calendar.hpp"

namespace diarkes {

// Exit status of an answer given, and of a bad argument or rejected value.
inline constexpr int exitAnswered = 0;
inline constexpr int exitBadArgument = 2;
// Exit status of --name for a name that no one bears.
inline constexpr int exitNoSuchName = 1;
// Exit status of an iCalendar answer when libical cannot be loaded, or when
// SOURCE_DATE_EPOCH is no time to stamp it with.
inline constexpr int exitNoLibrary = 1;
inline constexpr int exitBadStamp = 1;

// Takes the next piece of standard output; false when it could not be
// written.
using OutputPiece = PieceWriter;

// How an answer written a piece at a time ended: its exit status and what
// it has to say on standard error, known only once it is written.
struct StreamedEnd {
  int exitStatus = 0;
  std::string err;
};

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
  // An answer too large to hold, made and written a piece at a time in
  // place of `out`, `err` and `exitStatus`: the answers over a range of
  // years and the iCalendar answers. Its pieces are UTF-8 text, narrowed
  // as `out` is, or with streamedBytes, bytes to write as they are (the
  // iCalendar answers: UTF-8 whatever the locale says, CR LF line ends).
  std::function<StreamedEnd(const OutputPiece& write)> streamed = nullptr;
  bool streamedBytes = false;
};

// What an answer may depend on besides the arguments.
struct CommandContext {
  std::string_view version;
  std::optional<DayCount> today;  // the local date; nothing when unknown
  bool outputIsTerminal = true;   // standard output is a terminal
  // When set, reads the local date in place of `today`, and only for the
  // answers that show it: the others spare the clock and the time zone.
  std::optional<DayCount> (*readToday)() = nullptr;
  // When set, reads the time an iCalendar answer is stamped with (seconds
  // since 1970-01-01 00:00 UTC), or why it cannot; otherwise the stamp is
  // 1970-01-01 00:00 UTC.
  std::variant<std::int64_t, std::string> (*readStamp)() = nullptr;
};

// The context of a run of the program: its version, whether standard
// output is a terminal, and the clock and SOURCE_DATE_EPOCH, read only for
// the answers that need them.
CommandContext programContext(std::string_view version, bool outputIsTerminal);

// The answer to the arguments after the program's name; nothing when there
// are none (or only "--") and standard output is a terminal, which means the
// interactive program.
std::optional<CommandOutcome> runCommandLine(
    std::span<const std::string_view> arguments, const CommandContext& context);

}  // namespace diarkes
