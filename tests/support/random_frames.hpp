// One generator of random screens for the renderer's tests and its fuzzer:
// each frame is the one before changed by the kinds of change the program
// makes, the numbers taken from a seeded engine or from a fuzzer's input.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

#include "console/screen_model.hpp"

namespace diarkes::testing {

// A source of numbers: each call gives one in [0, n).
using Numbers = std::function<int(int n)>;

// Numbers from std::mt19937 of the seed, whose sequence the C++ library fixes,
// taken from its raw output (a library's distributions may differ).
class SeededNumbers {
 public:
  explicit SeededNumbers(std::uint32_t seed) : engine_(seed) {}
  int operator()(int n) {
    return static_cast<int>(engine_() % static_cast<std::uint32_t>(n));
  }

 private:
  std::mt19937 engine_;
};

// Changes the screen by one to four of the program's kinds of change (a
// text of printable codes, Greek ones included; a run of one character; a
// blanked row end; a scroll of rows 1 to 24; any code, control codes
// included, in one cell; now and then a cleared screen), then places the
// cursor and its mark anew.
void changeScreen(ScreenModel& screen, const Numbers& below);

}  // namespace diarkes::testing
