// church_table_generator DATA OUTPUT
//
// Reads the table of the church year (data/church_year.txt), checks every
// line of it and writes the table as C++ constant arrays for
// church_table.hpp. A fault in the data stops the build with
// "DATA:LINE: what is wrong", one line a fault, and no output is written.
//
// It is a program of the build machine, built and run by CMake, and lives
// beside the header whose structs it fills so that the two change together.
// The format of the data is described at the top of the data file.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "calendar/calendar_rules.hpp"
#include "text/folded_text.hpp"

namespace {

// The range of the movable cycle: from the Sunday of the Publican and the
// Pharisee, ten weeks before Easter, to the Sunday of All Saints and the
// week after it.
constexpr int earliestOffset = -70;
constexpr int latestOffset = 63;
// A commemoration kept from a year carries it when the saint lived after
// the year 1000; the older ones are kept in every year of the calendar.
constexpr int firstKeptYear = 1001;

struct Entry {
  int line = 0;
  bool fromEaster = false;
  int month = 0;
  int day = 0;
  int easterOffset = 0;
  bool movesAfterEaster = false;
  int movedOffset = 0;
  int keptFrom = 0;
  std::string rank;
  std::string feast;
  std::vector<std::string> names;
};

struct Alias {
  int line = 0;
  std::string shortForm;
  std::string fullName;
};

class Faults {
 public:
  explicit Faults(std::string path) : path_(std::move(path)) {}
  void add(int line, const std::string& what) {
    std::cerr << path_ << ':' << line << ": " << what << '\n';
    ++count_;
  }
  int count() const { return count_; }

 private:
  std::string path_;
  int count_ = 0;
};

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto at = text.find(separator);
    parts.push_back(trim(text.substr(0, at)));
    if (at == std::string_view::npos) {
      return parts;
    }
    text.remove_prefix(at + 1);
  }
}

// The code points of a UTF-8 text, or nothing when it is not UTF-8:
// codePoints stands each byte of a malformed, overlong or surrogate sequence
// in for itself as U+DC00 plus the byte, which well-formed text never holds.
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text) {
  const std::u32string points = diarkes::codePoints(text);
  if (std::ranges::any_of(
          points, [](char32_t c) { return c >= 0xDC00 && c <= 0xDCFF; })) {
    return std::nullopt;
  }
  return std::vector<char32_t>(points.begin(), points.end());
}

// The letters of modern (monotonic) Greek.
bool isAccented(char32_t c) {
  return std::u32string_view(U"ΆΈΉΊΌΎΏάέήίόύώΐΰ").find(c) !=
         std::u32string_view::npos;
}

bool isGreekCapital(char32_t c) {
  return (c >= U'Α' && c <= U'Ω' && c != 0x03A2) || c == U'Ϊ' || c == U'Ϋ' ||
         (isAccented(c) && c < U'ά' && c != U'ΐ');
}

bool isGreekSmall(char32_t c) {
  return (c >= U'α' && c <= U'ω') || c == U'ϊ' || c == U'ϋ' ||
         (isAccented(c) && !isGreekCapital(c));
}

bool isGreekLetter(char32_t c) { return isGreekCapital(c) || isGreekSmall(c); }

std::string describe(char32_t c) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
  if (c == U' ') {
    return std::string("a space (") + hex + ")";
  }
  if (c < 0x80 && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
    return std::string("Latin letter ") + static_cast<char>(c) + " (" + hex +
           ")";
  }
  return hex;
}

// What is wrong with one word of Greek letters, or nothing: final sigma
// only at its end, a capital only at its start.
std::optional<std::string> wordFault(const std::vector<char32_t>& word) {
  for (std::size_t i = 0; i < word.size(); ++i) {
    const bool last = i + 1 == word.size();
    if (word[i] == U'ς' && !last) {
      return "final sigma ς inside a word";
    }
    if (word[i] == U'σ' && last && word.size() > 1) {
      return "σ at the end of a word (write ς)";
    }
    if (i > 0 && isGreekCapital(word[i]) && isGreekSmall(word[i - 1])) {
      return "capital letter inside a word";
    }
  }
  return std::nullopt;
}

