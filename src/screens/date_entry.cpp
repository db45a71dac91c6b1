#include "screens/date_entry.hpp"

#include <cfloat>
#include <cmath>
#include <string>

#include "calendar/calendar_rules.hpp"
#include "text/cp737.hpp"

namespace diarkes {

namespace {

constexpr auto monthPrompt = cp737("Δώσε το μήνα [ 1 , 12 ]   ");
constexpr auto yearPrompt = cp737("Δώσε το έτος [ 1 , 2599 ] ");
constexpr auto monthNotWhole =
    cp737("Ο μήνας πρέπει να είναι ακέραιος αριθμός");
constexpr auto monthOutOfRange =
    cp737("Ο μήνας πρέπει να είναι στο διάστημα [ 1 , 12 ]");
constexpr auto yearNotWhole = cp737("Το έτος πρέπει να είναι ακέραιος αριθμός");
constexpr auto yearOutOfRange =
    cp737("Το έτος πρέπει να είναι στο διάστημα [ 1 , 2599 ]");
constexpr auto entryBlankRow = cp737(
    "                                                                       ");
static_assert(monthPrompt.size() == 26, "the month is typed from column 27");
static_assert(yearPrompt.size() == 26, "the year is typed from column 27");
static_assert(monthNotWhole.size() == 40);
static_assert(monthOutOfRange.size() == 47);
static_assert(yearNotWhole.size() == 40);
static_assert(yearOutOfRange.size() == 49);
static_assert(entryBlankRow.size() == 71);

// The message for a reply of this value against the whole range [1, last],
// or an empty text when the stored value passes both tests, the whole-number
// test first.
std::string_view replyMessage(long double value, float last,
                              std::string_view notWhole,
                              std::string_view outOfRange) {
  const std::optional<float> stored = storedInSingle(value);
  if (!stored) {
    return outOfRange;
  }
  if (*stored != std::trunc(*stored)) {
    return notWhole;
  }
  if (*stored <= 0.0F || *stored > last) {
    return outOfRange;
  }
  return {};
}

// Answers a rejected reply: the beep starts first and sounds on while the
// screen is cleared and the message stands on row 1.
FlowState rejectReply(Console& console, std::string_view message) {
  beep(console);
  clearScreen(console);
  printText(console, message);
  newLine(console);
  return FlowState::DateEntry;
}

}  // namespace

// Converting a long double beyond the largest float to float is undefined
// behaviour, and parseNumber gives magnitudes just short of 1e324; such a
// value (a reply like 1e39) cannot be stored, so it is treated as a reply
// out of range. Every other value converts to its nearest float.
std::optional<float> storedInSingle(long double value) {
  if (std::fabs(value) > static_cast<long double>(FLT_MAX)) {
    return std::nullopt;
  }
  return static_cast<float>(value);
}

std::string_view monthReplyMessage(long double value) {
  return replyMessage(value, 12.0F, monthNotWhole, monthOutOfRange);
}

std::string_view yearReplyMessage(long double value) {
  return replyMessage(value, static_cast<float>(lastYear), yearNotWhole,
                      yearOutOfRange);
}

FlowState askMonthAndYear(Console& console, CalendarState& state) {
  locate(console, 21, 1);
  printText(console, entryBlankRow);
  newLine(console);
  printText(console, entryBlankRow);
  locate(console, 21, 1);
  printText(console, monthPrompt);
  const long double month = parseNumber(readLine(console, "", false));
  if (const auto message = monthReplyMessage(month); !message.empty()) {
    return rejectReply(console, message);
  }
  state.month = static_cast<int>(*storedInSingle(month));
  printText(console, yearPrompt);
  const long double year = parseNumber(readLine(console, "", false));
  if (const auto message = yearReplyMessage(year); !message.empty()) {
    return rejectReply(console, message);
  }
  state.year = static_cast<int>(*storedInSingle(year));
  return FlowState::MonthView;
}

}  // namespace diarkes
