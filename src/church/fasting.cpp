#include "church/fasting.hpp"

#include <bit>
#include <cstddef>

#include "calendar/movable_feasts.hpp"

namespace diarkes {

namespace {

static_assert(fastingRules.size() <= 64, "a month's rules are 64 bits");

constexpr int dateNumber(int month, int day) { return month * 32 + day; }

// The date number of an end of a span in the year whose Easter is easter.
int dateOf(const RuleDay& end, DayCount easter, ChurchCalendar calendar) {
  if (!end.fromEaster) {
    return dateNumber(end.month, end.day);
  }
  const CalendarDate date = churchDateOf(easter + end.offset, calendar);
  return dateNumber(date.month, date.day);
}

bool within(int date, const DatedSpan& span) {
  const bool afterFirst = date >= span.first;
  const bool beforeLast = date <= span.last;
  return span.overNewYear ? afterFirst || beforeLast : afterFirst && beforeLast;
}

// The months from first to last [1, 12] as bits, bit month - 1.
unsigned monthsBetween(int first, int last) {
  return ((1U << last) - 1) & ~((1U << (first - 1)) - 1);
}

// The months a span has dates of as bits, or a few more: a span of one
// month whose last date comes before its first has none.
unsigned monthsOf(const DatedSpan& span) {
  const int first = span.first / 32;
  const int last = span.last / 32;
  if (span.overNewYear) {
    return monthsBetween(first, 12) | monthsBetween(1, last);
  }
  return first <= last ? monthsBetween(first, last) : 0;
}

// The months a rule may hold on some day of: each of its spans has dates
// of them.
unsigned monthsOf(const DatedRule& rule) {
  unsigned months = monthsBetween(1, 12);
  for (int i = 0; i < rule.spanCount; ++i) {
    months &= monthsOf(rule.spans[static_cast<std::size_t>(i)]);
  }
  return months;
}

DatedRule datedRule(const FastingRule& rule, DayCount easter,
                    ChurchCalendar calendar) {
  DatedRule dated{rule.action, rule.kind, rule.weekdays, rule.spanCount, {}};
  for (std::size_t i = 0; i < dated.spans.size(); ++i) {
    const RuleSpan& span = rule.spans[i];
    dated.spans[i] = {dateOf(span.first, easter, calendar),
                      dateOf(span.last, easter, calendar),
                      !span.first.fromEaster && !span.last.fromEaster &&
                          dateNumber(span.first.month, span.first.day) >
                              dateNumber(span.last.month, span.last.day)};
  }
  return dated;
}

bool holds(const DatedRule& rule, int date, Weekday weekday) {
  if ((rule.weekdays & (1 << (weekday - 1))) == 0) {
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

FastingYear fastingYearOf(const ChurchYear& year) {
  FastingYear dated{year, {}, {}};
  for (std::size_t i = 0; i < fastingRules.size(); ++i) {
    dated.rules[i] = datedRule(fastingRules[i], year.easter, year.calendar);
    for (unsigned months = monthsOf(dated.rules[i]); months != 0;
         months &= months - 1) {
      dated.rulesOfMonth[static_cast<std::size_t>(std::countr_zero(months))] |=
          std::uint64_t{1} << i;
    }
  }
  return dated;
}

Fasting fastingOn(DayCount day, const FastingYear& year) {
  const CalendarDate date = churchDateOf(day, year.year.calendar);
  const int number = dateNumber(date.month, date.day);
  const Weekday weekday = weekdayOf(day);
  Fasting fasting = Fasting::none;
  // Only the rules that may hold in the day's month are read, in order.
  for (std::uint64_t rules =
           year.rulesOfMonth[static_cast<std::size_t>(date.month - 1)];
       rules != 0; rules &= rules - 1) {
    const DatedRule& rule =
        year.rules[static_cast<std::size_t>(std::countr_zero(rules))];
    if (!holds(rule, number, weekday)) {
      continue;
    }
    if (rule.action == RuleAction::set || rule.kind < fasting) {
      fasting = rule.kind;
    }
  }
  return fasting;
}

Fasting fastingOn(DayCount day, ChurchCalendar calendar) {
  return fastingOn(day, fastingYearOf(churchYearOf(
                            churchDateOf(day, calendar).year, calendar)));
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
