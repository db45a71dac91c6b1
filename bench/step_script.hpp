// The keys every measurement types, one string per screen after the first:
// Enter on the start screen, month 1 and year 1900 at the prompts, then "+"
// for each step. Screen k of a run is the one shown after keys k - 1.
#pragma once

#include <string>
#include <vector>

namespace diarkes::bench {

// Screens before the first month view: start, month prompt, year prompt.
inline constexpr int leadInScreens = 3;
inline constexpr int firstMonthViewScreen = leadInScreens;

inline std::vector<std::string> stepScript(int steps) {
  std::vector<std::string> keys = {"\r", "1\r", "1900\r"};
  keys.insert(keys.end(), static_cast<std::size_t>(steps), "+");
  return keys;
}

}  // namespace diarkes::bench
