// The church year's data file as church_table_generator reads it: its lines
// checked one by one and as a whole, and the rows of church_table.hpp
// written from them. A program of the build machine, not of diarkes.
#pragma once

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace diarkes::tablesource {

// A day line of the data.
struct Entry {
  int line = 0;
  bool fromEaster = false;
  int month = 0;
  int day = 0;
  int easterOffset = 0;
  bool movesAfterEaster = false;
  int movedOffset = 0;
  bool keptOnSunday = false;
  int keptFrom = 0;
  std::string rank;
  std::string feast;
  std::vector<std::string> names;
};

// One short form of an alias line.
struct Alias {
  int line = 0;
  std::string shortForm;
  std::string fullName;
};

struct Table {
  std::vector<Entry> entries;
  std::vector<Alias> aliases;
};

// The faults found, each reported as "DATA:LINE: what is wrong" when found.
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

// The text without the spaces and tabs around it.
std::string_view trim(std::string_view text);

// What is wrong with a name as the table writes it, or nothing: Greek
// letters only, one capital first, one accent, final sigma last.
std::optional<std::string> nameFault(std::string_view name);

// What is wrong with the text of a feast, or nothing: Greek words, spaces
// and a little punctuation.
std::optional<std::string> feastFault(std::string_view text);

// Reads one line of the data (its comment and the spaces around already
// taken off, not empty) into the table, or reports what is wrong with it.
void readLine(std::string_view body, int line, Faults& faults, Table& table);

// The checks over the whole table: a name once a day, and every short form
// pointing at a full name of some day.
void checkTable(const Table& table, Faults& faults);

// The header church_table.hpp includes, from a table without faults; the
// data file is named by dataName in its first line.
std::string tableRows(Table table, const std::string& dataName);

}  // namespace diarkes::tablesource
