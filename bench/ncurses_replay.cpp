// Replays a sequence of 80x25 screens through ncurses' own screen optimiser
// and counts the bytes it sends per screen change: the comparison for the
// calendar's renderer.
//
//   ncurses_replay FRAMES FIRST [PASSES]
//
// paints frame FIRST of the file (uncounted), then every later frame in
// turn, and prints "ncurses_bytes_per_step=N" and "ncurses_steps=N". Its
// output is fed into a terminal emulator as it goes: a screen that ncurses
// did not reproduce exactly fails the run, so the comparison is fair.
// With PASSES, the same frames are then painted that many times more, the
// time of each refresh (not of filling stdscr) taken, and
// "ncurses_refresh_us=N" printed: the median over the passes of the mean
// time a refresh. Under callgrind, --toggle-collect='*paintStep*' counts
// the instructions of the counted steps alone (stdscr filled, refresh).
#include <curses.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "frame_file.hpp"
#include "statistics.hpp"
#include "vterm_screen.hpp"

namespace {

using diarkes::bench::Frame;

using Clock = std::chrono::steady_clock;

// A frame's rows as wide characters, ready for stdscr.
struct WideFrame {
  std::vector<std::wstring> rows;
  int cursorRow = 1;
  int cursorColumn = 1;
  bool cursorVisible = true;
};

WideFrame widen(const Frame& frame) {
  WideFrame wide;
  for (int row = 0; row < diarkes::bench::frameRows; ++row) {
    std::wstring cells;
    for (const char32_t cell :
         diarkes::testing::charactersOf(frame.rows[row])) {
      cells += static_cast<wchar_t>(cell);
    }
    wide.rows.push_back(cells);
  }
  wide.cursorRow = frame.cursorRow;
  wide.cursorColumn = frame.cursorColumn;
  wide.cursorVisible = frame.cursorVisible;
  return wide;
}

// Writes every cell of the frame into stdscr, the bottom-right cell left out
// (writing it would scroll) and places the cursor.
void fill(const WideFrame& frame) {
  for (int row = 0; row < diarkes::bench::frameRows; ++row) {
    int count = row == diarkes::bench::frameRows - 1
                    ? diarkes::bench::frameColumns - 1
                    : diarkes::bench::frameColumns;
    mvaddnwstr(row, 0, frame.rows[row].c_str(), count);
  }
  curs_set(frame.cursorVisible ? 1 : 0);
  move(frame.cursorRow - 1, frame.cursorColumn - 1);
}

void paint(const WideFrame& frame) {
  fill(frame);
  refresh();
}

// One step of the replay: the next frame written into stdscr and
// refreshed. Kept out of line so that an instruction count can take this
// function alone (callgrind --toggle-collect='*paintStep*'): the work
// ncurses does for a step, not the conversion of the frame file.
[[gnu::noinline]] void paintStep(const WideFrame& frame) { paint(frame); }

// The mean time of a refresh over the frames after first, in microseconds.
double timeRefreshes(const std::vector<WideFrame>& frames, std::size_t first) {
  paint(frames[first]);
  Clock::duration spent{};
  for (std::size_t step = first + 1; step < frames.size(); ++step) {
    fill(frames[step]);
    auto start = Clock::now();
    refresh();
    spent += Clock::now() - start;
  }
  return std::chrono::duration<double, std::micro>(spent).count() /
         static_cast<double>(frames.size() - first - 1);
}

long outputSize(std::FILE* out) {
  std::fflush(out);
  struct stat status {};
  fstat(fileno(out), &status);
  return static_cast<long>(status.st_size);
}

// Feeds the output written since offset into the emulator; the new offset.
long feedOutput(std::FILE* out, long offset,
                diarkes::harness::VtermScreen& screen) {
  long size = outputSize(out);
  std::string bytes(static_cast<std::size_t>(size - offset), '\0');
  if (pread(fileno(out), bytes.data(), bytes.size(), offset) !=
      static_cast<ssize_t>(bytes.size())) {
    std::perror("ncurses_replay: pread");
    std::exit(1);
  }
  screen.feed(bytes);
  return size;
}

// The same terminal the calendar is measured on: xterm-256color, UTF-8,
// 80x25. Output goes to the file out so that every byte is counted when
// refresh returns. nullptr when ncurses does not make that screen.
SCREEN* openScreen(std::FILE* out) {
  std::setlocale(LC_ALL, "C.UTF-8");
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  use_env(TRUE);
  std::FILE* keys = std::fopen("/dev/null", "r");
  SCREEN* screen = newterm("xterm-256color", out, keys);
  return screen != nullptr && LINES == 25 && COLS == 80 ? screen : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: ncurses_replay FRAMES FIRST [PASSES]\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  auto frames = diarkes::bench::readFrames(in);
  std::vector<WideFrame> wideFrames;
  wideFrames.reserve(frames.size());
  for (const auto& frame : frames) {
    wideFrames.push_back(widen(frame));
  }
  std::size_t first = std::strtoul(argv[2], nullptr, 10);
  if (first + 1 >= frames.size()) {
    std::cerr << "ncurses_replay: no steps after frame " << first << '\n';
    return 2;
  }

  std::FILE* out = std::tmpfile();
  SCREEN* screen = openScreen(out);
  if (screen == nullptr) {
    std::cerr << "ncurses_replay: no 80x25 xterm-256color screen\n";
    return 1;
  }
  diarkes::harness::VtermScreen shown(diarkes::bench::frameRows,
                                      diarkes::bench::frameColumns);
  paint(wideFrames[first]);
  long before = feedOutput(out, 0, shown);
  long offset = before;
  for (std::size_t step = first + 1; step < frames.size(); ++step) {
    paintStep(wideFrames[step]);
    offset = feedOutput(out, offset, shown);
    if (!diarkes::testing::shows(shown, frames[step],
                                 diarkes::bench::frameCheck)) {
      std::fprintf(stderr, "ncurses_replay: frame %zu not reproduced\n", step);
      return 1;
    }
  }
  long bytes = offset - before;
  std::vector<double> perRefreshUs;
  const int passes = argc == 4 ? std::max(0, std::atoi(argv[3])) : 0;
  perRefreshUs.reserve(static_cast<std::size_t>(passes));
  for (int pass = 0; pass < passes; ++pass) {
    perRefreshUs.push_back(timeRefreshes(wideFrames, first));
  }
  endwin();
  delscreen(screen);
  long steps = static_cast<long>(frames.size() - first - 1);
  std::printf("ncurses_bytes_per_step=%.2f\nncurses_steps=%ld\n",
              static_cast<double>(bytes) / static_cast<double>(steps), steps);
  if (passes > 0) {
    std::printf("ncurses_refresh_us=%.3f\n",
                diarkes::bench::median(perRefreshUs));
  }
  return 0;
}
