// The program's spine: the states of the flow and the loop that moves
// between them for the whole run.
#pragma once

#include <string_view>

#include "console/terminal.hpp"
#include "console/tone.hpp"
#include "screens/fixed_screens.hpp"

namespace diarkes {

// The two lines fixed when the program was built.
StartTexts builtStartTexts();

// Sets up the tone player and the one Console over the terminal, clears the
// screen and runs the states from the start screen on; the run ends only by
// the interrupt key, inside the Console.
[[noreturn]] void runFlow(Terminal& terminal, ToneClock& clock,
                          const StartTexts& texts = builtStartTexts());

}  // namespace diarkes
