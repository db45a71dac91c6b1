// The rows the generator writes for a small table of the data file's
// format (rows_fixture.txt), read back through church_table.hpp: every
// field of every line arrives, in the order the header promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "church/church_table.hpp"
#include "text/folded_text.hpp"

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
  bool keptOnSunday;
  Rank rank;
  std::string_view feast;
  std::string_view names;
  int keptFrom;
};

// A row's names as the data file writes them: "A, B".
std::string joinedNames(const Commemoration& c) {
  std::string joined;
  for (const std::uint16_t name :
       std::span(commemorationNames).subspan(c.names.first, c.names.count)) {
    joined += joined.empty() ? "" : ", ";
    joined += std::string_view(fullNames[name].name);
  }
  return joined;
}

auto fields(const Commemoration& c) {
  return std::tuple(c.fromEaster, c.month, c.day, c.easterOffset,
                    c.movesAfterEaster, c.movedOffset, c.keptOnSunday, c.rank,
                    std::string_view(c.feast), joinedNames(c), c.keptFrom);
}

auto fields(const Row& c) {
  return std::tuple(c.fromEaster, c.month, c.day, c.easterOffset,
                    c.movesAfterEaster, c.movedOffset, c.keptOnSunday, c.rank,
                    c.feast, c.names, c.keptFrom);
}

TEST(TableRows, AllLinesInTheOrderOfTheYearThenFromEaster) {
  const Row expected[] = {
      {false, 1, 1, 0, false, 0, false, Rank::feast, "Περιτομή του Κυρίου", "",
       0},
      {false, 1, 1, 0, false, 0, false, Rank::feast,
       "Αγίου Βασιλείου του Μεγάλου", "Βασίλειος, Βασιλική", 0},
      {false, 2, 29, 0, false, 0, false, Rank::saint, "Οσίου Κασσιανού",
       "Κασσιανός", 0},
      {false, 4, 23, 0, true, 1, false, Rank::feast,
       "Αγίου Γεωργίου του Τροπαιοφόρου", "Γεώργιος, Γεωργία", 0},
      {false, 11, 9, 0, false, 0, false, Rank::feast, "Αγίου Νεκταρίου",
       "Νεκτάριος, Νεκταρία", 1961},
      {false, 12, 18, 0, false, 0, true, Rank::feast,
       "Κυριακή προ της Χριστού Γεννήσεως", "", 0},
      {false, 12, 25, 0, false, 0, false, Rank::great, "Χριστούγεννα",
       "Χρήστος, Χριστίνα", 0},
      {true, 0, 0, -35, false, 0, false, Rank::feast,
       "Κυριακή του Γρηγορίου Παλαμά", "", 1368},
      {true, 0, 0, -8, false, 0, false, Rank::feast, "Σάββατο του Λαζάρου",
       "Λάζαρος", 0},
      {true, 0, 0, 7, false, 0, false, Rank::feast, "Κυριακή του Θωμά", "Θωμάς",
       0},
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

std::vector<std::string_view> namesUnder(std::string_view key) {
  std::vector<std::string_view> names;
  for (const NameKey& row : nameKeys) {
    if (std::string_view(row.key) == key) {
      for (const std::uint16_t name :
           std::span(nameKeyNames).subspan(row.first, row.count)) {
        names.emplace_back(fullNames[name].name);
      }
    }
  }
  return names;
}

TEST(TableRows, TheIndexesOfNamesAndOfTheDaysThatMove) {
  // Every full name once, by its bytes, with the rows that celebrate it.
  std::vector<std::string_view> names;
  for (const FullName& name : fullNames) {
    names.emplace_back(name.name);
  }
  EXPECT_EQ(names, (std::vector<std::string_view>{
                       "Βασίλειος", "Βασιλική", "Γεωργία", "Γεώργιος", "Θωμάς",
                       "Κασσιανός", "Λάζαρος", "Νεκτάριος", "Νεκταρία",
                       "Χρήστος", "Χριστίνα"}));
  for (const FullName& name : fullNames) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < commemorations.size(); ++i) {
      if (joinedNames(commemorations[i]).find(std::string_view(name.name)) !=
          std::string::npos) {
        rows.push_back(i);
      }
    }
    const auto days = std::span(fullNameDays).subspan(name.first, name.count);
    EXPECT_EQ(std::vector<std::size_t>(days.begin(), days.end()), rows)
        << std::string_view(name.name);
  }
  // The keys by their bytes, each once; a name and its short forms found
  // under their Greek and Latin keys.
  EXPECT_TRUE(std::ranges::is_sorted(nameKeys, [](auto a, auto b) {
    return std::string_view(a.key) <= std::string_view(b.key);
  }));
  using Names = std::vector<std::string_view>;
  EXPECT_EQ(namesUnder(foldedKey("Γιώργος")), Names{"Γεώργιος"});
  EXPECT_EQ(namesUnder(latinKey("Γιώργος")), Names{"Γεώργιος"});
  EXPECT_EQ(namesUnder(foldedKey("Γεώργιος")), Names{"Γεώργιος"});
  EXPECT_EQ(namesUnder(latinKey("Georgios")), Names{"Γεώργιος"});
  EXPECT_EQ(namesUnder(foldedKey("Βάσος")), Names{"Βασίλειος"});
  EXPECT_EQ(namesUnder(latinKey("Vasos")), Names{"Βασίλειος"});
  // The names offered for a typo: the full names in the table's order,
  // then the short forms.
  ASSERT_EQ(knownNames.size(), 15U);
  EXPECT_EQ(std::string_view(knownNames[0].name), "Βασίλειος");
  EXPECT_EQ(std::string_view(knownNames[11].name), "Βάσος");
  EXPECT_EQ(std::string_view(knownNames[11].latinKey), latinKey("Βάσος"));
  EXPECT_EQ(std::string_view(knownNames[11].greekKey), foldedKey("Βάσος"));
  // Saint George, the one row that moves with Easter, and the Sunday
  // before Christmas, kept on a Sunday.
  ASSERT_EQ(movedCommemorations.size(), 2U);
  EXPECT_TRUE(commemorations[movedCommemorations[0]].movesAfterEaster);
  EXPECT_TRUE(commemorations[movedCommemorations[1]].keptOnSunday);
}

}  // namespace
}  // namespace diarkes
