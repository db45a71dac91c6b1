// The rows of church_table.hpp written from a checked table: every text once
// in one array, the rows holding offsets into it, and the indexes the
// program finds a name and a day by.
#include <algorithm>
#include <initializer_list>
#include <map>
#include <sstream>
#include <tuple>

#include "church/church_table_source.hpp"
#include "church/table_reading.hpp"
#include "text/folded_text.hpp"

namespace diarkes::tablesource {

namespace {

using tablereading::literal;

// "{a, b, c}": an initialiser of the rows. (Built by appending: GCC 12
// takes a literal before a std::string for an overlapping copy.)
std::string braced(std::initializer_list<std::string> parts) {
  std::string out(1, '{');
  for (const std::string& part : parts) {
    out += out.size() == 1 ? "" : ", ";
    out += part;
  }
  out += '}';
  return out;
}

template <typename List, typename Item>
void addOnce(List& list, const Item& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) {
    list.push_back(item);
  }
}

// The texts of the table, each distinct one once, one after another.
class TextPool {
 public:
  // The text's place as a TableText initialiser, "{offset, size}".
  std::string place(const std::string& text) {
    if (text.empty()) {
      return "{0, 0}";
    }
    const auto [at, inserted] = offsets_.emplace(text, size_);
    if (inserted) {
      pieces_.push_back(text);
      size_ += text.size();
    }
    return braced({std::to_string(at->second), std::to_string(text.size())});
  }

  void write(std::ostream& out) const {
    out << "inline constexpr char tableTexts[] =\n";
    if (pieces_.empty()) {
      out << "    \"\"";
    }
    for (const std::string& piece : pieces_) {
      out << "\n    " << literal(piece);
    }
    out << ";\n\n";
  }

