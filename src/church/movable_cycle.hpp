// The movable feasts of the church year by name: each falls a fixed number
// of days before or after Easter Sunday, the Orthodox ones counted from the
// Julian Easter, the Western ones from the Gregorian Easter (before 1583 the
// West kept Easter by the same Julian computus as the East).
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "calendar/day_count.hpp"

namespace diarkes {

struct MovableFeast {
  std::string_view id;       // ASCII, for scripts: "clean-monday"
  std::string_view name;     // UTF-8, as the Church of Greece writes it
  std::string_view english;  // ASCII
  int daysFromEaster;
  // The first year it is kept, as the church year's table gives it; 0 when
  // it is kept in every year.
  int keptFrom = 0;
};

// In the order of the year, from the Sunday of the Publican and the
// Pharisee, which opens the Triodion ten weeks before Easter, to All Saints,
// the Sunday after Pentecost: every day counted from Easter that the church
// year's table keeps as a feast (its saints' days counted from Easter are
// the table's alone), named as the table names it.
std::span<const MovableFeast> orthodoxFeasts();
// Ash Wednesday, Good Friday, Easter, Ascension and Pentecost.
std::span<const MovableFeast> westernFeasts();

// The computus a cycle of feasts is counted by in a year.
enum class Computus { Julian, Gregorian };

// A feast on its day.
struct DatedFeast {
  const MovableFeast* feast = nullptr;
  DayCount day = 0;
};

// The movable feasts of a year [1, 2599]: the Orthodox cycle from the
// Julian Easter, without those not yet kept in the year (the Sunday of
// Gregory Palamas before 1368: the second Sunday of Lent is then left
// unnamed, as the table leaves it).
std::vector<DatedFeast> orthodoxFeastsOf(int year);

// The Western cycle of a year [1, 2599], from the Gregorian Easter from 1583
// and from the Julian Easter (the same as the Orthodox) before.
std::vector<DatedFeast> westernFeastsOf(int year);
Computus westernComputus(int year);

}  // namespace diarkes
