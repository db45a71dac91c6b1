// The golden screens of tests/screens/golden/: what the user must see,
// written out once as text and read by the screen tests (against the
// screen model) and the end-to-end tests (against the terminal emulator).
#pragma once

#include <string_view>

#include "screen_oracle.hpp"

namespace diarkes::testing {

// 25 rows of 80 cells in UTF-8, and the cursor.
using GoldenScreen = ExpectedScreen;

// tests/screens/golden/<name>.txt: a first line "cursor R,C visible|hidden"
// (a " wrap" after it is the model's own state, not read here), then 25 rows
// "NN|<80 cells>|". Throws when the file is missing or malformed.
GoldenScreen readGoldenScreen(std::string_view name);

}  // namespace diarkes::testing
