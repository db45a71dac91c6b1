// A day as the build's tables of the church module write it (the fasting
// rules, the public holidays): a month and day, or a day counted from
// Easter. Which calendar a month and day is read on is each module's rule.
#pragma once

namespace diarkes {

// A day of a table of days: a month and day, or a day counted from Easter.
struct RuleDay {
  bool fromEaster;
  int month;   // [1, 12] of a fixed day; 0 when fromEaster
  int day;     // [1, 31] of a fixed day; 0 when fromEaster
  int offset;  // days after Easter [-70, 63] when fromEaster, else 0
};

}  // namespace diarkes
