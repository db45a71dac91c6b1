// The lines of the church year's data read and checked, one by one and as
// a whole.
#include <algorithm>
#include <map>
#include <set>

#include "calendar/calendar_rules.hpp"
#include "church/church_table_source.hpp"
#include "church/table_reading.hpp"

namespace diarkes::tablesource {

namespace {

// The range of the movable cycle: from the Sunday of the Publican and the
// Pharisee, ten weeks before Easter, to the Sunday of All Saints and the
// week after it.
using tablereading::earliestOffset;
using tablereading::latestOffset;
// A commemoration kept from a year carries it when the saint lived after
// the year 1000; the older ones are kept in every year of the calendar.
constexpr int firstKeptYear = 1001;
// A year with 29 February in both calendars: the table's days are those of
// a leap year.
constexpr int aLeapYear = 2000;

using tablereading::split;

// The number of two decimal digits, or -1.
int twoDigits(std::string_view text) {
  if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' ||
      text[1] > '9') {
    return -1;
  }
  return (text[0] - '0') * 10 + (text[1] - '0');
}

// "+N" or "-N", N of one or two digits.
std::optional<int> signedOffset(std::string_view text) {
  if (text.size() < 2 || text.size() > 3 ||
      (text[0] != '+' && text[0] != '-')) {
    return std::nullopt;
  }
  int value = 0;
  for (const char digit : text.substr(1)) {
    if (digit < '0' || digit > '9') {
      return std::nullopt;
    }
    value = value * 10 + (digit - '0');
  }
  return text[0] == '-' ? -value : value;
}

// Reads the date field into entry; returns what is wrong with it, or
// nothing.
std::optional<std::string> readDate(std::string_view field, Entry& entry) {
  std::string quoted(1, '\'');  // appended: see the rows' braced
  quoted += field;
  quoted += '\'';
  if (!field.empty() && field[0] == 'E') {
    const auto offset = signedOffset(field.substr(1));
    if (!offset) {
      return "the day " + quoted + " is not E+N or E-N";
    }
    if (*offset < earliestOffset || *offset > latestOffset) {
      return "the day " + quoted + " is outside E-70 to E+63";
    }
    entry.fromEaster = true;
    entry.easterOffset = *offset;
    return std::nullopt;
  }
  const auto moved = field.find('>');
  const std::string_view date = field.substr(0, moved);
  const bool shaped = date.size() == 5 && date[2] == '-';
  const int month = shaped ? twoDigits(date.substr(0, 2)) : -1;
  const int day = shaped ? twoDigits(date.substr(3, 2)) : -1;
  if (month < 0 || day < 0) {
    return "the day " + quoted + " is not MM-DD, MM-DD>E+N, MM-DD>SUN or E+N";
  }
  if (month < 1 || month > 12 || day < 1 ||
      day > gregorianMonthLength(aLeapYear, month)) {
    return "the day " + std::string(date) + " does not exist";
  }
  entry.month = month;
  entry.day = day;
  if (moved != std::string_view::npos && field.substr(moved + 1) == "SUN") {
    if (month == 12 && day > 25) {
      return "the day " + quoted +
             " is after 12-25: its Sunday would be in the next year";
    }
    entry.keptOnSunday = true;
  } else if (moved != std::string_view::npos) {
    const std::string_view target = field.substr(moved + 1);
    const auto offset = !target.empty() && target[0] == 'E'
                            ? signedOffset(target.substr(1))
                            : std::nullopt;
    if (!offset || target[1] != '+') {
      return "the move " + quoted + " is not MM-DD>E+N or MM-DD>SUN";
    }
    if (*offset < 1 || *offset > latestOffset) {
      return "the move " + quoted + " is outside E+1 to E+63";
    }
    entry.movesAfterEaster = true;
    entry.movedOffset = *offset;
  }
  return std::nullopt;
}

void readAlias(std::string_view body, int line, Faults& faults, Table& table) {
  const auto equals = body.find('=');
  if (equals == std::string_view::npos ||
      body.find('=', equals + 1) != std::string_view::npos) {
    faults.add(line, "an alias line is 'alias SHORT, SHORT = FULL'");
    return;
  }
  const std::string_view full = tablereading::trim(body.substr(equals + 1));
  if (auto fault = nameFault(full)) {
    faults.add(line, *fault);
    return;
  }
  std::set<std::string_view> seen;
  for (const std::string_view shortForm : split(body.substr(0, equals), ",")) {
    if (auto fault = nameFault(shortForm)) {
      faults.add(line, *fault);
    } else if (!seen.insert(shortForm).second) {
      faults.add(
          line, "the short form " + std::string(shortForm) + " is given twice");
    } else {
      table.aliases.push_back(
          {line, std::string(shortForm), std::string(full)});
    }
  }
}

// Reads the last field, "from YYYY", into entry; returns what is wrong with
// it, or nothing.
std::optional<std::string> readKeptFrom(std::string_view field, Entry& entry) {
  const std::string_view digits =
      field.substr(std::min<std::size_t>(5, field.size()));
  if (!field.starts_with("from ") || digits.size() != 4 ||
      !std::ranges::all_of(digits,
                           [](char c) { return c >= '0' && c <= '9'; })) {
    return "the last field '" + std::string(field) + "' is not 'from YYYY'";
  }
  const int year = (digits[0] - '0') * 1000 + (digits[1] - '0') * 100 +
                   (digits[2] - '0') * 10 + (digits[3] - '0');
  if (year < firstKeptYear || year > lastYear) {
    return "the year " + std::string(digits) + " is outside " +
           std::to_string(firstKeptYear) + " to " + std::to_string(lastYear);
  }
  entry.keptFrom = year;
  return std::nullopt;
}

void readEntry(std::string_view text, int line, Faults& faults, Table& table) {
  const auto fields = split(text, "|");
  if (fields.size() != 4 && fields.size() != 5) {
    faults.add(line,
               "a day line has four fields, DAY | RANK | FEAST | NAMES, and "
               "may end in | from YYYY (" +
                   std::to_string(fields.size()) + " found)");
    return;
  }
  Entry entry;
  entry.line = line;
  if (auto fault = readDate(fields[0], entry)) {
    faults.add(line, *fault);
    return;
  }
  if (fields.size() == 5) {
    if (auto fault = readKeptFrom(fields[4], entry)) {
      faults.add(line, *fault);
      return;
    }
  }
  if (fields[1] != "great" && fields[1] != "feast" && fields[1] != "saint") {
    faults.add(line, "the rank '" + std::string(fields[1]) +
                         "' is not great, feast or saint");
    return;
  }
  entry.rank = fields[1];
  if (auto fault = feastFault(fields[2])) {
    faults.add(line, *fault);
    return;
  }
  entry.feast = fields[2];
  if (!fields[3].empty()) {
    for (const std::string_view name : split(fields[3], ",")) {
      if (auto fault = nameFault(name)) {
        faults.add(line, *fault);
        return;
      }
      entry.names.emplace_back(name);
    }
  }
  table.entries.push_back(std::move(entry));
}

// A name is celebrated once a day: the same name on two lines of one day
// is a fault of the data, whichever of them is right.
void checkDays(const Table& table, Faults& faults) {
  std::map<std::pair<int, int>, std::map<std::string, int>> days;
  for (const Entry& entry : table.entries) {
    const auto key = entry.fromEaster ? std::pair{0, entry.easterOffset}
                                      : std::pair{entry.month, entry.day};
    auto& names = days[key];
    for (const std::string& name : entry.names) {
      const auto [at, inserted] = names.emplace(name, entry.line);
      if (!inserted) {
        faults.add(entry.line,
                   at->second == entry.line
                       ? "the name " + name + " is given twice on this line"
                       : "the name " + name + " is already on this day, line " +
                             std::to_string(at->second));
      }
    }
  }
}

void checkAliases(const Table& table, Faults& faults) {
  std::set<std::string> fullNames;
  for (const Entry& entry : table.entries) {
    fullNames.insert(entry.names.begin(), entry.names.end());
  }
  std::map<std::pair<std::string, std::string>, int> seen;
  for (const Alias& alias : table.aliases) {
    if (fullNames.contains(alias.shortForm)) {
      faults.add(alias.line, "the short form " + alias.shortForm +
                                 " is a full name of the table");
    } else if (!fullNames.contains(alias.fullName)) {
      faults.add(alias.line, "the full name " + alias.fullName +
                                 " is on no day of the table");
    } else if (const auto [at, inserted] = seen.emplace(
                   std::pair{alias.shortForm, alias.fullName}, alias.line);
               !inserted) {
      faults.add(alias.line, alias.shortForm + " = " + alias.fullName +
                                 " is already given, line " +
                                 std::to_string(at->second));
    }
  }
}

}  // namespace

std::string_view trim(std::string_view text) {
  return tablereading::trim(text);
}

void readLine(std::string_view body, int line, Faults& faults, Table& table) {
  if (body.starts_with("alias ")) {
    readAlias(body.substr(6), line, faults, table);
  } else {
    readEntry(body, line, faults, table);
  }
}

void checkTable(const Table& table, Faults& faults) {
  checkDays(table, faults);
  checkAliases(table, faults);
}

}  // namespace diarkes::tablesource
