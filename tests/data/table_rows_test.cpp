// The rows the generator writes for a small table of the data file's
// format (rows_fixture.txt), read back through church_table.hpp: every
// field of every line arrives, in the order the header promises.
#include <gtest/gtest.h>

#include <string_view>
#include <tuple>

#include "church/church_table.hpp"

namespace diarkes {
namespace {

auto fields(const Commemoration& c) {
  return std::tuple(c.fromEaster, c.month, c.day, c.easterOffset,
                    c.movesAfterEaster, c.movedOffset, c.rank, c.feast,
                    c.names);
}

TEST(TableRows, AllLinesInTheOrderOfTheYearThenFromEaster) {
  const Commemoration expected[] = {
      {false, 1, 1, 0, false, 0, Rank::feast, "Περιτομή του Κυρίου", ""},
      {false, 1, 1, 0, false, 0, Rank::feast, "Αγίου Βασιλείου του Μεγάλου",
       "Βασίλειος, Βασιλική"},
      {false, 2, 29, 0, false, 0, Rank::saint, "Οσίου Κασσιανού", "Κασσιανός"},
      {false, 4, 23, 0, true, 1, Rank::feast, "Αγίου Γεωργίου του Τροπαιοφόρου",
       "Γεώργιος, Γεωργία"},
      {false, 12, 25, 0, false, 0, Rank::great, "Χριστούγεννα",
       "Χρήστος, Χριστίνα"},
      {true, 0, 0, -8, false, 0, Rank::feast, "Σάββατο του Λαζάρου", "Λάζαρος"},
      {true, 0, 0, 7, false, 0, Rank::feast, "Κυριακή του Θωμά", "Θωμάς"},
  };
  ASSERT_EQ(commemorations.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(fields(commemorations[i]), fields(expected[i])) << "row " << i;
  }
}

TEST(TableRows, ShortFormsOneARowOrderedByShortForm) {
  const ShortName expected[] = {
      {"Βάσος", "Βασίλειος"},
      {"Βασίλης", "Βασίλειος"},
      {"Γιώργης", "Γεώργιος"},
      {"Γιώργος", "Γεώργιος"},
  };
  ASSERT_EQ(shortNames.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(shortNames[i].shortForm, expected[i].shortForm) << "row " << i;
    EXPECT_EQ(shortNames[i].fullName, expected[i].fullName) << "row " << i;
  }
}

}  // namespace
}  // namespace diarkes
