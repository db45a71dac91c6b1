// day_rules_generator fasting|holidays DATA OUTPUT
//
// Reads the fasting rules (data/fasting_rules.txt) or the public holidays
// (data/holidays.txt), checks every line and writes the table as C++
// constant arrays for fasting_table.hpp or holiday_table.hpp. A fault in the
// data stops the build with "DATA:LINE: what is wrong", one line a fault,
// and no output is written. The formats are described at the top of the
// data files.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "church/table_reading.hpp"

namespace {

using namespace diarkes::tablereading;

// The fasting rules.
constexpr std::string_view kinds[] = {"none", "dairy", "fish", "oil", "strict"};
constexpr std::string_view weekdays[] = {"sun", "mon", "tue", "wed",
                                         "thu", "fri", "sat"};

struct Span {
  Day first;
  Day last;
};

struct Rule {
  int line = 0;
  std::string action;
  std::string kind;
  int weekdayBits = 0x7f;
  std::vector<Span> spans;
};

// DAY or DAY..DAY; what is wrong with it otherwise.
std::optional<std::string> readSpan(std::string_view text, Span& span) {
  const auto ends = split(text, "..");
  if (ends.size() > 2) {
    return "the span " + quote(text) + " has more than two ends";
  }
  if (auto fault = readDay(ends.front(), span.first)) {
    return fault;
  }
  if (auto fault = readDay(ends.back(), span.last)) {
    return fault;
  }
  if (span.first.fromEaster && span.last.fromEaster &&
      span.first.offset > span.last.offset) {
    return "the span " + quote(text) + " runs backwards";
  }
  return std::nullopt;
}

std::optional<std::string> readWeekdays(std::string_view text, Rule& rule) {
  if (text.empty()) {
    return std::nullopt;
  }
  rule.weekdayBits = 0;
  for (const std::string_view name : split(text, " ")) {
    const auto* at = std::ranges::find(weekdays, name);
    if (at == std::end(weekdays)) {
      return quote(name) + " is not a weekday (sun mon tue wed thu fri sat)";
    }
    const int bit = 1 << (at - std::begin(weekdays));
    if ((rule.weekdayBits & bit) != 0) {
      return "the weekday " + std::string(name) + " is given twice";
    }
    rule.weekdayBits |= bit;
  }
  return std::nullopt;
}

std::optional<std::string> readRuleFields(std::string_view text, Rule& rule) {
  const auto fields = split(text, "|");
  if (fields.size() != 4) {
    return "a rule has four fields, ACTION | KIND | DAYS | WEEKDAYS (" +
           std::to_string(fields.size()) + " found)";
  }
  if (fields[0] != "set" && fields[0] != "relax") {
    return "the action " + quote(fields[0]) + " is not set or relax";
  }
  rule.action = fields[0];
  if (std::ranges::find(kinds, fields[1]) == std::end(kinds)) {
    return "the kind " + quote(fields[1]) +
           " is not none, dairy, fish, oil or strict";
  }
  rule.kind = fields[1];
  if (fields[2] != "*") {
    const auto terms = split(fields[2], "&");
    if (terms.size() > 2) {
      return "a rule's days are at most two spans joined by &";
    }
    for (const std::string_view term : terms) {
      Span span;
      if (auto fault = readSpan(term, span)) {
        return fault;
      }
      rule.spans.push_back(span);
    }
  }
  return readWeekdays(fields[3], rule);
}

// Reads a rule's line into rules; what is wrong with it otherwise.
std::optional<std::string> readRule(std::string_view text, int line,
                                    std::vector<Rule>& rules) {
  Rule rule{line, {}, {}, 0x7f, {}};
  auto fault = readRuleFields(text, rule);
  if (!fault) {
    rules.push_back(std::move(rule));
  }
  return fault;
}

std::string fastingRows(const std::vector<Rule>& rules,
                        const std::string& dataName) {
  std::ostringstream out;
  out << "// Generated from " << dataName
      << " by day_rules_generator. Do not edit: correct the data.\n"
      << "#pragma once\n\nnamespace diarkes {\n\n"
      << "inline constexpr FastingRule fastingRuleRows[] = {\n";
  for (const Rule& rule : rules) {
    const Span none{};
    const Span& first = rule.spans.empty() ? none : rule.spans[0];
    const Span& second = rule.spans.size() < 2 ? none : rule.spans[1];
    out << "    {RuleAction::" << rule.action << ", Fasting::" << rule.kind
        << ", " << rule.weekdayBits << ", " << rule.spans.size() << ", {{{"
        << dayLiteral(first.first) << ", " << dayLiteral(first.last) << "}, {"
        << dayLiteral(second.first) << ", " << dayLiteral(second.last)
        << "}}}},  // line " << rule.line << "\n";
  }
  out << "};\n\n}  // namespace diarkes\n";
  return out.str();
}

// The public holidays.
struct Holiday {
  int line = 0;
  Day day;
  int since = 0;
  bool mayMove = false;
  std::string id;
  std::string name;
};

bool isId(std::string_view id) {
  return !id.empty() && std::ranges::all_of(id, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  });
}

