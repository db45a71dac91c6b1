#include "cli/options/today.hpp"

#include <time.h>

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "calendar/date_conversion.hpp"
#include "cli/options/written_values.hpp"

namespace diarkes {

namespace {

constexpr std::string_view badFixedStamp =
    "SOURCE_DATE_EPOCH: δεν είναι δευτερόλεπτα από 01-01-1970 έως "
    "31-12-3000 / not seconds since 1970-01-01 up to 3000-12-31: ";
static_assert(lastStamp == 32535215999, "the fault names the last stamp");

// Digits only: no sign, no blank, no fraction, nothing after them.
std::optional<std::int64_t> secondsIn(std::string_view text) {
  std::int64_t seconds = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), seconds);
  const bool digitsOnly = !text.empty() && text.front() != '-' &&
                          error == std::errc{} &&
                          end == text.data() + text.size();
  if (!digitsOnly || seconds > lastStamp) {
    return std::nullopt;
  }
  return seconds;
}

// Now, in seconds since 1970-01-01 00:00 UTC: the clock's, or the
// override's when it is set; nothing when the override is no such number.
std::optional<std::int64_t> clockNow() {
  if (const char* override = std::getenv(clockOverrideVariable)) {
    return secondsIn(override);
  }
  return static_cast<std::int64_t>(time(nullptr));
}

}  // namespace

std::optional<DayCount> localToday() {
  const std::optional<std::int64_t> seconds = clockNow();
  if (!seconds || *seconds < 0) {
    return std::nullopt;
  }
  const auto now = static_cast<time_t>(*seconds);
  tm local{};
  if (localtime_r(&now, &local) == nullptr) {
    return std::nullopt;
  }
  const CalendarDate date{local.tm_year + 1900, local.tm_mon + 1,
                          local.tm_mday};
  if (!isGregorianDate(date) || date > lastSupportedDate) {
    return std::nullopt;
  }
  return gregorianDayCount(date);
}

std::variant<std::int64_t, std::string> stampTime() {
  if (const char* fixed = std::getenv(fixedStampVariable)) {
    if (const auto seconds = secondsIn(fixed)) {
      return *seconds;
    }
    return std::string(badFixedStamp) + shownArgument(fixed);
  }
  return clockNow().value_or(static_cast<std::int64_t>(time(nullptr)));
}

}  // namespace diarkes
