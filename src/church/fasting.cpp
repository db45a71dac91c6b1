#include "church/fasting.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "calendar/movable_feasts.hpp"

namespace diarkes {

namespace {

static_assert(fastingRules.size() <= 64, "a month's rules are 64 bits");

constexpr int dateNumber(int month, int day) { return month * 32 + day; }

// Two fixed dates of which the first comes later in the year.
bool overNewYear(const RuleSpan& span) {
  return !span.first.fromEaster && !span.last.fromEaster &&
         dateNumber(span.first.month, span.first.day) >
             dateNumber(span.last.month, span.last.day);
}

// A day as the rules read one by one see it: its date on the church
// calendar and its distance from that year's Easter.
struct RuleDate {
  int date;  // dateNumber
  int fromEaster;
};

// Whether a day is within a span as the table writes it.
bool within(const RuleDate& day, const RuleSpan& span) {
  const auto against = [&day](const RuleDay& end) {
    return end.fromEaster ? day.fromEaster - end.offset
                          : day.date - dateNumber(end.month, end.day);
  };
  const bool afterFirst = against(span.first) >= 0;
  const bool beforeLast = against(span.last) <= 0;
  return overNewYear(span) ? afterFirst || beforeLast
                           : afterFirst && beforeLast;
}

// The date number of an end of a span in the year whose Easter is easter.
int dateOf(const RuleDay& end, DayCount easter, ChurchCalendar calendar) {
  if (!end.fromEaster) {
    return dateNumber(end.month, end.day);
  }
  const CalendarDate date = churchDateOf(easter + end.offset, calendar);
  return dateNumber(date.month, date.day);
}

// The months from first to last [1, 12] as bits, bit month - 1.
unsigned monthsBetween(int first, int last) {
  return ((1U << last) - 1) & ~((1U << (first - 1)) - 1);
}

// The months a span has dates of as bits, bit month - 1; for a span with
// no date at all (its first date after its last in one month), that month:
// a rule's days are read one by one anyway.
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

// A rule with its spans as dates of the year whose Easter is easter.
DatedRule datedRule(const FastingRule& rule, DayCount easter,
                    ChurchCalendar calendar) {
  DatedRule dated{rule.action, rule.kind, rule.weekdays, rule.spanCount, {}};
  for (std::size_t i = 0; i < static_cast<std::size_t>(rule.spanCount); ++i) {
    const RuleSpan& span = rule.spans[i];
    dated.spans[i] = {dateOf(span.first, easter, calendar),
                      dateOf(span.last, easter, calendar), overNewYear(span)};
  }
  return dated;
}

// Whether a date of the year is one of a dated span's.
bool within(int date, const DatedSpan& span) {
  const bool afterFirst = date >= span.first;
  const bool beforeLast = date <= span.last;
  return span.overNewYear ? afterFirst || beforeLast : afterFirst && beforeLast;
}

// Whether a rule, as the table writes it or dated, holds on a day: on its
// weekday and within every span.
template <typename Rule, typename Day>
bool holds(const Rule& rule, const Day& day, Weekday weekday) {
  if ((rule.weekdays & (1 << (weekday - 1))) == 0) {
    return false;
  }
  for (int i = 0; i < rule.spanCount; ++i) {
    if (!within(day, rule.spans[static_cast<std::size_t>(i)])) {
      return false;
    }
  }
  return true;
}

// A rule that holds sets the day's fast or relaxes it to at most its kind.
template <typename Rule>
void apply(const Rule& rule, Fasting& fasting) {
  if (rule.action == RuleAction::set || rule.kind < fasting) {
    fasting = rule.kind;
  }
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
    if (holds(rule, number, weekday)) {
      apply(rule, fasting);
    }
  }
  return fasting;
}

Fasting fastingOn(DayCount day, ChurchCalendar calendar) {
  const CalendarDate date = churchDateOf(day, calendar);
  const RuleDate ruleDate{dateNumber(date.month, date.day),
                          day - orthodoxEasterCount(date.year)};
  const Weekday weekday = weekdayOf(day);
  Fasting fasting = Fasting::none;
  for (const FastingRule& rule : fastingRules) {
    if (holds(rule, ruleDate, weekday)) {
      apply(rule, fasting);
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
