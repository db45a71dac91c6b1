// The real table of the church year, as the program has it compiled in:
// the great feasts are exactly the twelve and Easter, each on its day.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "church/church_table.hpp"

namespace diarkes {
namespace {

struct GreatFeast {
  bool fromEaster;
  int month;
  int day;
  int easterOffset;
  std::string_view feast;
};

TEST(ChurchYear, TheTwelveGreatFeastsAndEasterOnTheirDays) {
  const std::vector<GreatFeast> expected = {
      {false, 1, 6, 0, "Θεοφάνεια"},
      {false, 2, 2, 0, "Υπαπαντή του Κυρίου"},
      {false, 3, 25, 0, "Ευαγγελισμός της Θεοτόκου"},
      {false, 8, 6, 0, "Μεταμόρφωση του Σωτήρος"},
      {false, 8, 15, 0, "Κοίμηση της Θεοτόκου"},
      {false, 9, 8, 0, "Γέννηση της Θεοτόκου"},
      {false, 9, 14, 0, "Ύψωση του Τιμίου Σταυρού"},
      {false, 11, 21, 0, "Εισόδια της Θεοτόκου"},
      {false, 12, 25, 0, "Χριστούγεννα"},
      {true, 0, 0, -7, "Κυριακή των Βαΐων"},
      {true, 0, 0, 0, "Κυριακή του Πάσχα"},
      {true, 0, 0, 39, "Πέμπτη της Αναλήψεως"},
      {true, 0, 0, 49, "Κυριακή της Πεντηκοστής"},
  };
  std::vector<GreatFeast> great;
  for (const Commemoration& c : commemorations) {
    if (c.rank == Rank::great) {
      great.push_back({c.fromEaster, c.month, c.day, c.easterOffset, c.feast});
    }
  }
  ASSERT_EQ(great.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(great[i].fromEaster, expected[i].fromEaster) << i;
    EXPECT_EQ(great[i].month, expected[i].month) << expected[i].feast;
    EXPECT_EQ(great[i].day, expected[i].day) << expected[i].feast;
    EXPECT_EQ(great[i].easterOffset, expected[i].easterOffset)
        << expected[i].feast;
    EXPECT_EQ(great[i].feast, expected[i].feast);
  }
}

}  // namespace
}  // namespace diarkes
