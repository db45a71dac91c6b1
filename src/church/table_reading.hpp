// The reading of the plain-text tables of the church year that the build's
// generators share: fields and days as the data files write them, and the
// faults reported by line. A header of the build machine's programs only.
#pragma once

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/calendar_rules.hpp"
#include "calendar/movable_feasts.hpp"
#include "text/utf8.hpp"

namespace diarkes::tablereading {

// The days from Easter a line may be counted.
inline constexpr int earliestOffset = earliestEasterOffset;
inline constexpr int latestOffset = latestEasterOffset;
static_assert(earliestOffset == -70 && latestOffset == 63,
              "the fault messages name E-70 and E+63");
using diarkes::firstYear;
using diarkes::lastYear;

// The faults found, each reported at once as "PATH:LINE: what".
struct Faults {
  std::string path;
  int count = 0;
  void add(int line, const std::string& what) {
    std::cerr << path << ':' << line << ": " << what << '\n';
    ++count;
  }
};

inline std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

inline std::vector<std::string_view> split(std::string_view text,
                                           std::string_view separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto at = text.find(separator);
    parts.push_back(trim(text.substr(0, at)));
    if (at == std::string_view::npos) {
      return parts;
    }
    text.remove_prefix(at + separator.size());
  }
}

using diarkes::isUtf8;

// A number of 1 to 4 decimal digits, or nothing.
inline std::optional<int> number(std::string_view text) {
  if (text.empty() || text.size() > 4) {
    return std::nullopt;
  }
  int value = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') {
      return std::nullopt;
    }
    value = value * 10 + (digit - '0');
  }
  return value;
}

// A day of a rule or a holiday.
struct Day {
  bool fromEaster = false;
  int month = 0;
  int day = 0;
  int offset = 0;
};

// The text between single quotes, for a message.
inline std::string quote(std::string_view text) {
  std::string quoted(1, '\'');
  quoted += text;
  quoted += '\'';
  return quoted;
}

// MM-DD or E+N, E-N; what is wrong with it otherwise.
inline std::optional<std::string> readDay(std::string_view text, Day& day) {
  const std::string quoted = quote(text);
  if (text.starts_with('E')) {
    const auto value = text.size() > 2 && (text[1] == '+' || text[1] == '-')
                           ? number(text.substr(2))
                           : std::nullopt;
    if (!value) {
      return "the day " + quoted + " is not E+N or E-N";
    }
    day = {true, 0, 0, text[1] == '-' ? -*value : *value};
    if (day.offset < earliestOffset || day.offset > latestOffset) {
      return "the day " + quoted + " is outside E-70 to E+63";
    }
    return std::nullopt;
  }
  const auto month = text.size() == 5 && text[2] == '-'
                         ? number(text.substr(0, 2))
                         : std::nullopt;
  const auto dayOfMonth = month ? number(text.substr(3, 2)) : std::nullopt;
  if (!month || !dayOfMonth) {
    return "the day " + quoted + " is not MM-DD, E+N or E-N";
  }
  if (*month == 2 && *dayOfMonth == 29) {
    return "29 February is not a day of every year";
  }
  if (*month < 1 || *month > 12 || *dayOfMonth < 1 ||
      *dayOfMonth > commonMonthLengths[*month - 1]) {
    return "the day " + quoted + " does not exist";
  }
  day = {false, *month, *dayOfMonth, 0};
  return std::nullopt;
}

inline std::string dayLiteral(const Day& day) {
  std::string out(day.fromEaster ? "{true, " : "{false, ");
  for (const int value : {day.month, day.day}) {
    out += std::to_string(value);
    out += ", ";
  }
  out += std::to_string(day.offset);
  out += '}';
  return out;
}

inline std::string literal(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
    }
    out += c;
  }
  return out + '"';
}

// Writes a generated table to its file, whole or not at all: a file that
// cannot be written is removed, so the build never compiles half a table.
inline int writeGenerated(const std::string& outputPath,
                          const std::string& text) {
  std::ofstream output(outputPath, std::ios::binary | std::ios::trunc);
  output << text;
  output.close();
  if (!output) {
    std::cerr << outputPath << ": cannot be written\n";
    std::remove(outputPath.c_str());
    return 1;
  }
  return 0;
}

}  // namespace diarkes::tablereading
