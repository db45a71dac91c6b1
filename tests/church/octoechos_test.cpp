// The tone of the week and the Sunday's eothinon over whole years, against
// the two cycles counted by hand from the Sundays that begin them, and a few
// days of published service books.
#include "church/octoechos.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "calendar/date_conversion.hpp"
#include "calendar/movable_feasts.hpp"

namespace diarkes {
namespace {

DayCount gregorian(int year, int month, int day) {
  return gregorianDayCount({year, month, day});
}

TEST(ToneOf, DaysOfPublishedServiceBooks) {
  struct Case {
    DayCount day;
    std::optional<int> tone;
    std::optional<int> eothinon;
  };
  const Case cases[] = {
      // The Digital Chant Stand of the Greek Orthodox Archdiocese of America
      // (digitalchantstand.goarch.org): Tuesday 3 December 2024 "Octoechos -
      // Mode pl. 2" (tone 6), Friday 13 December 2024 "Grave Mode" (7).
      {gregorian(2024, 12, 3), 6, std::nullopt},
      {gregorian(2024, 12, 13), 7, std::nullopt},
      // A parish's Orthros book of Sunday 20 September 2020: "Tone 6 /
      // Eothinon 4".
      {gregorian(2020, 9, 20), 6, 4},
      // Easter 12 April 2026: the Sunday of the Myrrhbearers is the second
      // tone and All Saints (7 June) the eighth tone and the first eothinon.
      {gregorian(2026, 4, 20), 1, std::nullopt},
      {gregorian(2026, 4, 26), 2, std::nullopt},
      {gregorian(2026, 6, 7), 8, 1},
      {gregorian(2026, 6, 14), 1, 2},
      {gregorian(2026, 6, 13), 8, std::nullopt},
  };
  for (const Case& c : cases) {
    const WeekTone tone = toneOf(c.day);
    EXPECT_EQ(tone.tone, c.tone) << gregorianDateOf(c.day).day;
    EXPECT_EQ(tone.eothinon, c.eothinon) << gregorianDateOf(c.day).day;
  }
}

// Every day from Thomas Sunday to the Lazarus Saturday of the next year,
// over many years: the tone of the Sunday that begins the week, counted in
// eights from Thomas Sunday, the eothinon on the Sundays in elevens from All
// Saints; none in the Pentecost week and from Lazarus Saturday through
// Thomas Sunday, each with its note.
TEST(ToneOf, TheCyclesOverWholeYears) {
  for (int year = 2; year < lastYear; year += 37) {
    const DayCount easter = orthodoxEasterCount(year);
    const DayCount next = orthodoxEasterCount(year + 1);
    for (DayCount day = easter - 8; day <= next - 9; ++day) {
      const WeekTone tone = toneOf(day);
      const int fromEaster = day - easter;
      const bool sunday = weekdayOf(day) == 1;
      if (fromEaster <= 7) {
        EXPECT_FALSE(tone.tone || tone.eothinon) << year << ' ' << fromEaster;
        EXPECT_FALSE(tone.note.empty());
        continue;
      }
      const int week = (day - (weekdayOf(day) - 1) - (easter + 7)) / 7;
      if (fromEaster >= 49 && fromEaster < 56) {
        EXPECT_FALSE(tone.tone) << year << ' ' << fromEaster;
      } else {
        EXPECT_EQ(tone.tone, week % 8 + 1) << year << ' ' << fromEaster;
      }
      if (sunday && fromEaster >= 56) {
        EXPECT_EQ(tone.eothinon, (week - 7) % 11 + 1) << year << ' ' << day;
      } else {
        EXPECT_FALSE(tone.eothinon) << year << ' ' << fromEaster;
      }
      if (sunday && fromEaster < 56) {
        EXPECT_FALSE(tone.note.empty()) << year << ' ' << fromEaster;
      }
    }
  }
}

TEST(ToneOf, LentWeekdaysCarryTheToneWithANote) {
  const DayCount easter = orthodoxEasterCount(2027);  // 2 May 2027
  const WeekTone cleanMonday = toneOf(easter - 48);
  EXPECT_TRUE(cleanMonday.tone);
  EXPECT_FALSE(cleanMonday.note.empty());
  const WeekTone orthodoxySunday = toneOf(easter - 42);
  EXPECT_TRUE(orthodoxySunday.tone && orthodoxySunday.eothinon);
  EXPECT_TRUE(orthodoxySunday.note.empty());
  // The tone of the Sunday before the Triodion ran on from last year's
  // Thomas Sunday: Easter 2026 was 12 April, so 18 April 2027 (the fifth
  // Sunday of Lent) is 52 weeks after Thomas Sunday, the fifth tone; Palm
  // Sunday a week later has none.
  EXPECT_EQ(toneOf(gregorian(2027, 4, 18)).tone, 52 % 8 + 1);
  EXPECT_FALSE(toneOf(gregorian(2027, 4, 25)).tone);
}

TEST(ToneOf, TheFirstDaysOfTheRangeHaveNoCycleBehindThem) {
  EXPECT_FALSE(toneOf(0).tone);
  EXPECT_FALSE(toneOf(0).note.empty());
  EXPECT_TRUE(toneOf(lastDayCount).tone);
}

}  // namespace
}  // namespace diarkes
