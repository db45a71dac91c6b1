// The movable feasts of the church year: each falls a fixed number of days
// before or after Easter Sunday, the Orthodox ones counted from the Julian
// Easter, the Western ones from the Gregorian Easter.
#pragma once

#include <array>
#include <string_view>

#include "calendar/date_conversion.hpp"
#include "calendar/day_count.hpp"
#include "calendar/easter.hpp"
#include "text/cp737.hpp"

namespace diarkes {

struct MovableFeast {
  std::string_view id;       // ASCII, for scripts: "clean-monday"
  std::string_view name;     // code page 737
  std::string_view english;  // ASCII
  int daysFromEaster;
};

namespace feastnames {
inline constexpr auto triodion = cp737("Τριώδιο");
inline constexpr auto cleanMonday = cp737("Καθαρά Δευτέρα");
// Code page 737 has no iota with both diaeresis and accent: "ϊ" stands in.
inline constexpr auto palmSunday = cp737("Κυριακή των Βαϊων");
inline constexpr auto goodFriday = cp737("Μεγάλη Παρασκευή");
inline constexpr auto easter = cp737("Πάσχα");
inline constexpr auto ascension = cp737("Αναλήψεως");
inline constexpr auto pentecost = cp737("Πεντηκοστή");
inline constexpr auto holySpirit = cp737("Αγίου Πνεύματος");
inline constexpr auto allSaints = cp737("Αγίων Πάντων");
inline constexpr auto ashWednesday = cp737("Τετάρτη της Τέφρας");
}  // namespace feastnames

// In the order of the year. The Triodion opens on the Sunday of the
// Publican and the Pharisee, ten weeks before Easter.
inline constexpr std::array<MovableFeast, 9> orthodoxFeasts = {{
    {"triodion", feastnames::triodion, "Triodion", -70},
    {"clean-monday", feastnames::cleanMonday, "Clean Monday", -48},
    {"palm-sunday", feastnames::palmSunday, "Palm Sunday", -7},
    {"good-friday", feastnames::goodFriday, "Good Friday", -2},
    {"easter", feastnames::easter, "Easter", 0},
    {"ascension", feastnames::ascension, "Ascension", 39},
    {"pentecost", feastnames::pentecost, "Pentecost", 49},
    {"holy-spirit", feastnames::holySpirit, "Whit Monday", 50},
    {"all-saints", feastnames::allSaints, "All Saints", 56},
}};

inline constexpr std::array<MovableFeast, 5> westernFeasts = {{
    {"ash-wednesday", feastnames::ashWednesday, "Ash Wednesday", -46},
    {"good-friday", feastnames::goodFriday, "Good Friday", -2},
    {"easter", feastnames::easter, "Easter", 0},
    {"ascension", feastnames::ascension, "Ascension", 39},
    {"pentecost", feastnames::pentecost, "Pentecost", 49},
}};

// DayCount of the Orthodox Easter of a year [1, 2599].
constexpr DayCount orthodoxEasterCount(int year) {
  const CalendarDate easter = orthodoxEaster(year);
  return julianDayCount(easter.year, easter.month, easter.day);
}

// DayCount of the Western Easter of a year [1583, 2599].
constexpr DayCount westernEasterCount(int year) {
  return gregorianDayCount(westernEaster(year));
}

// The Orthodox Clean Monday of 2027 is 15 March and its Pentecost 20 June
// (Gregorian).
static_assert(gregorianDateOf(orthodoxEasterCount(2027) +
                              orthodoxFeasts[1].daysFromEaster) ==
              CalendarDate{2027, 3, 15});
static_assert(gregorianDateOf(orthodoxEasterCount(2027) +
                              orthodoxFeasts[6].daysFromEaster) ==
              CalendarDate{2027, 6, 20});

}  // namespace diarkes
