// diarkes: a perpetual Julian and Gregorian calendar for the terminal.
#include <cstdio>
#include <string>

#include "console/tone.hpp"
#include "console/tty_terminal.hpp"
#include "screens/flow.hpp"

int main() {
  std::string error;
  auto terminal = diarkes::openTerminal(error);
  if (!terminal) {
    std::fprintf(stderr, "diarkes: %s\n", error.c_str());
    return diarkes::exitNoTerminal;
  }
  diarkes::SteadyToneClock clock;
  diarkes::runFlow(*terminal, clock);
}
