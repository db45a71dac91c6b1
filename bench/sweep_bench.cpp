// The whole range in-process: every month from January 0001 to December
// 2599 (31,188 views) drawn on the scripted terminal, once drawing only and
// once drawing and diffing each view against the one before, as the
// terminal back end does before every key wait.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "calendar/day_count.hpp"
#include "console/console.hpp"
#include "screens/month_view.hpp"
#include "support/scripted_terminal.hpp"
#include "terminal/renderer.hpp"
#include "terminal/terminal_capabilities.hpp"
#include "text/text_encoding.hpp"

namespace {

constexpr int firstYear = 1;
constexpr int lastYear = 2599;

// Draws every month of the range; with a renderer, also renders each view
// as the next frame of a terminal that shows the previous one. Returns the
// bytes rendered.
template <typename Render>
long sweep(diarkes::Console& console,
           diarkes::testing::ScriptedTerminal& terminal, Render render) {
  long bytes = 0;
  diarkes::CalendarState state;
  for (int year = firstYear; year <= lastYear; ++year) {
    for (int month = 1; month <= 12; ++month) {
      state.month = month;
      state.year = year;
      diarkes::drawMonthView(console, state);
      terminal.present(console.screen);
      bytes += render(console.screen);
    }
  }
  return bytes;
}

diarkes::TerminalCapabilities xtermCapabilities() {
  diarkes::TerminalCapabilities capabilities;
  std::string error;
  if (!diarkes::loadCapabilities("xterm-256color", -1, capabilities, error)) {
    std::fprintf(stderr, "sweep_bench: %s\n", error.c_str());
    std::exit(1);
  }
  return capabilities;
}

void drawOnly(benchmark::State& run) {
  diarkes::testing::ScriptedTerminal terminal;
  diarkes::TonePlayer tones(terminal, terminal);
  diarkes::Console console{terminal, tones};
  for (auto _ : run) {
    long bytes = sweep(console, terminal,
                       [](const diarkes::ScreenModel&) { return 0L; });
    benchmark::DoNotOptimize(bytes);
  }
  run.counters["months"] = (lastYear - firstYear + 1) * 12;
  // Both sweeps report the same counters, as the CSV form requires.
  run.counters["bytes"] = 0;
}

void drawAndDiff(benchmark::State& run) {
  diarkes::testing::ScriptedTerminal terminal;
  diarkes::TonePlayer tones(terminal, terminal);
  diarkes::Console console{terminal, tones};
  auto capabilities = xtermCapabilities();
  auto encoding = diarkes::TextEncoding::utf8();
  diarkes::FrameState frames{.capabilities = capabilities,
                             .encoding = encoding};
  long bytes = 0;
  for (auto _ : run) {
    diarkes::invalidate(frames.shown);
    bytes = sweep(console, terminal, [&](const diarkes::ScreenModel& screen) {
      return static_cast<long>(diarkes::renderFrame(frames, screen).size());
    });
    benchmark::DoNotOptimize(bytes);
  }
  run.counters["months"] = (lastYear - firstYear + 1) * 12;
  run.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(drawOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(drawAndDiff)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
