// The screens the calendar must show for the keys of the step script, made
// in-process on the scripted terminal: the truth that the pty measurements
// wait for and that ncurses replays. Also prints the lower bound of the
// bytes per step: the UTF-8 bytes of the changed cells alone.
//
//   month_frames STEPS FILE
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "frame_file.hpp"
#include "screens/flow.hpp"
#include "step_script.hpp"
#include "support/scripted_terminal.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: month_frames STEPS FILE\n";
    return 2;
  }
  int steps = std::atoi(argv[1]);
  diarkes::testing::ScriptedTerminal terminal;
  for (const auto& keys : diarkes::bench::stepScript(steps)) {
    terminal.type(keys);
  }
  std::vector<diarkes::bench::Frame> frames;
  terminal.onWait = [&frames](const diarkes::ScreenModel& screen) {
    frames.push_back(diarkes::testing::expectedScreenOf(screen));
  };
  try {
    diarkes::runFlow(terminal, terminal);
  } catch (const diarkes::testing::RunEnded&) {
  }
  std::size_t expected =
      static_cast<std::size_t>(steps) + 1 + diarkes::bench::leadInScreens;
  if (frames.size() != expected) {
    std::cerr << "month_frames: " << frames.size() << " screens, expected "
              << expected << '\n';
    return 1;
  }
  std::ofstream out(argv[2]);
  diarkes::bench::writeFrames(out, frames);

  long bound = 0;
  for (std::size_t next = diarkes::bench::firstMonthViewScreen + 1;
       next < frames.size(); ++next) {
    bound += diarkes::bench::changedCellBytes(frames[next - 1], frames[next]);
  }
  std::printf("bound_bytes_per_step=%.2f\n",
              static_cast<double>(bound) / steps);
  return 0;
}
