#include "cli/today.hpp"

#include <time.h>

#include <cstdlib>

#include "calendar/date_conversion.hpp"
#include "cli/arguments.hpp"

namespace diarkes {

std::optional<DayCount> localToday() {
  time_t now = time(nullptr);
  if (const char* override = std::getenv(clockOverrideVariable)) {
    const std::optional<int> seconds = wholeNumber(override, 0, 2147483647);
    if (!seconds) {
      return std::nullopt;
    }
    now = *seconds;
  }
  tm local{};
  if (now == static_cast<time_t>(-1) || localtime_r(&now, &local) == nullptr) {
    return std::nullopt;
  }
  const CalendarDate date{local.tm_year + 1900, local.tm_mon + 1,
                          local.tm_mday};
  if (!isGregorianDate(date) || date > lastSupportedDate) {
    return std::nullopt;
  }
  return gregorianDayCount(date);
}

}  // namespace diarkes
