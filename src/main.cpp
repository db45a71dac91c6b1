// diarkes: a perpetual Julian and Gregorian calendar for the terminal.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.hpp"
#include "console/terminal/text_encoding.hpp"
#include "console/terminal/tty_terminal.hpp"
#include "console/tone.hpp"
#include "screens/flow.hpp"

namespace {

// Status when the printed answer could not be written out whole.
constexpr int exitWriteFailed = 1;

// Writes code page 737 text in the locale's encoding; "\n" ends a line and
// every other control code is shown as "?" by the encoding.
void writeText(std::FILE* stream, std::string_view cp737Text,
               const diarkes::TextEncoding& encoding) {
  std::string bytes;
  for (const char c : cp737Text) {
    if (c == '\n') {
      bytes += '\n';
    } else {
      bytes += encoding.cellBytes(static_cast<unsigned char>(c));
    }
  }
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  // Arguments are answered before any terminal is opened, so that they work
  // in pipes and scripts.
  if (const auto outcome =
          diarkes::runCommandLine(arguments, DIARKES_VERSION)) {
    const auto encoding = diarkes::localeEncoding();
    writeText(stdout, outcome->out, encoding);
    writeText(stderr, outcome->err, encoding);
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
      std::fputs("diarkes: stdout: write error\n", stderr);
      return exitWriteFailed;
    }
    return outcome->exitStatus;
  }
  std::string error;
  auto terminal = diarkes::openTerminal(error);
  if (!terminal) {
    std::fprintf(stderr, "diarkes: %s\n", error.c_str());
    return diarkes::exitNoTerminal;
  }
  diarkes::SteadyToneClock clock;
  diarkes::runFlow(*terminal, clock);
}
