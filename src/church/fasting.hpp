// The fast of a day as the Church of Greece's calendar prints it beside the
// day: what the day allows, from no fast at all to the strict fast. The
// rules are data (data/fasting_rules.txt, their sources in its header); this
// module reads them on the church calendar in use.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "calendar/day_count.hpp"
#include "church/church_year.hpp"
#include "church/fasting_kind.hpp"
#include "church/fasting_table.hpp"

namespace diarkes {

// A span of a rule as the dates of one year it runs over, each date as
// month * 32 + day so that one number orders month and day.
struct DatedSpan {
  int first;
  int last;
  // Two fixed dates of which the first comes later in the year: the dates
  // from the first to the year's end and from its start to the last.
  bool overNewYear;
};

struct DatedRule {
  RuleAction action;
  Fasting kind;
  int weekdays;
  int spanCount;
  std::array<DatedSpan, 2> spans;
};

// The fasting rules dated in one year of a church calendar, its days
// counted from Easter read as dates of that year: worked out once for the
// many days of the year an answer shows, of which each reads only the rules
// of its month.
struct FastingYear {
  ChurchYear year;
  std::array<DatedRule, fastingRules.size()> rules{};
  // For each month, the rules that may hold on some day of it: bit i for
  // rules[i].
  std::array<std::uint64_t, 12> rulesOfMonth{};
};
FastingYear fastingYearOf(const ChurchYear& year);

// The fast of a day [0, lastDayCount], every rule read in turn: the fixed
// days of the rules read on the church calendar (new: the Julian calendar
// up to 9 March 1924, the new calendar after; old: the Julian calendar
// throughout), the movable ones from the Julian Easter of the day's year on
// that calendar.
Fasting fastingOn(DayCount day, ChurchCalendar calendar);
// The same of a day of a dated year (from year.year.first to
// year.year.last).
Fasting fastingOn(DayCount day, const FastingYear& year);

// As a Greek church calendar prints it (UTF-8): "Κατάλυση εις πάντα", ...
std::string_view fastingText(Fasting fasting);
// ASCII, for scripts: "none", "dairy", "fish", "oil", "strict".
std::string_view fastingId(Fasting fasting);

}  // namespace diarkes