// What is wrong with a name as the table writes it, or nothing: Greek
// letters only, one capital first, one accent.
std::optional<std::string> nameFault(std::string_view name) {
  if (name.empty()) {
    return "empty name";
  }
  const auto points = decodeUtf8(name);
  if (!points) {
    return "not valid UTF-8";
  }
  for (const char32_t c : *points) {
    if (!isGreekLetter(c)) {
      return describe(c) + " in the name " + std::string(name) +
             " (names are written in Greek letters only)";
    }
  }
  if (!isGreekCapital(points->front()) ||
      std::any_of(points->begin() + 1, points->end(), isGreekCapital)) {
    return "the name " + std::string(name) +
           " is not written with one capital letter first";
  }
  if (std::count_if(points->begin(), points->end(), isAccented) != 1) {
    return "the name " + std::string(name) + " does not carry one accent";
  }
  if (auto fault = wordFault(*points)) {
    return *fault + " in the name " + std::string(name);
  }
  return std::nullopt;
}

// What is wrong with the text of a feast, or nothing: Greek words, spaces
// and a little punctuation.
std::optional<std::string> feastFault(std::string_view text) {
  if (text.empty()) {
    return "the feast has no text";
  }
  const auto points = decodeUtf8(text);
  if (!points) {
    return "not valid UTF-8";
  }
  if (text.find("  ") != std::string_view::npos) {
    return "two spaces in a row in the feast";
  }
  std::vector<char32_t> word;
  bool anyLetter = false;
  for (std::size_t i = 0; i <= points->size(); ++i) {
    const char32_t c = i < points->size() ? (*points)[i] : U' ';
    if (isGreekLetter(c)) {
      word.push_back(c);
      anyLetter = true;
      continue;
    }
    if (auto fault = wordFault(word)) {
      return *fault + " in the feast";
    }
    word.clear();
    if (c != U' ' && std::u32string_view(U",.()'-0123456789").find(c) ==
                         std::u32string_view::npos) {
      return describe(c) + " in the feast (Greek words only)";
    }
  }
  if (!anyLetter) {
    return "the feast has no Greek word";
  }
  return std::nullopt;
}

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

// The days of a month in a leap year: 29 February is a day of the table.
constexpr int longestMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Reads the date field into entry; returns what is wrong with it, or
// nothing.
std::optional<std::string> readDate(std::string_view field, Entry& entry) {
  const std::string quoted = "'" + std::string(field) + "'";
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
    return "the day " + quoted + " is not MM-DD, MM-DD>E+N or E+N";
  }
  if (month < 1 || month > 12 || day < 1 || day > longestMonth[month - 1]) {
    return "the day " + std::string(date) + " does not exist";
  }
  entry.month = month;
  entry.day = day;
  if (moved != std::string_view::npos) {
    const std::string_view target = field.substr(moved + 1);
    const auto offset = !target.empty() && target[0] == 'E'
                            ? signedOffset(target.substr(1))
                            : std::nullopt;
    if (!offset || target[1] != '+') {
      return "the move " + quoted + " is not MM-DD>E+N";
    }
    if (*offset < 1 || *offset > latestOffset) {
      return "the move " + quoted + " is outside E+1 to E+63";
    }
    entry.movesAfterEaster = true;
    entry.movedOffset = *offset;
  }
  return std::nullopt;
}

struct Table {
  std::vector<Entry> entries;
  std::vector<Alias> aliases;
};

void readAlias(std::string_view body, int line, Faults& faults, Table& table) {
  const auto equals = body.find('=');
  if (equals == std::string_view::npos ||
      body.find('=', equals + 1) != std::string_view::npos) {
    faults.add(line, "an alias line is 'alias SHORT, SHORT = FULL'");
    return;
  }
  const std::string_view full = trim(body.substr(equals + 1));
  if (auto fault = nameFault(full)) {
    faults.add(line, *fault);
    return;
  }
  std::set<std::string_view> seen;
  for (const std::string_view shortForm : split(body.substr(0, equals), ',')) {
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
  const int year = std::stoi(std::string(digits));
  if (year < firstKeptYear || year > diarkes::lastYear) {
    return "the year " + std::string(digits) + " is outside " +
           std::to_string(firstKeptYear) + " to " +
           std::to_string(diarkes::lastYear);
  }
  entry.keptFrom = year;
  return std::nullopt;
}

void readEntry(std::string_view text, int line, Faults& faults, Table& table) {
  const auto fields = split(text, '|');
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
    for (const std::string_view name : split(fields[3], ',')) {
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

std::string literal(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
    }
    out += c;
  }
  return out + '"';
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) {
    out += (out.empty() ? "" : ", ") + name;
  }
  return out;
}

