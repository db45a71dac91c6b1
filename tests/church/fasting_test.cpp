// The fast of the day over whole years: each rule's cases in one table (the
// fast-free weeks, Lent, the Apostles' fast in a year with one day of it
// and one with none, the fish days, the days of their own and what a
// weekend or a feast makes of them), the old calendar beside the new, and
// the days of a published fasting list.
#include "church/fasting.hpp"

#include <gtest/gtest.h>

#include "calendar/date_conversion.hpp"
#include "calendar/movable_feasts.hpp"

namespace diarkes {
namespace {

constexpr auto none = Fasting::none;
constexpr auto dairy = Fasting::dairy;
constexpr auto fish = Fasting::fish;
constexpr auto oil = Fasting::oil;
constexpr auto strict = Fasting::strict;
constexpr auto New = ChurchCalendar::New;
constexpr auto Old = ChurchCalendar::Old;

DayCount gregorian(int year, int month, int day) {
  return gregorianDayCount({year, month, day});
}

struct Case {
  DayCount day;
  ChurchCalendar calendar;
  Fasting fasting;
};

void expectCases(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    const CalendarDate date = gregorianDateOf(c.day);
    EXPECT_EQ(fastingId(fastingOn(c.day, c.calendar)), fastingId(c.fasting))
        << date.year << '-' << date.month << '-' << date.day
        << (c.calendar == Old ? " old" : " new");
  }
}

// The Νηστειοδρόμιον 2016 of megalomartys.wordpress.com (Easter 1 May
// 2016), the days it gives that the table's rules decide: Theophany on a
// Wednesday, the fast-free first week of the Triodion, the cheese-fare
// week, Lent, the Annunciation and Holy Week. (Its wine and oil for the
// saints of 20 and 27 January and 10 and 17 February, a rank of each
// saint's feast, is not in the rules.)
TEST(FastingOn, ThePublishedList2016) {
  expectCases({
      {gregorian(2016, 1, 4), New, none},
      {gregorian(2016, 1, 6), New, none},
      {gregorian(2016, 1, 8), New, strict},
      {gregorian(2016, 1, 13), New, strict},
      {gregorian(2016, 2, 3), New, strict},
      {gregorian(2016, 2, 24), New, none},
      {gregorian(2016, 2, 26), New, none},
      {gregorian(2016, 3, 2), New, strict},
      {gregorian(2016, 3, 9), New, dairy},
      {gregorian(2016, 3, 11), New, dairy},
      {gregorian(2016, 3, 14), New, strict},
      {gregorian(2016, 3, 19), New, oil},
      {gregorian(2016, 3, 25), New, fish},
      {gregorian(2016, 4, 25), New, strict},
      {gregorian(2016, 4, 28), New, strict},
      {gregorian(2016, 4, 30), New, strict},
  });
}

// 2027 (Easter 2 May) day by day through the movable cycle.
TEST(FastingOn, TheMovableCycleOf2027) {
  expectCases({
      // The week after the Publican and the Pharisee, and the next one.
      {gregorian(2027, 2, 24), New, none},
      {gregorian(2027, 2, 26), New, none},
      {gregorian(2027, 3, 3), New, strict},
      {gregorian(2027, 3, 6), New, none},
      // Meat-fare Sunday, then the cheese-fare week, every day of it.
      {gregorian(2027, 3, 7), New, none},
      {gregorian(2027, 3, 8), New, dairy},
      {gregorian(2027, 3, 10), New, dairy},
      {gregorian(2027, 3, 14), New, dairy},
      // Lent: weekdays strict, weekends wine and oil, the Annunciation
      // (a Thursday) fish, Lazarus Saturday oil, Palm Sunday fish.
      {gregorian(2027, 3, 15), New, strict},
      {gregorian(2027, 3, 20), New, oil},
      {gregorian(2027, 3, 21), New, oil},
      {gregorian(2027, 3, 25), New, fish},
      {gregorian(2027, 4, 24), New, oil},
      {gregorian(2027, 4, 25), New, fish},
      // Holy Week, Great Thursday and Holy Saturday too.
      {gregorian(2027, 4, 26), New, strict},
      {gregorian(2027, 4, 29), New, strict},
      {gregorian(2027, 5, 1), New, strict},
      // Bright Week, then the Wednesdays after it, Mid-Pentecost fish.
      {gregorian(2027, 5, 2), New, none},
      {gregorian(2027, 5, 5), New, none},
      {gregorian(2027, 5, 7), New, none},
      {gregorian(2027, 5, 12), New, strict},
      {gregorian(2027, 5, 26), New, fish},
      // The week after Pentecost (20 June), then the Apostles' fast of one
      // day, 28 June, and the Wednesday after the feast.
      {gregorian(2027, 6, 23), New, none},
      {gregorian(2027, 6, 25), New, none},
      {gregorian(2027, 6, 28), New, fish},
      {gregorian(2027, 6, 29), New, none},
      {gregorian(2027, 6, 30), New, strict},
  });
}

// 2024 (Easter 5 May): All Saints is 30 June, after which no day is left
// before 28 June on the new calendar; on the old one the fast runs from 1
// to 11 July (18 June to 28 June Julian), fish on 12 July (Saints Peter and
// Paul, a Friday).
TEST(FastingOn, TheApostlesFastWithNoDayOnTheNewCalendar) {
  expectCases({
      {gregorian(2024, 7, 1), New, none},
      {gregorian(2024, 7, 2), New, none},
      {gregorian(2024, 7, 3), New, strict},
      {gregorian(2024, 7, 1), Old, fish},
      {gregorian(2024, 7, 2), Old, fish},
      {gregorian(2024, 7, 3), Old, strict},
      {gregorian(2024, 7, 11), Old, fish},
      {gregorian(2024, 7, 12), Old, fish},
      {gregorian(2024, 7, 14), Old, none},
  });
}

// The fixed fasts and the fish days, with what a weekend or a feast makes
// of a fast day.
TEST(FastingOn, TheFixedFastsAndTheirRelaxations) {
  expectCases({
      // The twelve days: Christmas and the Wednesday and Friday after it;
      // 5 January strict (a Tuesday), wine and oil on a Sunday (2025);
      // Theophany on a Wednesday; 7 January on a Wednesday (2026) fish.
      {gregorian(2027, 12, 25), New, none},
      {gregorian(2027, 12, 29), New, none},
      {gregorian(2027, 12, 31), New, none},
      {gregorian(2027, 1, 5), New, strict},
      {gregorian(2025, 1, 5), New, oil},
      {gregorian(2027, 1, 6), New, none},
      {gregorian(2026, 1, 7), New, fish},
      {gregorian(2027, 1, 8), New, strict},
      // The Dormition fast: a Sunday (1 August 2027) oil, a Monday strict,
      // the Transfiguration (a Friday) fish, the feast on a Friday (2025)
      // fish, on a Sunday (2027) no fast.
      {gregorian(2027, 8, 1), New, oil},
      {gregorian(2027, 8, 2), New, strict},
      {gregorian(2027, 8, 6), New, fish},
      {gregorian(2025, 8, 15), New, fish},
      {gregorian(2027, 8, 15), New, none},
      // 29 August on a Sunday (2027) oil, on a Friday (2025) strict; 14
      // September on a Tuesday (2027) strict, on a Sunday (2025) oil; 8
      // September on a Wednesday (2027) fish.
      {gregorian(2027, 8, 29), New, oil},
      {gregorian(2025, 8, 29), New, strict},
      {gregorian(2027, 9, 14), New, strict},
      {gregorian(2025, 9, 14), New, oil},
      {gregorian(2027, 9, 8), New, fish},
      // The Nativity fast: fish to 17 December but on Wednesday and
      // Friday, the Entry (21 November 2025, a Friday) fish, wine and oil
      // from 18 December, 24 December strict, on a Saturday (2022) oil.
      {gregorian(2027, 11, 14), New, none},
      {gregorian(2027, 11, 15), New, fish},
      {gregorian(2027, 11, 17), New, strict},
      {gregorian(2025, 11, 21), New, fish},
      {gregorian(2027, 12, 17), New, strict},
      {gregorian(2027, 12, 18), New, oil},
      {gregorian(2027, 12, 22), New, strict},
      {gregorian(2027, 12, 24), New, strict},
      {gregorian(2022, 12, 24), New, oil},
  });
}

// The fixed days on the church calendar in use: the old calendar keeps
// them 13 days later in 1900-2099, and the new calendar kept them on the
// Julian calendar up to 9 March 1924.
TEST(FastingOn, TheChurchCalendarInUse) {
  expectCases({
      // 6 January 2027 (a Wednesday) is 24 December on the old calendar;
      // 7 January 2027 is its Christmas.
      {gregorian(2027, 1, 6), Old, strict},
      {gregorian(2027, 1, 7), Old, none},
      {gregorian(2027, 1, 18), Old, strict},
      {gregorian(2027, 1, 19), Old, none},
      // 14 August 2027 ends the Dormition fast on the new calendar; on the
      // old one it is 1 August (a Saturday, oil).
      {gregorian(2027, 8, 14), Old, oil},
      {gregorian(2027, 8, 27), Old, strict},
      {gregorian(2027, 8, 28), Old, none},
      // 25 March 1920 (Julian) was 7 April (Gregorian), a Wednesday of
      // Lent: fish on the new calendar too.
      {gregorian(1920, 4, 7), New, fish},
      {gregorian(1920, 3, 25), New, strict},
  });
}

// Every year of a sample: the fast-free weeks are fast-free every day, the
// cheese-fare week is dairy every day, Lent's weekdays are strict but the
// Annunciation and its weekends oil but Palm Sunday, on both calendars.
TEST(FastingOn, TheMovableWeeksOverWholeYears) {
  for (int year = 2; year <= lastYear; year += 7) {
    const DayCount easter = orthodoxEasterCount(year);
    for (const ChurchCalendar calendar : {New, Old}) {
      for (int offset = -70; offset <= 55; ++offset) {
        const DayCount day = easter + offset;
        const Fasting fasting = fastingOn(day, calendar);
        const CalendarDate date = churchDateOf(day, calendar);
        const bool annunciation = date.month == 3 && date.day == 25;
        const Weekday weekday = weekdayOf(day);
        if ((offset <= -64) || (offset >= 0 && offset <= 6) || offset >= 49) {
          EXPECT_EQ(fasting, none) << year << ' ' << offset;
        } else if (offset >= -55 && offset <= -49) {
          EXPECT_EQ(fasting, dairy) << year << ' ' << offset;
        } else if (offset == -7 || (annunciation && offset < -2)) {
          EXPECT_EQ(fasting, fish) << year << ' ' << offset;
        } else if (offset >= -48 && offset <= -8 &&
                   (weekday == 1 || weekday == 7)) {
          EXPECT_EQ(fasting, oil) << year << ' ' << offset;
        } else if (offset >= -48 && offset <= -1) {
          EXPECT_EQ(fasting, annunciation ? oil : strict)
              << year << ' ' << offset;
        }
      }
    }
  }
}

// The Apostles' fast on the new calendar, over the years of the new
// calendar: its length is the days from the Monday after All Saints to 28
// June, none when All Saints is on 28 June or later.
TEST(FastingOn, TheApostlesFastLengthOnTheNewCalendar) {
  int yearsWithout = 0;
  int yearsOfOneDay = 0;
  for (int year = 1925; year <= lastYear; ++year) {
    const DayCount start = orthodoxEasterCount(year) + 57;
    const DayCount end = gregorian(year, 6, 28);
    // The fast's days but Wednesday and Friday are fish, and 24 June (the
    // Nativity of the Forerunner) on either of them too.
    int fishDays = 0;
    int expected = 0;
    for (DayCount day = start; day <= end; ++day) {
      fishDays += fastingOn(day, New) == fish ? 1 : 0;
      const bool fastDay = weekdayOf(day) == 4 || weekdayOf(day) == 6;
      expected += !fastDay || day == gregorian(year, 6, 24) ? 1 : 0;
    }
    EXPECT_EQ(fishDays, expected) << year;
    yearsWithout += start > end ? 1 : 0;
    yearsOfOneDay += start == end ? 1 : 0;
  }
  EXPECT_GT(yearsWithout, 0);
  EXPECT_GT(yearsOfOneDay, 0);
}

// Every day of the range on both calendars has a fast of the five kinds,
// up to the last day, whose new-calendar date is in 2600; and no Sunday
// is ever strict: every fast that can fall on one allows wine and oil then.
TEST(FastingOn, EveryDayOfTheRange) {
  for (const ChurchCalendar calendar : {New, Old}) {
    int strictSundays = 0;
    for (DayCount day = 0; day <= lastDayCount; ++day) {
      const Fasting fasting = fastingOn(day, calendar);
      ASSERT_LE(static_cast<int>(fasting), static_cast<int>(strict));
      strictSundays += fasting == strict && weekdayOf(day) == 1 ? 1 : 0;
    }
    EXPECT_EQ(strictSundays, 0);
  }
}

// The rules dated once for a year and read by the months they may hold in
// give every day the fast of the rules read one by one: over whole years
// of both calendars (the change of 1924, common and leap years, early and
// late Easters, the last days of the range).
TEST(FastingOn, TheDatedYearIsTheRulesReadOneByOne) {
  for (const ChurchCalendar calendar : {New, Old}) {
    for (const int year : {1, 1582, 1900, 1923, 1924, 1925, 2000, 2008, 2011,
                           2027, 2038, 2100, 2599, 2600}) {
      const FastingYear dated = fastingYearOf(churchYearOf(year, calendar));
      for (DayCount day = dated.year.first;
           day <= dated.year.last && day <= lastDayCount; ++day) {
        ASSERT_EQ(fastingId(fastingOn(day, dated)),
                  fastingId(fastingOn(day, calendar)))
            << year << " day " << day;
      }
    }
  }
}

TEST(FastingText, GreekAndAsciiForEachKind) {
  EXPECT_EQ(fastingText(none), "Κατάλυση εις πάντα");
  EXPECT_EQ(fastingText(dairy), "Κατάλυση εις πάντα πλην κρέατος");
  EXPECT_EQ(fastingText(fish), "Κατάλυση ιχθύος");
  EXPECT_EQ(fastingText(oil), "Κατάλυση οίνου και ελαίου");
  EXPECT_EQ(fastingText(strict), "Νηστεία");
  EXPECT_EQ(fastingId(none), "none");
  EXPECT_EQ(fastingId(dairy), "dairy");
  EXPECT_EQ(fastingId(fish), "fish");
  EXPECT_EQ(fastingId(oil), "oil");
  EXPECT_EQ(fastingId(strict), "strict");
}

}  // namespace
}  // namespace diarkes
