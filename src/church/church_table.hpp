// The table of the church year: the feasts and name days of
// data/church_year.txt, validated and turned into constant arrays by the
// build (church_table_generator). The program reads no file at run time.
//
// A commemoration is either a fixed day of the church calendar (month and
// day, 29 February included) or a day counted from Easter. Some fixed days
// move with Easter: such a day is kept on Easter + movedOffset whenever it
// falls before that day (23 April, Saint George, goes to Easter Monday when
// it falls on or before Easter). Which civil calendar a fixed day is read on,
// and what becomes of 29 February in a common year, are the church module's
// rules, not the table's.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace diarkes {

enum class Rank : std::uint8_t {
  great,  // the twelve great feasts and Easter
  feast,  // a major commemoration, printed in red on a Greek wall calendar
  saint,  // a commemoration carried for its name days
};

struct Commemoration {
  bool fromEaster;        // counted from Easter instead of a month and day
  int month;              // [1, 12] of a fixed day; 0 when fromEaster
  int day;                // [1, 31] of a fixed day; 0 when fromEaster
  int easterOffset;       // days after Easter [-70, 63] when fromEaster
  bool movesAfterEaster;  // a fixed day kept on Easter + movedOffset when
                          // it falls before that day
  int movedOffset;        // [1, 63] when movesAfterEaster, else 0
  Rank rank;
  std::string_view feast;  // UTF-8, as a Greek calendar prints it
  std::string_view names;  // the full names celebrated, UTF-8, each one
                           // capitalised and accented, separated by ", ";
                           // empty when the day is no one's name day
  int keptFrom;            // the first year it is kept, [1001, 2599], for a
                           // saint who lived after the year 1000; 0 when it
                           // is kept in every year
};

// A common short form of a full name: Γιώργος for Γεώργιος. A short form may
// stand for more than one full name (one row each); no short form is
// itself a full name of the table.
struct ShortName {
  std::string_view shortForm;  // UTF-8
  std::string_view fullName;   // a name of some Commemoration's names
};

}  // namespace diarkes

// Defines commemorationRows and shortNameRows.
#include "church/church_table_rows.hpp"

namespace diarkes {

// The fixed days in the order of the year (1 January first), then the days
// counted from Easter by offset; the days of one date in the data file's
// order.
inline constexpr std::span<const Commemoration> commemorations{
    commemorationRows};

// Ordered by short form (UTF-8 bytes), then by full name.
inline constexpr std::span<const ShortName> shortNames{shortNameRows};

}  // namespace diarkes
