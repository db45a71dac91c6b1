// The tone of the week and the morning Gospel (eothinon) of a Sunday, as a
// Greek church calendar prints them beside the day. Both follow from the
// Julian Easter alone, so they are the same on the new and the old calendar.
//
// The eight tones run in turn from the Sunday of Thomas: the week after it
// is the first tone, the Sunday of the Myrrhbearers and its week the second,
// and so on, each Sunday giving its tone to the weekdays that follow it,
// until the Friday before Lazarus Saturday of the next year. The eleven
// eothina run in turn from the Sunday of All Saints, the first on it, until
// the Sunday before Palm Sunday.
#pragma once

#include <optional>
#include <string_view>

#include "calendar/day_count.hpp"

namespace diarkes {

struct WeekTone {
  std::optional<int> tone;      // [1, 8]; none where a book sets its own
  std::optional<int> eothinon;  // [1, 11], on a Sunday only
  // Empty for a day of the plain cycles; otherwise what sets the day's own
  // services (UTF-8, as a Greek calendar would say it).
  std::string_view note;
};

// The tone and eothinon of a day [0, lastDayCount]:
// - from Lazarus Saturday through the Sunday of Thomas the Triodion and the
//   Pentecostarion set their own hymns: no tone, a note;
// - Pentecost Sunday and its week keep the feast's own hymns: no tone;
// - the Sundays after Thomas up to Pentecost read the Pentecostarion's
//   own morning Gospels: no eothinon, a note;
// - on the weekdays of Great Lent the tone is given with a note that the
//   Triodion takes the place of the Octoechos;
// - a day before the first Thomas Sunday of year 1 has no tone.
WeekTone toneOf(DayCount day);

}  // namespace diarkes
