// The lines of a --date answer that give the day in both calendars: its
// text without the feasts, name days, fast, tone and holiday that follow
// them, which the church year's own tests check.
#pragma once

#include <algorithm>
#include <string>

namespace diarkes {

inline std::string dateLinesOf(const std::string& answer) {
  std::size_t end = answer.size();
  for (const char* label : {"\nΕορτές: ", "\nΟνομαστήρια: ", "\nΝηστεία: "}) {
    const std::size_t at = answer.find(label);
    if (at != std::string::npos) {
      end = std::min(end, at + 1);
    }
  }
  return answer.substr(0, end);
}

}  // namespace diarkes
