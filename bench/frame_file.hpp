// Screens as the user sees them and their text file: one header line
// "frame ROW COLUMN VISIBLE" and 25 rows of 80 cells in UTF-8 per screen.
// A frame is the screen oracle's expected screen, always of 25 full rows.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <limits>
#include <string>
#include <vector>

#include "support/screen_oracle.hpp"

namespace diarkes::bench {

inline constexpr int frameRows = 25;
inline constexpr int frameColumns = 80;

using Frame = testing::ExpectedScreen;

// What a frame counts as shown by: every cell, and the cursor at its cell
// where the frame shows the mark; not the mark itself, which the peer
// programs measured beside the calendar need not set.
inline constexpr testing::ScreenCheck frameCheck{false, true, false};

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

}  // namespace diarkes::bench
