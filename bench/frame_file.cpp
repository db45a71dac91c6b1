#include "frame_file.hpp"

#include "vterm_screen.hpp"

#include "text/cp737.hpp"

#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace diarkes::bench {
namespace {

// Decodes one row of UTF-8 into exactly frameColumns code points.
std::array<char32_t, frameColumns> decodeRow(const std::string& line) {
  std::array<char32_t, frameColumns> row{};
  std::size_t at = 0;
  for (auto& cell : row) {
    if (at >= line.size()) {
      throw std::runtime_error("frame row too short: " + line);
    }
    auto lead = static_cast<unsigned char>(line[at]);
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t code = extra == 0   ? lead
                    : extra == 1 ? lead & 0x1F
                    : extra == 2 ? lead & 0x0F
                                 : lead & 0x07;
    for (int i = 1; i <= extra; ++i) {
      if (at + i >= line.size()) {
        throw std::runtime_error("bad UTF-8 in frame row");
      }
      code = (code << 6) | (static_cast<unsigned char>(line[at + i]) & 0x3F);
    }
    at += static_cast<std::size_t>(extra) + 1;
    cell = code;
  }
  return row;
}

}  // namespace

int utf8Length(char32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

void writeFrames(std::ostream& out, const std::vector<Frame>& frames) {
  for (const auto& frame : frames) {
    out << "frame " << frame.cursorRow << ' ' << frame.cursorColumn << ' '
        << (frame.cursorVisible ? 1 : 0) << '\n';
    for (const auto& row : frame.cells) {
      std::string line;
      for (char32_t cell : row) {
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
    for (auto& row : frame.cells) {
      if (!std::getline(in, line)) {
        throw std::runtime_error("frame cut short");
      }
      row = decodeRow(line);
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
  long bytes = 0;
  for (int row = 0; row < frameRows; ++row) {
    for (int column = 0; column < frameColumns; ++column) {
      char32_t cell = next.cells[row][column];
      if (cell != previous.cells[row][column]) {
        bytes += utf8Length(cell);
      }
    }
  }
  return bytes;
}

// Called after every read while a frame comes in, with its time counted in
// the latency of the next read: the cursor is looked at first and the rows
// from the bottom up, since a frame is drawn from the top down and one still
// coming differs at its end.
bool shows(const harness::VtermScreen& screen, const Frame& frame) {
  if (frame.cursorVisible && (screen.cursorRow() != frame.cursorRow ||
                              screen.cursorColumn() != frame.cursorColumn)) {
    return false;
  }
  for (int row = frameRows - 1; row >= 0; --row) {
    for (int column = 0; column < frameColumns; ++column) {
      if (screen.character(row + 1, column + 1) != frame.cells[row][column]) {
        return false;
      }
    }
  }
  return true;
}

std::string rowsDiffering(const harness::VtermScreen& screen,
                          const Frame& frame) {
  std::string report;
  for (int row = 0; row < frameRows; ++row) {
    std::string expected;
    std::string shown;
    for (int column = 0; column < frameColumns; ++column) {
      appendUtf8(expected, frame.cells[row][column]);
      appendUtf8(shown, screen.character(row + 1, column + 1));
    }
    if (expected != shown) {
      report += "\n  row " + std::to_string(row + 1) + " expected |" +
                expected + "|\n         shown    |" + shown + "|";
    }
  }
  return report;
}

}  // namespace diarkes::bench
