// The public holidays of Greece: a year as the state's list gives it, the
// days before and after the year each was instituted, the civil calendar of
// Greece before and after 1923, and the days counted from Easter.
#include "church/holidays.hpp"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "calendar/date_conversion.hpp"
#include "calendar/movable_feasts.hpp"

namespace diarkes {
namespace {

DayCount gregorian(int year, int month, int day) {
  return gregorianDayCount({year, month, day});
}
DayCount julian(int year, int month, int day) {
  return julianDayCount(year, month, day);
}

std::string_view idOn(DayCount day) {
  const auto holiday = publicHolidayOn(day);
  return holiday ? holiday->id : std::string_view("-");
}

// The holidays of 2027 as the list of thraki-business.com ("Επίσημες
// Αργίες 2027") gives them: Clean Monday 15 March, Good Friday 30 April,
// Easter 2 and 3 May, the Holy Spirit 21 June.
TEST(PublicHolidays, TheYear2027) {
  const std::vector<DayCount> expected = {
      gregorian(2027, 1, 1),  gregorian(2027, 1, 6),   gregorian(2027, 3, 15),
      gregorian(2027, 3, 25), gregorian(2027, 4, 30),  gregorian(2027, 5, 1),
      gregorian(2027, 5, 2),  gregorian(2027, 5, 3),   gregorian(2027, 6, 21),
      gregorian(2027, 8, 15), gregorian(2027, 10, 28), gregorian(2027, 12, 25),
      gregorian(2027, 12, 26)};
  std::vector<DayCount> days;
  for (const DatedHoliday& holiday : publicHolidaysIn(2027)) {
    days.push_back(holiday.day);
    EXPECT_EQ(holiday.holiday.mayMove, holiday.holiday.id == "labour-day");
  }
  EXPECT_EQ(days, expected);
}

TEST(PublicHolidays, BeforeAndAfterTheYearOfInstitution) {
  struct Case {
    DayCount day;
    std::string_view id;
  };
  const Case cases[] = {
      // 25 March from the decree of 1838, on the Julian civil calendar.
      {julian(1837, 3, 25), "-"},
      {julian(1838, 3, 25), "independence"},
      // 28 October from the decree of 1944.
      {gregorian(1943, 10, 28), "-"},
      {gregorian(1944, 10, 28), "ochi-day"},
      // 1 May from the law of 1981; in 2016 it was Easter Sunday.
      {gregorian(1980, 5, 1), "-"},
      {gregorian(1981, 5, 1), "labour-day"},
      {gregorian(2016, 5, 1), "easter"},
      {gregorian(2017, 5, 1), "labour-day"},
      // None before the state: Christmas of 1829.
      {julian(1829, 12, 25), "-"},
      {julian(1830, 12, 25), "christmas"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(idOn(c.day), c.id) << julianDateOf(c.day).year;
  }
  EXPECT_TRUE(publicHolidaysIn(1829).empty());
  EXPECT_EQ(publicHolidaysIn(1830).size(), 10U);
  EXPECT_EQ(publicHolidaysIn(1944).size(), 12U);
}

TEST(PublicHolidays, TheCivilCalendarOfGreece) {
  struct Case {
    DayCount day;
    std::string_view id;
  };
  const Case cases[] = {
      // Julian up to 15 February 1923: Christmas 1900 was 7 January 1901
      // (Gregorian), 25 March 1900 was 7 April.
      {julian(1900, 12, 25), "christmas"},
      {gregorian(1900, 12, 25), "-"},
      {julian(1900, 3, 25), "independence"},
      {julian(1923, 1, 6), "theophany"},
      // Gregorian from 1 March 1923, while the church kept the Julian
      // calendar until March 1924: 25 March 1923 is the civil one.
      {gregorian(1923, 3, 25), "independence"},
      {julian(1923, 3, 25), "-"},
      {gregorian(1923, 12, 25), "christmas"},
      // The days from Easter (2 May 2027, 20 April 2025).
      {gregorian(2027, 3, 15), "clean-monday"},
      {gregorian(2027, 4, 30), "good-friday"},
      {gregorian(2027, 6, 21), "holy-spirit"},
      {gregorian(2025, 4, 21), "easter-monday"},
      {gregorian(2025, 6, 9), "holy-spirit"},
      {gregorian(2025, 4, 22), "-"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(idOn(c.day), c.id) << julianDateOf(c.day).year;
  }
  // 1923 lost 16 to 28 February, none of them a holiday: eleven days (no
  // 1 May nor 28 October yet), New Year Julian and Christmas Gregorian.
  const auto year1923 = publicHolidaysIn(1923);
  ASSERT_EQ(year1923.size(), 11U);
  EXPECT_EQ(year1923.front().day, julian(1923, 1, 1));
  EXPECT_EQ(year1923.back().day, gregorian(1923, 12, 26));
}

// Over the range, the holidays of a year are exactly the days of that
// civil year on which publicHolidayOn finds one.
TEST(PublicHolidays, TheYearsListIsTheDaysOfTheYear) {
  for (int year = 1830; year <= lastYear; year += 13) {
    const auto listed = publicHolidaysIn(year);
    std::size_t next = 0;
    const DayCount first =
        year <= 1923 ? julian(year, 1, 1) : gregorian(year, 1, 1);
    const DayCount last =
        year < 1923 ? julian(year, 12, 31) : gregorian(year, 12, 31);
    for (DayCount day = first; day <= last; ++day) {
      if (!publicHolidayOn(day)) {
        continue;
      }
      ASSERT_LT(next, listed.size()) << year;
      EXPECT_EQ(listed[next].day, day) << year;
      // Two holidays on one day (Easter on 1 May): both are listed.
      while (next < listed.size() && listed[next].day == day) {
        ++next;
      }
    }
    EXPECT_EQ(next, listed.size()) << year;
  }
}

}  // namespace
}  // namespace diarkes
