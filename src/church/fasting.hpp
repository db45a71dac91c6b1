// The fast of a day as the Church of Greece's calendar prints it beside the
// day: what the day allows, from no fast at all to the strict fast. The
// rules are data (data/fasting_rules.txt, their sources in its header); this
// module reads them on the church calendar in use.
#pragma once

#include <string_view>

#include "calendar/day_count.hpp"
#include "church/church_year.hpp"
#include "church/fasting_kind.hpp"

namespace diarkes {

// The fast of a day [0, lastDayCount]: the fixed days of the rules read on
// the church calendar (new: the Julian calendar up to 9 March 1924, the new
// calendar after; old: the Julian calendar throughout), the movable ones
// from the Julian Easter.
Fasting fastingOn(DayCount day, ChurchCalendar calendar);

// As a Greek church calendar prints it (UTF-8): "Κατάλυση εις πάντα", ...
std::string_view fastingText(Fasting fasting);
// ASCII, for scripts: "none", "dairy", "fish", "oil", "strict".
std::string_view fastingId(Fasting fasting);

}  // namespace diarkes
