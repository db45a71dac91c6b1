#include "church/fasting.hpp"

#include <array>
#include <cstddef>
#include <cstdint>

#include "calendar/movable_feasts.hpp"
#include "church/fasting_table.hpp"

namespace diarkes {

namespace {

// The two ways the rules count a day: by its date in the year, as
// month * 32 + day so that one number orders month and day, and by its
// distance from that year's Easter.
enum Axis : std::uint8_t { ofDate, fromEaster };

// One end of a span as a number on its axis.
struct SpanEnd {
  Axis axis;
  int at;
};

constexpr SpanEnd endOf(const RuleDay& day) {
  return day.fromEaster ? SpanEnd{fromEaster, day.offset}
                        : SpanEnd{ofDate, day.month * 32 + day.day};
}

struct DaySpan {
  SpanEnd first;
  SpanEnd last;
  // Two dates of which the first comes later in the year: the days from
  // the first to the year's end and from its start to the last.
  bool overNewYear;
};

// A rule as a day is compared with it.
struct DayRule {
  RuleAction action;
  Fasting kind;
  int weekdays;
  int spanCount;
  std::array<DaySpan, 2> spans;
};

// The rules with the ends of their spans worked out when the program is
// built: a day's place on each axis is then compared with each end at once.
constexpr auto dayRules = [] {
  std::array<DayRule, fastingRules.size()> rules{};
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const FastingRule& rule = fastingRules[i];
    rules[i] = {rule.action, rule.kind, rule.weekdays, rule.spanCount, {}};
    for (std::size_t s = 0; s < rule.spans.size(); ++s) {
      const SpanEnd first = endOf(rule.spans[s].first);
      const SpanEnd last = endOf(rule.spans[s].last);
      rules[i].spans[s] = {
          first, last,
          first.axis == ofDate && last.axis == ofDate && first.at > last.at};
    }
  }
  return rules;
}();

// A day as the rules see it: its place on each axis and its weekday bit.
struct RuleDate {
  std::array<int, 2> on;
  int weekday;
};

bool within(const RuleDate& date, const DaySpan& span) {
  const bool afterFirst = date.on[span.first.axis] >= span.first.at;
  const bool beforeLast = date.on[span.last.axis] <= span.last.at;
  return span.overNewYear ? afterFirst || beforeLast : afterFirst && beforeLast;
}

bool holds(const DayRule& rule, const RuleDate& date) {
  if ((rule.weekdays & date.weekday) == 0) {
    return false;
  }
  for (int i = 0; i < rule.spanCount; ++i) {
    if (!within(date, rule.spans[static_cast<std::size_t>(i)])) {
      return false;
    }
  }
  return true;
}

}  // namespace

Fasting fastingOn(DayCount day, ChurchCalendar calendar) {
  const CalendarDate date = churchDateOf(day, calendar);
  RuleDate ruleDate{};
  ruleDate.on[ofDate] = date.month * 32 + date.day;
  ruleDate.on[fromEaster] = day - orthodoxEasterCount(date.year);
  ruleDate.weekday = 1 << (weekdayOf(day) - 1);
  Fasting fasting = Fasting::none;
  for (const DayRule& rule : dayRules) {
    if (!holds(rule, ruleDate)) {
      continue;
    }
    if (rule.action == RuleAction::set || rule.kind < fasting) {
      fasting = rule.kind;
    }
  }
  return fasting;
}

std::string_view fastingText(Fasting fasting) {
  switch (fasting) {
    case Fasting::none:
      return "Κατάλυση εις πάντα";
    case Fasting::dairy:
      return "Κατάλυση εις πάντα πλην κρέατος";
    case Fasting::fish:
      return "Κατάλυση ιχθύος";
    case Fasting::oil:
      return "Κατάλυση οίνου και ελαίου";
    case Fasting::strict:
      return "Νηστεία";
  }
  return {};
}

std::string_view fastingId(Fasting fasting) {
  switch (fasting) {
    case Fasting::none:
      return "none";
    case Fasting::dairy:
      return "dairy";
    case Fasting::fish:
      return "fish";
    case Fasting::oil:
      return "oil";
    case Fasting::strict:
      return "strict";
  }
  return {};
}

}  // namespace diarkes
