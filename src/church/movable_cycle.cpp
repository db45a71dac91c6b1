#include "church/movable_cycle.hpp"

#include <algorithm>

#include "calendar/easter.hpp"
#include "calendar/movable_feasts.hpp"
#include "church/church_table.hpp"

namespace diarkes {

namespace {

// The name of a day counted from Easter as the church year's table writes
// it, which is the one place the names of the movable days are kept; empty
// where the table has no feast on that day.
constexpr bool isCycleFeast(const Commemoration& commemoration) {
  return commemoration.fromEaster && commemoration.rank != Rank::saint;
}

// The row of the table for a day of the cycle, as its place in the table
// (a place, not a pointer, so that it is found alike in every build, the
// sanitizers' included); commemorations.size() when the table has none.
constexpr std::size_t tableRow(int daysFromEaster) {
  for (std::size_t row = 0; row < commemorations.size(); ++row) {
    if (isCycleFeast(commemorations[row]) &&
        commemorations[row].easterOffset == daysFromEaster) {
      return row;
    }
  }
  return commemorations.size();
}

constexpr MovableFeast fromTable(std::string_view id, std::string_view english,
                                 int daysFromEaster) {
  const std::size_t row = tableRow(daysFromEaster);
  if (row == commemorations.size()) {
    return {id, {}, english, daysFromEaster, 0};
  }
  return {id, commemorations[row].feast, english, daysFromEaster,
          commemorations[row].keptFrom};
}

constexpr MovableFeast orthodox[] = {
    fromTable("publican-and-pharisee",
              "Sunday of the Publican and the Pharisee", -70),
    fromTable("prodigal-son", "Sunday of the Prodigal Son", -63),
    fromTable("saturday-of-souls", "Saturday of Souls", -57),
    fromTable("meatfare-sunday", "Meatfare Sunday", -56),
    fromTable("cheesefare-sunday", "Cheesefare Sunday", -49),
    fromTable("clean-monday", "Clean Monday", -48),
    fromTable("sunday-of-orthodoxy", "Sunday of Orthodoxy", -42),
    fromTable("gregory-palamas", "Sunday of Gregory Palamas", -35),
    fromTable("veneration-of-the-cross",
              "Sunday of the Veneration of the Cross", -28),
    fromTable("john-climacus", "Sunday of John Climacus", -21),
    fromTable("akathist-saturday", "Saturday of the Akathist Hymn", -15),
    fromTable("mary-of-egypt", "Sunday of Mary of Egypt", -14),
    fromTable("lazarus-saturday", "Lazarus Saturday", -8),
    fromTable("palm-sunday", "Palm Sunday", -7),
    fromTable("holy-monday", "Holy Monday", -6),
    fromTable("holy-tuesday", "Holy Tuesday", -5),
    fromTable("holy-wednesday", "Holy Wednesday", -4),
    fromTable("holy-thursday", "Holy Thursday", -3),
    fromTable("good-friday", "Good Friday", -2),
    fromTable("holy-saturday", "Holy Saturday", -1),
    fromTable("easter", "Easter", 0),
    fromTable("bright-monday", "Bright Monday", 1),
    fromTable("life-giving-spring", "Friday of the Life-giving Spring", 5),
    fromTable("thomas-sunday", "Thomas Sunday", 7),
    fromTable("myrrh-bearers", "Sunday of the Myrrh-bearers", 14),
    fromTable("paralytic", "Sunday of the Paralytic", 21),
    fromTable("mid-pentecost", "Mid-Pentecost", 24),
    fromTable("samaritan-woman", "Sunday of the Samaritan Woman", 28),
    fromTable("blind-man", "Sunday of the Blind Man", 35),
    fromTable("ascension", "Ascension", 39),
    fromTable("holy-fathers", "Sunday of the Holy Fathers", 42),
    fromTable("saturday-of-souls-pentecost", "Saturday of Souls of Pentecost",
              48),
    fromTable("pentecost", "Pentecost", 49),
    fromTable("holy-spirit", "Monday of the Holy Spirit", 50),
    fromTable("all-saints", "All Saints", 56),
};

constexpr bool allNamed(std::span<const MovableFeast> feasts) {
  return std::ranges::all_of(
      feasts, [](const MovableFeast& feast) { return !feast.name.empty(); });
}
static_assert(allNamed(orthodox), "a movable day the table does not name");

// Every feast the table counts from Easter is a day of the list, so that
// the year's list shows every day of the cycle that the days themselves
// show.
constexpr bool listsEveryTableFeast(std::span<const MovableFeast> feasts) {
  return std::ranges::all_of(commemorations, [&](const Commemoration& row) {
    return !isCycleFeast(row) ||
           std::ranges::any_of(feasts, [&](const MovableFeast& feast) {
             return feast.daysFromEaster == row.easterOffset;
           });
  });
}
static_assert(listsEveryTableFeast(orthodox),
              "a feast of the table counted from Easter the list leaves out");

constexpr MovableFeast western[] = {
    {"ash-wednesday", "Τετάρτη της Τέφρας", "Ash Wednesday", -46, 0},
    {"good-friday", "Μεγάλη Παρασκευή", "Good Friday", -2, 0},
    {"easter", "Κυριακή του Πάσχα", "Easter", 0, 0},
    {"ascension", "Πέμπτη της Αναλήψεως", "Ascension", 39, 0},
    {"pentecost", "Κυριακή της Πεντηκοστής", "Pentecost", 49, 0},
};

// The offsets in the order of the year.
constexpr bool inOrder(std::span<const MovableFeast> feasts) {
  for (std::size_t i = 1; i < feasts.size(); ++i) {
    if (feasts[i - 1].daysFromEaster >= feasts[i].daysFromEaster) {
      return false;
    }
  }
  return true;
}
static_assert(inOrder(orthodox) && inOrder(western));

// The feasts kept in the year, on their days.
std::vector<DatedFeast> dated(std::span<const MovableFeast> feasts,
                              DayCount easter, int year) {
  std::vector<DatedFeast> days;
  days.reserve(feasts.size());
  for (const MovableFeast& feast : feasts) {
    if (feast.keptFrom <= year) {
      days.push_back({&feast, easter + feast.daysFromEaster});
    }
  }
  return days;
}

}  // namespace

std::span<const MovableFeast> orthodoxFeasts() { return orthodox; }

std::span<const MovableFeast> westernFeasts() { return western; }

std::vector<DatedFeast> orthodoxFeastsOf(int year) {
  return dated(orthodox, orthodoxEasterCount(year), year);
}

Computus westernComputus(int year) {
  return year >= firstGregorianEasterYear ? Computus::Gregorian
                                          : Computus::Julian;
}

std::vector<DatedFeast> westernFeastsOf(int year) {
  return dated(western,
               westernComputus(year) == Computus::Gregorian
                   ? westernEasterCount(year)
                   : orthodoxEasterCount(year),
               year);
}

}  // namespace diarkes
