// The table of the public holidays: data/holidays.txt, checked and turned
// into a constant array by the build (day_rules_generator). Which calendar
// a date is read on is the holidays module's rule, not the table's.
#pragma once

#include <span>
#include <string_view>

#include "church/rule_day.hpp"

namespace diarkes {

struct HolidayRow {
  RuleDay day;
  int since;              // the first year it was a holiday
  bool mayMove;           // the state may move it by a decision of a year
  std::string_view id;    // ASCII
  std::string_view name;  // UTF-8
};

}  // namespace diarkes

// Defines holidayRows.
#include "church/holiday_table_rows.hpp"

namespace diarkes {

// In the order of the data file, which is the order of the year.
inline constexpr std::span<const HolidayRow> holidayTable{holidayRows};

}  // namespace diarkes
