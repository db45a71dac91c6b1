// The fasting rules: data/fasting_rules.txt, checked and turned into a
// constant array by the build (day_rules_generator). The rules are read in
// order; a rule that holds on a day either sets the day's fast or relaxes
// it to at most its kind.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "church/fasting_kind.hpp"
#include "church/rule_day.hpp"

namespace diarkes {

// The days from first to last, both included; one day when they are the
// same. Two fixed days of which the first comes later in the year run over
// the new year (25 December to 4 January).
struct RuleSpan {
  RuleDay first;
  RuleDay last;
};

enum class RuleAction : std::uint8_t {
  set,    // the day's fast becomes the rule's kind
  relax,  // the day's fast becomes no stricter than the rule's kind
};

struct FastingRule {
  RuleAction action;
  Fasting kind;
  int weekdays;   // bit (weekday - 1) for each weekday it holds on, Sunday 0
  int spanCount;  // [0, 2]: every day when 0, else on the days of all spans
  std::array<RuleSpan, 2> spans;
};

}  // namespace diarkes

// Defines fastingRuleRows.
#include "church/fasting_table_rows.hpp"

namespace diarkes {

inline constexpr std::span<const FastingRule> fastingRules{fastingRuleRows};

}  // namespace diarkes
