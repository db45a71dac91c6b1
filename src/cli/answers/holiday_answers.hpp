// The answer to --holidays: the public holidays of Greece in a civil year,
// as the church module gives them.
#pragma once

#include <vector>

#include "church/holidays.hpp"

namespace diarkes {

struct HolidayYear {
  int year = 1;
  // In the order of the year; none before 1830.
  std::vector<DatedHoliday> holidays;
};
HolidayYear holidayYearOf(int year);

}  // namespace diarkes
