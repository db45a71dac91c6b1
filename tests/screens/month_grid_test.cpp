#include <gtest/gtest.h>

#include "calendar/calendar_rules.hpp"
#include "screens/month_texts.hpp"
#include "text/cp737.hpp"

namespace diarkes {
namespace {

TEST(MonthNames, GreekCapitalsPaddedToTwelveCells) {
  const char* const expected[12] = {
      "ΙΑΝΟΥΑΡΙΟΣ  ", "ΦΕΒΡΟΥΑΡΙΟΣ ", "ΜΑΡΤΙΟΣ     ", "ΑΠΡΙΛΙΟΣ    ",
      "ΜΑΙΟΣ       ", "ΙΟΥΝΙΟΣ     ", "ΙΟΥΛΙΟΣ     ", "ΑΥΓΟΥΣΤΟΣ   ",
      "ΣΕΠΤΕΜΒΡΙΟΣ ", "ΟΚΤΩΒΡΙΟΣ   ", "ΝΟΕΜΒΡΙΟΣ   ", "ΔΕΚΕΜΒΡΙΟΣ  ",
  };
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(utf8FromCp737(monthNames[i]), expected[i]) << "month " << i + 1;
  }
}

TEST(MonthLengths, CommonYear) {
  const int expected[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(commonMonthLengths[i], expected[i]) << "month " << i + 1;
  }
}

}  // namespace
}  // namespace diarkes
