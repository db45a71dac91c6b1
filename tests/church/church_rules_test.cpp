// The rules of the church year on the calendar's days, checked against the
// oracle's dates: which calendar a fixed feast is kept on, what moves it,
// the commemorations of a day as the exact inverse of the days of the
// commemorations, and names matched as Greek readers write them.
#include "church/church_year.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/calendar_oracle.hpp"

namespace diarkes {
namespace {

using testing::oracledetail::gregorianCalendarJdn;
using testing::oracledetail::julianCalendarJdn;

// JDN of DayCount 0, 1 January 0001 (Julian).
constexpr long jdnOfDayZero = 1721424;

DayCount gregorianDay(int year, int month, int day) {
  return static_cast<DayCount>(gregorianCalendarJdn(year, month, day) -
                               jdnOfDayZero);
}
DayCount julianDay(int year, int month, int day) {
  return static_cast<DayCount>(julianCalendarJdn(year, month, day) -
                               jdnOfDayZero);
}

Commemoration fixedDay(int month, int day) {
  return {false, month, day, 0, false, 0, false, Rank::saint, {}, {}, 0};
}
const Commemoration christmas = fixedDay(12, 25);
const Commemoration leapDay = fixedDay(2, 29);
const Commemoration midMarch = fixedDay(3, 15);
const Commemoration ninthOfMarch = fixedDay(3, 9);
const Commemoration stGeorge = {false, 4,           23, 0,  true, 1,
                                false, Rank::feast, {}, {}, 0};
// Kept on the Sunday on or after 11 December.
const Commemoration forefathers = {false, 12,          11, 0,  false, 0,
                                   true,  Rank::feast, {}, {}, 0};
const Commemoration lazarus = {true,  0,           0,  -8, false, 0,
                               false, Rank::saint, {}, {}, 0};
// Kept from a year: on its day from that year on, and in no year before.
const Commemoration nectarius = {false, 11,          9,  0,  false, 0,
                                 false, Rank::feast, {}, {}, 1961};
const Commemoration palamas = {true,  0,           0,  -35, false, 0,
                               false, Rank::feast, {}, {},  1368};
const Commemoration lesbos = {true,  0,           0,  2,  false, 0,
                              false, Rank::saint, {}, {}, 1970};

TEST(CelebrationDay, TheChurchCalendarOfTheYearAndTheRulesThatMoveADay) {
  const auto N = ChurchCalendar::New;
  const auto O = ChurchCalendar::Old;
  struct Case {
    const Commemoration* commemoration;
    int year;
    ChurchCalendar calendar;
    std::optional<DayCount> day;
  };
  const Case cases[] = {
      // Julian up to 9 March 1924: Christmas 1899 is 6 January 1900.
      {&christmas, 1899, N, gregorianDay(1900, 1, 6)},
      {&christmas, 1923, N, julianDay(1923, 12, 25)},
      {&christmas, 1924, N, gregorianDay(1924, 12, 25)},
      {&christmas, 2026, O, gregorianDay(2027, 1, 7)},
      {&ninthOfMarch, 1924, N, julianDay(1924, 3, 9)},
      {&ninthOfMarch, 1925, N, gregorianDay(1925, 3, 9)},
      // The Sunday of the Forefathers, from 11 to 17 December of the church
      // calendar: in 2027 the old calendar's 11 December is a Friday.
      {&forefathers, 2022, N, gregorianDay(2022, 12, 11)},
      {&forefathers, 2024, N, gregorianDay(2024, 12, 15)},
      {&forefathers, 2027, N, gregorianDay(2027, 12, 12)},
      {&forefathers, 2027, O, julianDay(2027, 12, 13)},
      {&forefathers, 1900, N, julianDay(1900, 12, 17)},
      // The days the change of calendar left out.
      {&midMarch, 1924, N, std::nullopt},
      {&midMarch, 1924, O, julianDay(1924, 3, 15)},
      // 29 February on 28 February in a common year of its calendar: 2100
      // is common in the Gregorian and a leap year in the Julian calendar.
      {&leapDay, 2024, N, gregorianDay(2024, 2, 29)},
      {&leapDay, 2025, N, gregorianDay(2025, 2, 28)},
      {&leapDay, 2100, N, gregorianDay(2100, 2, 28)},
      {&leapDay, 2100, O, julianDay(2100, 2, 29)},
      {&leapDay, 1900, N, julianDay(1900, 2, 29)},
      {&leapDay, 1901, N, julianDay(1901, 2, 28)},
      // Saint George on Easter Monday when 23 April is on or before Easter
      // (Orthodox Easter: 5 May 2024, 12 April 2026, 2 May 2027, 20 April
      // 2025, 23 April 2006, all Gregorian).
      {&stGeorge, 2024, N, gregorianDay(2024, 5, 6)},
      {&stGeorge, 2026, N, gregorianDay(2026, 4, 23)},
      {&stGeorge, 2027, N, gregorianDay(2027, 5, 3)},
      {&stGeorge, 2006, N, gregorianDay(2006, 4, 24)},
      {&stGeorge, 2025, N, gregorianDay(2025, 4, 23)},
      // On the old calendar 23 April is 6 May of the civil calendar.
      {&stGeorge, 2024, O, gregorianDay(2024, 5, 6)},
      {&stGeorge, 2026, O, gregorianDay(2026, 5, 6)},
      {&stGeorge, 2027, O, gregorianDay(2027, 5, 6)},
      // Easter 2021 was 2 May (Gregorian) = 19 April (Julian): 23 April
      // Julian is after it.
      {&stGeorge, 2021, O, gregorianDay(2021, 5, 6)},
      {&stGeorge, 2021, N, gregorianDay(2021, 5, 3)},
      // Counted from the Julian Easter on either calendar.
      {&lazarus, 2027, N, gregorianDay(2027, 4, 24)},
      {&lazarus, 2027, O, gregorianDay(2027, 4, 24)},
      {&nectarius, 1960, N, std::nullopt},
      {&nectarius, 1961, N, gregorianDay(1961, 11, 9)},
      {&nectarius, 1961, O, gregorianDay(1961, 11, 22)},
      {&palamas, 1367, N, std::nullopt},
      {&palamas, 1368, O, julianDay(1368, 3, 5)},
      {&lesbos, 1969, N, std::nullopt},
      {&lesbos, 2024, N, gregorianDay(2024, 5, 7)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(celebrationDay(*c.commemoration, c.year, c.calendar), c.day)
        << c.commemoration->month << "-" << c.commemoration->day << " "
        << c.year << (c.calendar == O ? " old" : " new");
  }
}

// Over whole years, on each calendar, each commemoration of the table is
// on the day celebrationDay gives it and on no other day, and a day's
// commemorations come in the table's order.
TEST(CommemorationsOn, AreExactlyTheCommemorationsOfTheDay) {
  for (const ChurchCalendar calendar :
       {ChurchCalendar::New, ChurchCalendar::Old}) {
    for (const int year :
         {1368, 1583, 1899, 1900, 1923, 1924, 1961, 1970, 2024, 2027, 2100}) {
      std::vector<std::vector<const Commemoration*>> expected;
      const DayCount first = julianDay(year, 1, 1) - 15;
      const DayCount last = julianDay(year, 12, 31) + 15;
      expected.resize(static_cast<std::size_t>(last - first + 1));
      for (int churchYear = year - 1; churchYear <= year + 1; ++churchYear) {
        for (const Commemoration& c : commemorations) {
          const auto day = celebrationDay(c, churchYear, calendar);
          if (day && *day >= first && *day <= last) {
            expected[static_cast<std::size_t>(*day - first)].push_back(&c);
          }
        }
      }
      for (DayCount day = first; day <= last; ++day) {
        // In the table's order, the order of the rows' addresses.
        auto want = expected[static_cast<std::size_t>(day - first)];
        std::sort(want.begin(), want.end());
        const DayCommemorations on = commemorationsOn(day, calendar);
        const std::vector<const Commemoration*> got(on.begin(), on.end());
        ASSERT_EQ(got, want) << "day " << day << " of " << year;
      }
    }
  }
}

TEST(LookUpName, FullNamesShortFormsAndTheClosestNames) {
  struct Case {
    const char* typed;
    std::vector<std::string_view> fullNames;
  };
  const Case cases[] = {
      {"Γεώργιος", {"Γεώργιος"}},
      {"γιωργος", {"Γεώργιος"}},
      {"ΚΏΣΤΑΣ", {"Κωνσταντίνος"}},
      {"Λευτέρης", {"Ελευθέριος"}},
      {"ΒΑΪΑ", {"Βάια"}},
      {"Λένα", {"Ελένη"}},
      // A short form of two full names.
      {"Φάνης", {"Θεοφάνης", "Φανούριος"}},
      {"Αλέκος", {"Αλέξανδρος", "Αλέξιος"}},
      // The spaces around a name, and its polytonic letters.
      {"  Γιώργος \t", {"Γεώργιος"}},
      {"Ἰωάννης", {"Ιωάννης"}},
      {"Γε\u1F7Dργιος", {"Γεώργιος"}},
      {"Παναγιῶτα", {"Παναγιώτα"}},
      // Latin letters.
      {"Giorgos", {"Γεώργιος"}},
      {"Yiorgos", {"Γεώργιος"}},
      {"Georgios", {"Γεώργιος"}},
      {"Yiannis", {"Ιωάννης"}},
      {"Giannis", {"Ιωάννης"}},
      {"Ioannis", {"Ιωάννης"}},
      {"Kostas", {"Κωνσταντίνος"}},
      {"Costas", {"Κωνσταντίνος"}},
      {"Dimitris", {"Δημήτριος"}},
      {"Eleni", {"Ελένη"}},
      {"MARIA", {"Μαρία"}},
      {"Katerina", {"Αικατερίνη"}},
      {"Aikaterini", {"Αικατερίνη"}},
      {"Haralambos", {"Χαράλαμπος"}},
      {"Xristos", {"Χρήστος"}},
      {"Christos", {"Χρήστος"}},
      {"Alexis", {"Αλέξανδρος", "Αλέξιος"}},
      {" Vaggelis ", {"Ευάγγελος"}},
      {"Lefteris", {"Ελευθέριος"}},
      {"Panayiotis", {"Παναγιώτης"}},
      // x for χ, h for η and u for υ, as Greeks often write them.
      {"Mixalhs", {"Μιχαήλ"}},
      {"Kuriakos", {"Κυριάκος"}},
      {"Spuros", {"Σπυρίδων"}},
      {"Elenh", {"Ελένη"}},
      {"Dhmhtrhs", {"Δημήτριος"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lookUpName(c.typed).fullNames, c.fullNames) << c.typed;
  }
  const NameLookup typo = lookUpName("Γεωργιοςς");
  EXPECT_TRUE(typo.fullNames.empty());
  ASSERT_FALSE(typo.suggestions.empty());
  EXPECT_EQ(typo.suggestions[0], "Γεώργιος");
  // A genitive or an accusative, Greek or Latin, is offered its name.
  for (const char* typed : {"Γεωργίου", "Γιώργο", "Giorgo", "Georgiou"}) {
    const NameLookup near = lookUpName(typed);
    EXPECT_TRUE(near.fullNames.empty()) << typed;
    ASSERT_FALSE(near.suggestions.empty()) << typed;
    EXPECT_TRUE(std::ranges::any_of(near.suggestions, [](auto name) {
      return name == "Γεώργιος" || name == "Γιώργος";
    })) << typed;
  }
  EXPECT_TRUE(lookUpName("   ").fullNames.empty());
  EXPECT_TRUE(lookUpName("   ").suggestions.empty());
  const NameLookup nothing = lookUpName("Ξξξξξξξξξξ");
  EXPECT_TRUE(nothing.fullNames.empty());
  EXPECT_TRUE(nothing.suggestions.empty());
  // A name of any length is answered at once, without suggestions.
  EXPECT_TRUE(lookUpName(std::string(100000, 'x')).suggestions.empty());
  EXPECT_TRUE(lookUpName(std::string(100000, 'a')).suggestions.empty());
}

// A name's days in a civil year, in order, each once: on the old calendar
// Christmas of the year before falls on 7 January.
TEST(NameDaysIn, TheDaysOfTheCivilYear) {
  const auto christmasNames = lookUpName("Χρήστος").fullNames;
  const auto days = nameDaysIn(2027, christmasNames, ChurchCalendar::Old);
  ASSERT_FALSE(days.empty());
  EXPECT_EQ(days.front().day, gregorianDay(2027, 1, 7));
  const auto onNew = nameDaysIn(2027, christmasNames, ChurchCalendar::New);
  ASSERT_FALSE(onNew.empty());
  EXPECT_EQ(onNew.back().day, gregorianDay(2027, 12, 25));
  EXPECT_TRUE(std::is_sorted(
      onNew.begin(), onNew.end(),
      [](const NameDay& a, const NameDay& b) { return a.day < b.day; }));
}

}  // namespace
}  // namespace diarkes
