// The renderer's time per frame on the month-to-month frames the pty
// benchmark steps through, made in-process as month_frames makes them:
// each frame rendered against the one before for xterm-256color in UTF-8
// and its bytes written to a file, the same job as ncurses' refresh in
// ncurses_replay --time. Prints "render_us_per_frame=N": the median over
// the passes of the mean time a frame.
//
//   render_time STEPS PASSES
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "screens/flow.hpp"
#include "statistics.hpp"
#include "step_script.hpp"
#include "support/scripted_terminal.hpp"
#include "terminal/renderer.hpp"
#include "terminal/terminal_capabilities.hpp"
#include "text/text_encoding.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The month views of the step script, the first one and one a step.
std::vector<diarkes::ScreenModel> monthViews(int steps) {
  diarkes::testing::ScriptedTerminal terminal;
  for (const auto& keys : diarkes::bench::stepScript(steps)) {
    terminal.type(keys);
  }
  std::vector<diarkes::ScreenModel> screens;
  terminal.onWait = [&screens](const diarkes::ScreenModel& screen) {
    screens.push_back(screen);
  };
  try {
    diarkes::runFlow(terminal, terminal);
  } catch (const diarkes::testing::RunEnded&) {
  }
  if (screens.size() !=
      static_cast<std::size_t>(steps) + 1 + diarkes::bench::leadInScreens) {
    std::cerr << "render_time: the flow showed " << screens.size()
              << " screens\n";
    std::exit(1);
  }
  screens.erase(screens.begin(),
                screens.begin() + diarkes::bench::firstMonthViewScreen);
  return screens;
}

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written <= 0) {
      std::perror("render_time: write");
      std::exit(1);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: render_time STEPS PASSES\n";
    return 2;
  }
  auto views = monthViews(std::atoi(argv[1]));
  int passes = std::atoi(argv[2]);
  diarkes::TerminalCapabilities capabilities;
  std::string error;
  if (!diarkes::loadCapabilities("xterm-256color", -1, capabilities, error)) {
    std::cerr << "render_time: " << error << '\n';
    return 1;
  }
  auto encoding = diarkes::TextEncoding::utf8();
  std::FILE* out = std::tmpfile();
  diarkes::FrameState frames{.capabilities = capabilities,
                             .encoding = encoding};
  std::vector<double> perFrameUs;
  for (int pass = 0; pass < passes; ++pass) {
    // The first view is painted in full and not counted, as ncurses' is.
    diarkes::invalidate(frames.shown);
    writeAll(fileno(out), diarkes::renderFrame(frames, views[0]));
    Clock::duration spent{};
    for (std::size_t next = 1; next < views.size(); ++next) {
      auto start = Clock::now();
      writeAll(fileno(out), diarkes::renderFrame(frames, views[next]));
      spent += Clock::now() - start;
    }
    perFrameUs.push_back(
        std::chrono::duration<double, std::micro>(spent).count() /
        static_cast<double>(views.size() - 1));
  }
  std::printf("render_us_per_frame=%.3f\n", diarkes::bench::median(perFrameUs));
  return 0;
}
