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
#include <fstream>
#include <iostream>
#include <string>

#include "church/church_table_source.hpp"
#include "church/table_reading.hpp"
#include "text/utf8.hpp"

namespace {

using diarkes::tablesource::Faults;
using diarkes::tablesource::Table;

// Reads every line of the data into the table, reporting the faults of
// each.
void readData(std::istream& data, Faults& faults, Table& table) {
  std::string text;
  for (int line = 1; std::getline(data, text); ++line) {
    if (!text.empty() && text.back() == '\r') {
      text.pop_back();
    }
    if (!diarkes::isUtf8(text)) {
      faults.add(line, "not valid UTF-8");
      continue;
    }
    std::string_view body = text;
    body = diarkes::tablesource::trim(body.substr(0, body.find('#')));
    if (!body.empty()) {
      diarkes::tablesource::readLine(body, line, faults, table);
    }
  }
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
  readData(data, faults, table);
  if (table.entries.empty() && faults.count() == 0) {
    std::cerr << dataPath << ": no day in the table\n";
    return 1;
  }
  diarkes::tablesource::checkTable(table, faults);
  if (faults.count() != 0) {
    std::cerr << dataPath << ": " << faults.count()
              << (faults.count() == 1 ? " fault" : " faults")
              << ", no table written\n";
    return 1;
  }
  const std::string name = dataPath.substr(dataPath.find_last_of('/') + 1);
  return diarkes::tablereading::writeGenerated(
      argv[2], diarkes::tablesource::tableRows(std::move(table), name));
}
