// The table of the church year: the feasts and name days of
// data/church_year.txt, validated and turned into constant arrays by the
// build (church_table_generator). The program reads no file at run time.
//
// A commemoration is either a fixed day of the church calendar (month and
// day, 29 February included) or a day counted from Easter. Some fixed days
// move with Easter: such a day is kept on Easter + movedOffset whenever it
// falls before that day (23 April, Saint George, goes to Easter Monday when
// it falls on or before Easter); others are kept on the Sunday on or after
// their date (the Sunday of the Forefathers, 11 to 17 December). Which
// civil calendar a fixed day is read on,
// and what becomes of 29 February in a common year, are the church module's
// rules, not the table's.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace diarkes {

enum class Rank : std::uint8_t {
  great,  // the twelve great feasts and Easter
  feast,  // a major commemoration, printed in red on a Greek wall calendar
  saint,  // a commemoration carried for its name days
};

// A text of the table, UTF-8: where it starts in the table's one array of
// texts and its length in bytes. The rows hold no pointer, so that loading
// the program relocates nothing of the table; a text is read as the
// string_view it is.
struct TableText {
  std::uint32_t offset;
  std::uint32_t size;

  constexpr bool empty() const { return size == 0; }
  constexpr operator std::string_view() const;  // defined below the texts
  friend constexpr bool operator==(const TableText& text,
                                   std::string_view other) {
    return std::string_view(text) == other;
  }
};

// The full names a commemoration celebrates: the indexes into fullNames of
// commemorationNames[first, first + count), in the order of the data.
struct NameList {
  std::uint16_t first;
  std::uint16_t count;
};

struct Commemoration {
  bool fromEaster;        // counted from Easter instead of a month and day
  int month;              // [1, 12] of a fixed day; 0 when fromEaster
  int day;                // [1, 31] of a fixed day; 0 when fromEaster
  int easterOffset;       // days after Easter [-70, 63] when fromEaster
  bool movesAfterEaster;  // a fixed day kept on Easter + movedOffset when
                          // it falls before that day
  int movedOffset;        // [1, 63] when movesAfterEaster, else 0
  bool keptOnSunday;      // a fixed day kept on the Sunday on or after it
                          // (at most 25 December, so in its own year)
  Rank rank;
  TableText feast;  // as a Greek calendar prints it
  NameList names;   // the full names celebrated, none when the day is no
                    // one's name day
  int keptFrom;     // the first year it is kept, [1001, 2599], for a saint
                    // who lived after the year 1000; 0 when it is kept in
                    // every year
};

// A common short form of a full name: Γιώργος for Γεώργιος. A short form may
// stand for more than one full name (one row each); no short form is
// itself a full name of the table.
struct ShortName {
  TableText shortForm;
  TableText fullName;  // a name of some Commemoration's names
};

// A full name of the table and the commemorations it is celebrated on: the
// indexes into commemorations of fullNameDays[first, first + count).
struct FullName {
  TableText name;
  std::uint32_t first;
  std::uint32_t count;
};

// A key a typed name is folded to (foldedKey of a Greek name, latinKey of
// any) and the full names it stands for: the indexes into fullNames of
// nameKeyNames[first, first + count), the full names of the table that
// fold to the key first, in the table's order, then those of the short
// forms that do.
struct NameKey {
  TableText key;
  std::uint32_t first;
  std::uint32_t count;
};

// A name offered when a typed one matches nothing: the full names in the
// order of the table, then the short forms, each once, with their keys.
struct KnownName {
  TableText name;
  TableText greekKey;  // foldedKey
  TableText latinKey;  // latinKey
};

}  // namespace diarkes

// Defines tableTexts, commemorationRows, commemorationNames, shortNameRows,
// fullNameRows, fullNameDays, nameKeyRows, nameKeyNames, knownNameRows and
// movedRows.
#include "church/church_table_rows.hpp"

namespace diarkes {

constexpr TableText::operator std::string_view() const {
  return {&tableTexts[offset], size};
}

// A text of the table as a JSON library that finds its types' to_json by
// argument-dependent lookup writes it: as the string it is.
template <typename Json>
void to_json(Json& json, const TableText& text) {
  json = std::string_view(text);
}

// The fixed days in the order of the year (1 January first), then the days
// counted from Easter by offset; the days of one date in the data file's
// order.
inline constexpr std::span<const Commemoration> commemorations{
    commemorationRows};
static_assert(commemorationRows.size() < 0xFFFF);
static_assert(commemorationNames.size() < 0xFFFF);

// Ordered by short form (UTF-8 bytes), then by full name.
inline constexpr std::span<const ShortName> shortNames{shortNameRows};

// Every full name once, ordered by its UTF-8 bytes.
inline constexpr std::span<const FullName> fullNames{fullNameRows};
static_assert(fullNameRows.size() < 0xFFFF);

// Every key once, ordered by its bytes.
inline constexpr std::span<const NameKey> nameKeys{nameKeyRows};

inline constexpr std::span<const KnownName> knownNames{knownNameRows};

// The indexes of the commemorations kept away from their date, with Easter
// (movesAfterEaster) or on a Sunday (keptOnSunday), in the table's order.
inline constexpr std::span<const std::uint16_t> movedCommemorations{movedRows};

}  // namespace diarkes
