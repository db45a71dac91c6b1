// diarkes: a perpetual Julian and Gregorian calendar for the terminal.
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.hpp"
#include "cli/today.hpp"
#include "console/tone.hpp"
#include "screens/fixed_screens.hpp"
#include "screens/flow.hpp"
#include "terminal/reverse_video.hpp"
#include "terminal/tty_terminal.hpp"
#include "text/cp737.hpp"
#include "text/text_encoding.hpp"

namespace {

// Status when the printed answer could not be written out whole.
constexpr int exitWriteFailed = 1;

// Writes UTF-8 text in the locale's encoding; "\n" ends a line, every other
// control character is shown as "?", and a letter the encoding lacks as
// the closest one it has.
void writeText(std::FILE* stream, std::string_view utf8Text,
               const diarkes::TextEncoding& encoding) {
  const std::string bytes = encoding.textBytes(utf8Text);
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
}

// Writes the answer, its marked stretches in reverse video when standard
// output is a terminal that has it; plain text otherwise.
void writeAnswer(const diarkes::CommandOutcome& outcome,
                 const diarkes::TextEncoding& encoding) {
  const auto video = outcome.marks.empty()
                         ? std::nullopt
                         : diarkes::reverseVideoFor(fileno(stdout));
  if (outcome.bytesAsTheyAre) {
    std::fwrite(outcome.out.data(), 1, outcome.out.size(), stdout);
    return;
  }
  if (!video) {
    writeText(stdout, outcome.out, encoding);
    return;
  }
  const std::string_view out = outcome.out;
  std::size_t at = 0;
  for (const diarkes::Mark& mark : outcome.marks) {
    writeText(stdout, out.substr(at, mark.offset - at), encoding);
    std::fputs(video->on.c_str(), stdout);
    writeText(stdout, out.substr(mark.offset, mark.length), encoding);
    std::fputs(video->off.c_str(), stdout);
    at = mark.offset + mark.length;
  }
  writeText(stdout, out.substr(at), encoding);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  // Arguments are answered before any terminal is opened, so that they work
  // in pipes and scripts; without arguments and with standard output not a
  // terminal, this month is printed.
  // The clock is read only for an answer that shows today: the interactive
  // program needs no date.
  const bool outputIsTerminal = isatty(STDOUT_FILENO) == 1;
  const diarkes::CommandContext context{DIARKES_VERSION, std::nullopt,
                                        outputIsTerminal, diarkes::localToday};
  if (const auto outcome = diarkes::runCommandLine(arguments, context)) {
    const auto encoding = diarkes::localeEncoding();
    writeAnswer(*outcome, encoding);
    writeText(stderr, outcome->err, encoding);
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
      std::fputs("diarkes: stdout: write error\n", stderr);
      return exitWriteFailed;
    }
    return outcome->exitStatus;
  }
  std::string error;
  auto terminal = diarkes::openTerminal(diarkes::smallWindowNotice, error);
  if (!terminal) {
    // The message is in code page 737, Greek and English: written in the
    // locale's encoding like every other text.
    writeText(stderr, diarkes::utf8FromCp737("diarkes: " + error + "\n"),
              diarkes::localeEncoding());
    return diarkes::exitNoTerminal;
  }
  diarkes::SteadyToneClock clock;
  diarkes::runFlow(*terminal, clock);
}
