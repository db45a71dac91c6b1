// The rows the generator writes for a small table of the data file's
// format (rows_fixture.txt), read back through church_table.hpp: every
// field of every line arrives, in the order the header promises.
#include <gtest/gtest.h>

#include <string_view>
#include <tuple>
#include <utility>

#include "church/church_table.hpp"

namespace diarkes {
namespace {

// A row as the test writes it: its texts as themselves.
struct Row {
  bool fromEaster;
  int month;
  int day;
  int easterOffset;
  bool movesAfterEaster;
  int movedOffset;
  Rank rank;
  std::string_view feast;
  std::string_view names;
  int keptFrom;
};

auto fields(const Commemoration& c) {
  return std::tuple(c.fromEaster, c.month, c.day, c.easterOffset,
                    c.movesAfterEaster, c.movedOffset, c.rank,
                    std::string_view(c.feast), std::string_view(c.names),
                    c.keptFrom);
}

auto fields(const Row& c) {
  return std::tuple(c.fromEaster, c.month, c.day, c.easterOffset,
                    c.movesAfterEaster, c.movedOffset, c.rank, c.feast, c.names,
                    c.keptFrom);
}

TEST(TableRows, AllLinesInTheOrderOfTheYearThenFromEaster) {
  const Row expected[] = {
      {false, 1, 1, 0, false, 0, Rank::feast, "Περιτομή του Κυρίου", "", 0},
      {false, 1, 1, 0, false, 0, Rank::feast, "Αγίου Βασιλείου του Μεγάλου",
       "Βασίλειος, Βασιλική", 0},
      {false, 2, 29, 0, false, 0, Rank::saint, "Οσίου Κασσιανού", "Κασσιανός",
       0},
      {false, 4, 23, 0, true, 1, Rank::feast, "Αγίου Γεωργίου του Τροπαιοφόρου",
       "Γεώργιος, Γεωργία", 0},
      {false, 11, 9, 0, false, 0, Rank::feast, "Αγίου Νεκταρίου",
       "Νεκτάριος, Νεκταρία", 1961},
      {false, 12, 25, 0, false, 0, Rank::great, "Χριστούγεννα",
       "Χρήστος, Χριστίνα", 0},
      {true, 0, 0, -35, false, 0, Rank::feast, "Κυριακή του Γρηγορίου Παλαμά",
       "", 1368},
      {true, 0, 0, -8, false, 0, Rank::feast, "Σάββατο του Λαζάρου", "Λάζαρος",
       0},
      {true, 0, 0, 7, false, 0, Rank::feast, "Κυριακή του Θωμά", "Θωμάς", 0},
  };
  ASSERT_EQ(commemorations.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(fields(commemorations[i]), fields(expected[i])) << "row " << i;
  }
}

TEST(TableRows, ShortFormsOneARowOrderedByShortForm) {
  const std::pair<std::string_view, std::string_view> expected[] = {
      {"Βάσος", "Βασίλειος"},
      {"Βασίλης", "Βασίλειος"},
      {"Γιώργης", "Γεώργιος"},
      {"Γιώργος", "Γεώργιος"},
  };
  ASSERT_EQ(shortNames.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(std::string_view(shortNames[i].shortForm), expected[i].first)
        << "row " << i;
    EXPECT_EQ(std::string_view(shortNames[i].fullName), expected[i].second)
        << "row " << i;
  }
}

}  // namespace
}  // namespace diarkes
