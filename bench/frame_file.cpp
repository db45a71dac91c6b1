#include "frame_file.hpp"

#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "text/cp737.hpp"

namespace diarkes::bench {
namespace {

int utf8Length(char32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// The frame's cells, a row of frameColumns for each of its frameRows.
std::vector<std::vector<char32_t>> cellsOf(const Frame& frame) {
  std::vector<std::vector<char32_t>> cells(frameRows);
  for (std::size_t row = 0; row < cells.size(); ++row) {
    if (row < frame.rows.size()) {
      cells[row] = testing::charactersOf(frame.rows[row]);
    }
    cells[row].resize(frameColumns, U' ');
  }
  return cells;
}

}  // namespace

void writeFrames(std::ostream& out, const std::vector<Frame>& frames) {
  for (const auto& frame : frames) {
    out << "frame " << frame.cursorRow << ' ' << frame.cursorColumn << ' '
        << (frame.cursorVisible ? 1 : 0) << '\n';
    for (const auto& row : cellsOf(frame)) {
      std::string line;
      for (const char32_t cell : row) {
        appendUtf8(line, cell);
      }
      out << line << '\n';
    }
  }
}

std::vector<Frame> readFrames(std::istream& in, std::size_t limit) {
  std::vector<Frame> frames;
  std::string line;
  while (frames.size() < limit && std::getline(in, line)) {
    std::istringstream header(line);
    std::string word;
    Frame frame;
    int visible = 0;
    if (!(header >> word >> frame.cursorRow >> frame.cursorColumn >> visible) ||
        word != "frame") {
      throw std::runtime_error("bad frame header: " + line);
    }
    frame.cursorVisible = visible != 0;
    for (int row = 0; row < frameRows; ++row) {
      if (!std::getline(in, line)) {
        throw std::runtime_error("frame cut short");
      }
      if (testing::charactersOf(line).size() != frameColumns) {
        throw std::runtime_error("frame row not of 80 cells: " + line);
      }
      frame.rows.push_back(line);
    }
    frames.push_back(frame);
  }
  return frames;
}

std::vector<Frame> readFrameFile(const std::string& path, std::size_t limit) {
  std::ifstream in(path);
  std::vector<Frame> frames = readFrames(in, limit);
  if (frames.empty()) {
    throw std::runtime_error("no frames in " + path);
  }
  return frames;
}

long changedCellBytes(const Frame& previous, const Frame& next) {
  const auto before = cellsOf(previous);
  const auto after = cellsOf(next);
  long bytes = 0;
  for (int row = 0; row < frameRows; ++row) {
    for (int column = 0; column < frameColumns; ++column) {
      const char32_t cell = after[row][column];
      if (cell != before[row][column]) {
        bytes += utf8Length(cell);
      }
    }
  }
  return bytes;
}

}  // namespace diarkes::bench
