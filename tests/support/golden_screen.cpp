#include "golden_screen.hpp"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace diarkes::testing {

GoldenScreen readGoldenScreen(std::string_view name) {
  const std::string path =
      std::string(DIARKES_GOLDEN_DIR) + "/" + std::string(name) + ".txt";
  std::ifstream file(path);
  if (!file) {
    throw std::runtime_error("no golden file " + path);
  }
  GoldenScreen golden;
  std::string cursorLine;
  std::getline(file, cursorLine);
  char mark[16] = {};
  if (std::sscanf(cursorLine.c_str(), "cursor %d,%d %15s", &golden.cursorRow,
                  &golden.cursorColumn, mark) != 3) {
    throw std::runtime_error("bad cursor line in " + path);
  }
  golden.cursorVisible = std::string(mark) == "visible";
  for (std::string line; std::getline(file, line);) {
    const auto first = line.find('|');
    const auto last = line.rfind('|');
    if (first == std::string::npos || last == first) {
      throw std::runtime_error(
          std::string("bad row in ").append(path).append(": ").append(line));
    }
    golden.rows.push_back(line.substr(first + 1, last - first - 1));
  }
  if (golden.rows.size() != 25) {
    throw std::runtime_error("golden file " + path + " needs 25 rows");
  }
  return golden;
}

}  // namespace diarkes::testing
