// The month and year entry on rows 21 and 22, and the checks of its replies.
#pragma once

#include <optional>
#include <string_view>

#include "console/console.hpp"
#include "screens/calendar_state.hpp"
#include "screens/flow_state.hpp"

namespace diarkes {

// A reply's value as it is stored, in single precision; nothing when its
// magnitude lies beyond single precision and so cannot be stored at all.
std::optional<float> storedInSingle(long double value);

// The message (code page 737) that rejects a month reply of this value, or
// an empty text when the stored value is a whole month [1, 12].
std::string_view monthReplyMessage(long double value);
// The same for a year reply: accepted when the stored value is a whole year
// [1, 2599].
std::string_view yearReplyMessage(long double value);

// Asks for the month, then the year; returns MonthView with both stored in
// the state, or DateEntry after a beep and the message of a rejected reply
// on a cleared screen.
FlowState askMonthAndYear(Console& console, CalendarState& state);

}  // namespace diarkes
