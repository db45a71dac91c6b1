#include "cli/today.hpp"

#include <time.h>

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "calendar/date_conversion.hpp"
#include "cli/arguments.hpp"
#include "text/cp737.hpp"
#include "text/shown_text.hpp"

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

namespace {

constexpr auto badFixedStamp = cp737(
    "SOURCE_DATE_EPOCH: δεν είναι δευτερόλεπτα από 01-01-1970 έως "
    "31-12-3000 / not seconds since 1970-01-01 up to 3000-12-31: ");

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

}  // namespace

std::variant<std::int64_t, std::string> stampTime() {
  if (const char* fixed = std::getenv(fixedStampVariable)) {
    if (const auto seconds = secondsIn(fixed)) {
      return *seconds;
    }
    return badFixedStamp.str() + shownText(fixed);
  }
  if (const char* override = std::getenv(clockOverrideVariable)) {
    if (const auto seconds = secondsIn(override)) {
      return *seconds;
    }
  }
  return static_cast<std::int64_t>(time(nullptr));
}

}  // namespace diarkes
