// Start-up of the calendar beside a peer program that prints a calendar and
// exits, in interleaved pairs: from just before the fork until the calendar's
// start screen is complete in the emulator, and until the peer has exited.
// Each pair is measured twice over: as the CPU time the child has used (what
// the program itself costs, which a busy machine barely changes) and as the
// wall time (what a user waits, which a busy machine stretches).
//
//   startup_bench --diarkes PATH --frames FILE [--rounds N] [--ncal PATH]
//
// Prints "name=value" lines: startup_cpu_ms, startup_wall_ms, each with its
// _peer, _ratio, _ratio_min and _ratio_max (see statistics.hpp).
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame_file.hpp"
#include "process_figures.hpp"
#include "pty_harness.hpp"
#include "statistics.hpp"

namespace diarkes::bench {
namespace {

using Clock = std::chrono::steady_clock;
using harness::Millis;

struct Options {
  std::string diarkes;
  std::string frames;
  std::string ncal = "/usr/bin/ncal";
  int rounds = 101;
};

double milliseconds(Clock::duration span) {
  return std::chrono::duration<double, std::milli>(span).count();
}

struct Run {
  double wallMs = 0;
  double cpuMs = 0;
};

// The calendar until its start screen is complete; its CPU time then, all
// threads (it waits for a key from that moment on). The harness ends it.
Run startCalendar(const Options& options, const Frame& startScreen) {
  auto start = Clock::now();
  harness::SpawnOptions spawn;
  spawn.program = options.diarkes;
  harness::PtySession session(spawn);
  while (!testing::shows(session.screen(), startScreen, frameCheck)) {
    if (!session.readOutput(Millis(10000))) {
      throw std::runtime_error("no start screen from the calendar\n" +
                               testing::screenDifferences(
                                   session.screen(), startScreen, frameCheck));
    }
  }
  Run run{milliseconds(session.lastOutputAt() - start), 0};
  run.cpuMs = static_cast<double>(processRunNanoseconds(session.pid())) / 1e6;
  return run;
}

// The peer until it has exited and its output is read; its CPU time for its
// whole life.
Run runPeer(const Options& options) {
  auto start = Clock::now();
  harness::SpawnOptions spawn;
  spawn.program = options.ncal;
  spawn.arguments = {"-J", "3", "1924"};
  harness::PtySession session(spawn);
  auto status = session.waitForExit(Millis(10000));
  if (!status) {
    throw std::runtime_error("the peer did not exit");
  }
  return {milliseconds(Clock::now() - start), status->cpuSeconds * 1e3};
}

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string name = argv[i];
    std::string value = argv[i + 1];
    if (name == "--diarkes") {
      options.diarkes = value;
    } else if (name == "--frames") {
      options.frames = value;
    } else if (name == "--ncal") {
      options.ncal = value;
    } else if (name == "--rounds") {
      options.rounds = std::stoi(value);
    } else {
      throw std::runtime_error("unknown option " + name);
    }
  }
  if (options.diarkes.empty() || options.frames.empty() || options.rounds < 1) {
    throw std::runtime_error(
        "usage: startup_bench --diarkes PATH --frames FILE [--rounds N]");
  }
  return options;
}

}  // namespace
}  // namespace diarkes::bench

int main(int argc, char** argv) {
  using namespace diarkes::bench;
  try {
    Options options = parse(argc, argv);
    auto frames = readFrameFile(options.frames, 1);
    // Both programs once, so that neither pays for a cold page cache.
    startCalendar(options, frames[0]);
    runPeer(options);
    PairedSample cpu;
    PairedSample wall;
    for (int round = 0; round < options.rounds; ++round) {
      // Which of the two goes first alternates, so that neither always runs
      // in the other's wake.
      Run ours;
      Run peer;
      if (round % 2 == 0) {
        ours = startCalendar(options, frames[0]);
        peer = runPeer(options);
      } else {
        peer = runPeer(options);
        ours = startCalendar(options, frames[0]);
      }
      cpu.add(ours.cpuMs, peer.cpuMs);
      wall.add(ours.wallMs, peer.wallMs);
    }
    printPaired("startup_cpu_ms", cpu, "%.3f");
    printPaired("startup_wall_ms", wall, "%.3f");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "startup_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
