// The one record of program state: the month shown.
#pragma once

namespace diarkes {

struct CalendarState {
  int month = 1;  // [1, 12] whenever a month is shown
  int year = 1;   // [1, 2599] whenever a month is shown
};

}  // namespace diarkes
