#include "church/fasting.hpp"

#include "calendar/movable_feasts.hpp"
#include "church/fasting_table.hpp"

namespace diarkes {

namespace {

// A day as the rules see it: its date on the church calendar, its distance
// from that year's Easter, its weekday.
struct RuleDate {
  int month;
  int day;
  int fromEaster;
  Weekday weekday;
};

// Where the day stands against one end of a span: -1 before it, 0 on it,
// 1 after it.
int compare(const RuleDate& date, const RuleDay& end) {
  const int difference =
      end.fromEaster ? date.fromEaster - end.offset
                     : (date.month - end.month) * 32 + (date.day - end.day);
  return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

bool within(const RuleDate& date, const RuleSpan& span) {
  const bool afterFirst = compare(date, span.first) >= 0;
  const bool beforeLast = compare(date, span.last) <= 0;
  const bool overNewYear =
      !span.first.fromEaster && !span.last.fromEaster &&
      (span.first.month > span.last.month ||
       (span.first.month == span.last.month && span.first.day > span.last.day));
  return overNewYear ? afterFirst || beforeLast : afterFirst && beforeLast;
}

bool holds(const FastingRule& rule, const RuleDate& date) {
  if ((rule.weekdays & (1 << (date.weekday - 1))) == 0) {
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
  const RuleDate ruleDate{date.month, date.day,
                          day - orthodoxEasterCount(date.year), weekdayOf(day)};
  Fasting fasting = Fasting::none;
  for (const FastingRule& rule : fastingRules) {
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