std::string rows(Table table, const std::string& dataName) {
  std::stable_sort(
      table.entries.begin(), table.entries.end(),
      [](const Entry& a, const Entry& b) {
        if (a.fromEaster != b.fromEaster) {
          return b.fromEaster;
        }
        if (a.fromEaster) {
          return a.easterOffset < b.easterOffset;
        }
        return std::pair{a.month, a.day} < std::pair{b.month, b.day};
      });
  std::sort(table.aliases.begin(), table.aliases.end(),
            [](const Alias& a, const Alias& b) {
              return std::tie(a.shortForm, a.fullName) <
                     std::tie(b.shortForm, b.fullName);
            });
  std::ostringstream out;
  out << "// Generated from " << dataName
      << " by church_table_generator. Do not edit: correct the data.\n"
      << "#pragma once\n\n"
      << "namespace diarkes {\n\n"
      << "inline constexpr Commemoration commemorationRows[] = {\n";
  for (const Entry& e : table.entries) {
    out << "    {" << (e.fromEaster ? "true" : "false") << ", " << e.month
        << ", " << e.day << ", " << e.easterOffset << ", "
        << (e.movesAfterEaster ? "true" : "false") << ", " << e.movedOffset
        << ", Rank::" << e.rank << ", " << literal(e.feast) << ", "
        << literal(joined(e.names)) << ", " << e.keptFrom << "},  // line "
        << e.line << "\n";
  }
  out << "};\n\n"
      << "inline constexpr ShortName shortNameRows[] = {\n";
  for (const Alias& a : table.aliases) {
    out << "    {" << literal(a.shortForm) << ", " << literal(a.fullName)
        << "},  // line " << a.line << "\n";
  }
  out << "};\n\n"
      << "}  // namespace diarkes\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: church_table_generator DATA OUTPUT\n";
    return 2;
  }
  const std::string dataPath = argv[1];
  std::ifstream data(dataPath, std::ios::binary);
  if (!data) {
    std::cerr << dataPath << ": cannot be read\n";
    return 1;
  }
  Faults faults(dataPath);
  Table table;
  std::string text;
  for (int line = 1; std::getline(data, text); ++line) {
    if (!text.empty() && text.back() == '\r') {
      text.pop_back();
    }
    if (!decodeUtf8(text)) {
      faults.add(line, "not valid UTF-8");
      continue;
    }
    std::string_view body = text;
    body = trim(body.substr(0, body.find('#')));
    if (body.empty()) {
      continue;
    }
    if (body.starts_with("alias ")) {
      readAlias(body.substr(6), line, faults, table);
    } else {
      readEntry(body, line, faults, table);
    }
  }
  if (table.entries.empty() && faults.count() == 0) {
    std::cerr << dataPath << ": no day in the table\n";
    return 1;
  }
  checkDays(table, faults);
  checkAliases(table, faults);
  if (faults.count() != 0) {
    std::cerr << dataPath << ": " << faults.count()
              << (faults.count() == 1 ? " fault" : " faults")
              << ", no table written\n";
    return 1;
  }
  const std::string outputPath = argv[2];
  const std::string name = dataPath.substr(dataPath.find_last_of('/') + 1);
  std::ofstream output(outputPath, std::ios::binary | std::ios::trunc);
  output << rows(std::move(table), name);
  output.close();
  if (!output) {
    std::cerr << outputPath << ": cannot be written\n";
    std::remove(outputPath.c_str());
    return 1;
  }
  return 0;
}