std::optional<std::string> readHolidayFields(std::string_view text,
                                             Holiday& holiday) {
  const auto fields = split(text, "|");
  if (fields.size() != 5) {
    return "a holiday has five fields, DAY | SINCE | MOVE | ID | NAME (" +
           std::to_string(fields.size()) + " found)";
  }
  if (auto fault = readDay(fields[0], holiday.day)) {
    return fault;
  }
  const auto since = number(fields[1]);
  if (!since || *since < firstYear || *since > lastYear) {
    return "the year " + quote(fields[1]) + " is not in 1 to 2599";
  }
  holiday.since = *since;
  if (fields[2] != "fixed" && fields[2] != "may-move") {
    return "the move " + quote(fields[2]) + " is not fixed or may-move";
  }
  holiday.mayMove = fields[2] == "may-move";
  if (!isId(fields[3])) {
    return "the id " + quote(fields[3]) +
           " is not lower-case ASCII letters, digits and -";
  }
  holiday.id = fields[3];
  if (fields[4].empty()) {
    return "the holiday has no name";
  }
  holiday.name = fields[4];
  return std::nullopt;
}

// Reads a holiday's line into holidays; what is wrong with it otherwise.
std::optional<std::string> readHoliday(std::string_view text, int line,
                                       std::vector<Holiday>& holidays) {
  Holiday holiday{line, {}, 0, false, {}, {}};
  auto fault = readHolidayFields(text, holiday);
  if (!fault) {
    holidays.push_back(std::move(holiday));
  }
  return fault;
}

void checkHolidays(const std::vector<Holiday>& holidays, Faults& faults) {
  std::map<std::string, int> ids;
  std::map<std::tuple<bool, int, int, int>, int> days;
  for (const Holiday& h : holidays) {
    if (const auto [at, added] = ids.emplace(h.id, h.line); !added) {
      faults.add(h.line, "the id " + h.id + " is already given, line " +
                             std::to_string(at->second));
    }
    const auto key =
        std::tuple{h.day.fromEaster, h.day.month, h.day.day, h.day.offset};
    if (const auto [at, added] = days.emplace(key, h.line); !added) {
      faults.add(h.line, "the day is already a holiday, line " +
                             std::to_string(at->second));
    }
  }
}

std::string holidayRows(const std::vector<Holiday>& holidays,
                        const std::string& dataName) {
  std::ostringstream out;
  out << "// Generated from " << dataName
      << " by day_rules_generator. Do not edit: correct the data.\n"
      << "#pragma once\n\nnamespace diarkes {\n\n"
      << "inline constexpr HolidayRow holidayRows[] = {\n";
  for (const Holiday& h : holidays) {
    out << "    {" << dayLiteral(h.day) << ", " << h.since << ", "
        << (h.mayMove ? "true" : "false") << ", " << literal(h.id) << ", "
        << literal(h.name) << "},  // line " << h.line << "\n";
  }
  out << "};\n\n}  // namespace diarkes\n";
  return out.str();
}

// The rows of the data file at path, or nothing after its faults.
std::optional<std::string> readTable(const std::string& mode,
                                     const std::string& path) {
  std::ifstream data(path, std::ios::binary);
  if (!data) {
    std::cerr << path << ": cannot be read\n";
    return std::nullopt;
  }
  Faults faults{path};
  std::vector<Rule> rules;
  std::vector<Holiday> holidays;
  std::string text;
  for (int line = 1; std::getline(data, text); ++line) {
    if (!text.empty() && text.back() == '\r') {
      text.pop_back();
    }
    if (!isUtf8(text)) {
      faults.add(line, "not valid UTF-8");
      continue;
    }
    const std::string_view body =
        trim(std::string_view(text).substr(0, text.find('#')));
    if (body.empty()) {
      continue;
    }
    if (auto fault = mode == "fasting" ? readRule(body, line, rules)
                                       : readHoliday(body, line, holidays)) {
      faults.add(line, *fault);
    }
  }
  if (rules.empty() && holidays.empty() && faults.count == 0) {
    std::cerr << path << ": no line in the table\n";
    return std::nullopt;
  }
  checkHolidays(holidays, faults);
  if (faults.count != 0) {
    std::cerr << path << ": " << faults.count
              << (faults.count == 1 ? " fault" : " faults")
              << ", no table written\n";
    return std::nullopt;
  }
  const std::string name = path.substr(path.find_last_of('/') + 1);
  return mode == "fasting" ? fastingRows(rules, name)
                           : holidayRows(holidays, name);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::string_view(argv[1]) != "fasting" &&
                    std::string_view(argv[1]) != "holidays")) {
    std::cerr << "usage: day_rules_generator fasting|holidays DATA OUTPUT\n";
    return 2;
  }
  const auto rows = readTable(argv[1], argv[2]);
  if (!rows) {
    return 1;
  }
  return writeGenerated(argv[3], *rows);
}