 private:
  std::map<std::string, std::size_t> offsets_;
  std::vector<std::string> pieces_;
  std::size_t size_ = 0;
};

// The names of the table as the program looks them up.
struct NameIndex {
  // Every full name once, by its bytes, with the rows it is celebrated on.
  std::map<std::string, std::vector<std::size_t>> rowsOf;
  // Every key, by its bytes, with the full names it stands for in order.
  std::map<std::string, std::vector<std::string>> namesOf;
  // The full names in the table's order, then the short forms.
  std::vector<std::string> known;
};

void addKeys(NameIndex& index, const std::string& name,
             const std::string& fullName) {
  addOnce(index.namesOf[foldedKey(name)], fullName);
  addOnce(index.namesOf[latinKey(name)], fullName);
  addOnce(index.known, name);
}

NameIndex nameIndex(const Table& table) {
  NameIndex index;
  for (std::size_t row = 0; row < table.entries.size(); ++row) {
    for (const std::string& name : table.entries[row].names) {
      index.rowsOf[name].push_back(row);
      addKeys(index, name, name);
    }
  }
  for (const Alias& alias : table.aliases) {
    addKeys(index, alias.shortForm, alias.fullName);
  }
  return index;
}

void sortTable(Table& table) {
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
}

// "inline constexpr std::array<TYPE, N> NAME = {{" and its rows.
void writeArray(std::ostream& out, std::string_view declaration,
                const std::vector<std::string>& rows) {
  out << "inline constexpr std::array<"
      << declaration.substr(0, declaration.find(' ')) << ", " << rows.size()
      << "> " << declaration.substr(declaration.find(' ') + 1) << " = {{\n";
  for (const std::string& row : rows) {
    out << "    " << row << "\n";
  }
  out << "}};\n\n";
}

// The number of each full name: its place in fullNameRows.
std::map<std::string, std::size_t> fullNameNumbers(const NameIndex& index) {
  std::map<std::string, std::size_t> numberOf;
  for (const auto& [name, rows] : index.rowsOf) {
    numberOf.emplace(name, numberOf.size());
  }
  return numberOf;
}

// commemorationRows and commemorationNames, each row's names the numbers of
// its full names in the table's order.
void writeCommemorations(std::ostream& out, const Table& table,
                         const NameIndex& index, TextPool& texts) {
  const std::map<std::string, std::size_t> numberOf = fullNameNumbers(index);
  std::vector<std::string> rows;
  std::vector<std::string> names;
  for (const Entry& e : table.entries) {
    std::ostringstream row;
    row << "{" << (e.fromEaster ? "true" : "false") << ", " << e.month << ", "
        << e.day << ", " << e.easterOffset << ", "
        << (e.movesAfterEaster ? "true" : "false") << ", " << e.movedOffset
        << ", " << (e.keptOnSunday ? "true" : "false") << ", Rank::" << e.rank
        << ", " << texts.place(e.feast) << ", {" << names.size() << ", "
        << e.names.size() << "}, " << e.keptFrom << "},  // line " << e.line;
    rows.push_back(row.str());
    for (const std::string& name : e.names) {
      names.push_back(std::to_string(numberOf.at(name)) + ",  // " + name);
    }
  }
  writeArray(out, "Commemoration commemorationRows", rows);
  writeArray(out, "std::uint16_t commemorationNames", names);
}

std::vector<std::string> shortNameRows(const Table& table, TextPool& texts) {
  std::vector<std::string> rows;
  for (const Alias& a : table.aliases) {
    rows.push_back(braced({texts.place(a.shortForm), texts.place(a.fullName)}) +
                   ",  // line " + std::to_string(a.line));
  }
  return rows;
}

// fullNameRows and fullNameDays.
void writeFullNames(std::ostream& out, const NameIndex& index,
                    TextPool& texts) {
  std::vector<std::string> names;
  std::vector<std::string> days;
  for (const auto& [name, rows] : index.rowsOf) {
    names.push_back(braced({texts.place(name), std::to_string(days.size()),
                            std::to_string(rows.size())}) +
                    ",");
    for (const std::size_t row : rows) {
      days.push_back(std::to_string(row) + ",");
    }
  }
  writeArray(out, "FullName fullNameRows", names);
  writeArray(out, "std::uint16_t fullNameDays", days);
}

// nameKeyRows and nameKeyNames.
void writeNameKeys(std::ostream& out, const NameIndex& index, TextPool& texts) {
  const std::map<std::string, std::size_t> numberOf = fullNameNumbers(index);
  std::vector<std::string> keys;
  std::vector<std::string> names;
  for (const auto& [key, fullNames] : index.namesOf) {
    keys.push_back(braced({texts.place(key), std::to_string(names.size()),
                           std::to_string(fullNames.size())}) +
                   ",");
    for (const std::string& fullName : fullNames) {
      names.push_back(std::to_string(numberOf.at(fullName)) + ",  // " +
                      fullName);
    }
  }
  writeArray(out, "NameKey nameKeyRows", keys);
  writeArray(out, "std::uint16_t nameKeyNames", names);
}

void writeKnownNames(std::ostream& out, const NameIndex& index,
                     TextPool& texts) {
  std::vector<std::string> rows;
  for (const std::string& name : index.known) {
    rows.push_back(braced({texts.place(name), texts.place(foldedKey(name)),
                           texts.place(latinKey(name))}) +
                   ",");
  }
  writeArray(out, "KnownName knownNameRows", rows);
}

void writeMovedRows(std::ostream& out, const Table& table) {
  std::vector<std::string> rows;
  for (std::size_t row = 0; row < table.entries.size(); ++row) {
    if (table.entries[row].movesAfterEaster ||
        table.entries[row].keptOnSunday) {
      rows.push_back(std::to_string(row) + ",");
    }
  }
  writeArray(out, "std::uint16_t movedRows", rows);
}

}  // namespace

std::string tableRows(Table table, const std::string& dataName) {
  sortTable(table);
  TextPool texts;
  std::ostringstream arrays;
  const NameIndex index = nameIndex(table);
  writeCommemorations(arrays, table, index, texts);
  writeArray(arrays, "ShortName shortNameRows", shortNameRows(table, texts));
  writeFullNames(arrays, index, texts);
  writeNameKeys(arrays, index, texts);
  writeKnownNames(arrays, index, texts);
  writeMovedRows(arrays, table);
  std::ostringstream out;
  out << "// Generated from " << dataName
      << " by church_table_generator. Do not edit: correct the data.\n"
      << "#pragma once\n\n"
      << "namespace diarkes {\n\n";
  texts.write(out);
  out << arrays.str() << "}  // namespace diarkes\n";
  return out.str();
}

}  // namespace diarkes::tablesource
