// Screens as the user sees them, as Unicode code points, and their text
// file: one header line "frame ROW COLUMN VISIBLE" and 25 rows of 80 cells
// in UTF-8 per screen.
#pragma once

#include "text/cp737.hpp"

#include <array>
#include <cstddef>
#include <iosfwd>
#include <limits>
#include <string>
#include <vector>

namespace diarkes::harness {
class VtermScreen;
}

namespace diarkes::bench {

inline constexpr int frameRows = 25;
inline constexpr int frameColumns = 80;

struct Frame {
  std::array<std::array<char32_t, frameColumns>, frameRows> cells{};
  int cursorRow = 1;     // [1, 25]
  int cursorColumn = 1;  // [1, 80]
  bool cursorVisible = false;
};

using diarkes::appendUtf8;
int utf8Length(char32_t codePoint);

void writeFrames(std::ostream& out, const std::vector<Frame>& frames);
// The first limit frames of the file (all by default). Throws
// std::runtime_error on a malformed file.
std::vector<Frame> readFrames(
    std::istream& in,
    std::size_t limit = std::numeric_limits<std::size_t>::max());

// The first limit frames of the file at path. Throws std::runtime_error
// when it holds none or is malformed.
std::vector<Frame> readFrameFile(
    const std::string& path,
    std::size_t limit = std::numeric_limits<std::size_t>::max());

// The UTF-8 bytes of the cells of next that differ from previous: what a
// terminal must be sent at the least, with no cursor movement at all.
long changedCellBytes(const Frame& previous, const Frame& next);

// True when the emulator shows the frame: every cell, and the cursor at its
// cell when the frame shows the mark.
bool shows(const harness::VtermScreen& screen, const Frame& frame);
// The rows where the emulator differs from the frame, both forms of each,
// for the message of a screen that never came; "" when none differs.
std::string rowsDiffering(const harness::VtermScreen& screen,
                          const Frame& frame);

}  // namespace diarkes::bench
