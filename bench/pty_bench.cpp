// The calendar run on a pseudo-terminal beside the floor of the transport
// and a peer program: key-to-screen latency, bytes per step, peak memory and
// idle CPU. Prints one "name=value" line per figure; a figure measured in
// pairs also gets its ratio's median and range (statistics.hpp).
//
//   pty_bench --diarkes PATH --frames FILE [--steps N] [--latency-steps N]
//             [--memory-steps N] [--idle-seconds S]
//
// FILE holds the screens the calendar must show for the keys of the step
// script, made in-process by month_frames; a frame counts as complete when
// the terminal emulator fed with the output shows exactly that screen.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "frame_file.hpp"
#include "process_figures.hpp"
#include "pty_harness.hpp"
#include "statistics.hpp"
#include "step_script.hpp"

namespace diarkes::bench {
namespace {

using std::chrono::duration;
using std::chrono::milliseconds;
using std::chrono::seconds;

struct Options {
  std::string diarkes;
  std::string frames;
  std::string ncal = "/usr/bin/ncal";
  std::string cat = "/bin/cat";
  int steps = 1200;
  int latencySteps = 1000;
  int latencyBlock = 100;  // timed steps per round of the latency ratio
  int memorySteps = 100;
  int memoryRounds = 9;
  int idleSeconds = 5;
};

using Clock = std::chrono::steady_clock;
using harness::Millis;
using harness::PtySession;

double microseconds(Clock::duration span) {
  return duration<double, std::micro>(span).count();
}

harness::SpawnOptions programOptions(const std::string& program,
                                     bool rawMode = false) {
  harness::SpawnOptions options;
  options.program = program;
  options.rawMode = rawMode;
  return options;
}

// Reads output until the emulator shows the frame; the time the read that
// completed it returned. Throws when the frame does not come in time. The
// first read comes before any look at the screen, which cannot show a frame
// that follows a key before the output it sends: see awaitStartScreen.
Clock::time_point awaitFrame(PtySession& session, const Frame& frame,
                             const std::string& what) {
  auto deadline = Clock::now() + seconds(10);
  for (;;) {
    auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now());
    if (!session.readOutput(left)) {
      throw std::runtime_error(
          (session.running() ? "timed out waiting for "
                             : "the program ended before ") +
          what + "\n" +
          testing::screenDifferences(session.screen(), frame, frameCheck));
    }
    if (testing::shows(session.screen(), frame, frameCheck)) {
      return session.lastOutputAt();
    }
  }
}

// The start screen may be complete already when the session has started,
// since the harness reads output while it waits for the program to start.
Clock::time_point awaitStartScreen(PtySession& session, const Frame& frame) {
  if (testing::shows(session.screen(), frame, frameCheck)) {
    return session.lastOutputAt();
  }
  return awaitFrame(session, frame, "the start screen");
}

// One round trip of a byte through `cat` in raw mode on a pty: the floor of
// the transport.
double echoTripUs(PtySession& cat) {
  auto start = Clock::now();
  if (!cat.send("+") || !cat.readOutput(Millis(10000))) {
    throw std::runtime_error("cat did not echo");
  }
  return microseconds(cat.lastOutputAt() - start);
}

// CPU ticks the program uses while it waits for a key for the given time.
long idleTicks(const PtySession& session, int idleSeconds) {
  long before = session.cpuTicks();
  std::this_thread::sleep_for(seconds(idleSeconds));
  return session.cpuTicks() - before;
}

struct StepFigures {
  // Per round of latencyBlock steps: the median step and the median echo.
  PairedSample latencyUs;
  // CPU time of the main thread per timed step, and of cat per echo.
  double cpuPerStepUs = 0;
  double catCpuPerEchoUs = 0;
  double bytesPerStep = 0;
  long peakKib = -1;
  long idleTicksPrompt = -1;
  long idleTicksView = -1;
};

// The rounds of the latency: a round is a block of consecutive steps with
// their echoes, so that a moment of load meets both sides of its ratio.
PairedSample latencyRounds(const std::vector<double>& latencies,
                           const std::vector<double>& echoes,
                           int latencyBlock) {
  PairedSample rounds;
  const auto block = static_cast<std::ptrdiff_t>(latencyBlock);
  const auto count = static_cast<std::ptrdiff_t>(latencies.size());
  for (std::ptrdiff_t first = 0; first < count; first += block) {
    const std::ptrdiff_t last = std::min(count, first + block);
    rounds.add(median({latencies.begin() + first, latencies.begin() + last}),
               median({echoes.begin() + first, echoes.begin() + last}));
  }
  return rounds;
}

// The run time (nanoseconds) of the calendar and of cat at the first and
// after the last timed step.
struct RunClocks {
  long long oursBefore = 0;
  long long oursAfter = 0;
  long long catBefore = 0;
  long long catAfter = 0;

  void takeBefore(const PtySession& ours, const PtySession& cat) {
    oursBefore = runNanoseconds(ours.pid());
    catBefore = runNanoseconds(cat.pid());
  }
  void takeAfter(const PtySession& ours, const PtySession& cat) {
    oursAfter = runNanoseconds(ours.pid());
    catAfter = runNanoseconds(cat.pid());
  }
};

// The bytes the calendar wrote per step since `before` bytes; whatever the
// last frame still had in flight counts too.
double bytesPerStep(PtySession& session, long before, int steps) {
  while (session.readOutput(milliseconds(100))) {
  }
  return static_cast<double>(static_cast<long>(session.output().size()) -
                             before) /
         steps;
}

// One run through the whole step script; each timed step follows one echo
// through `cat` so that both see the same moment of a noisy machine.
StepFigures runSteps(const Options& options, const std::vector<Frame>& frames) {
  auto keys = stepScript(options.steps);
  if (frames.size() != keys.size() + 1) {
    throw std::runtime_error("the frames file does not fit the step count");
  }
  StepFigures figures;
  PtySession cat(programOptions(options.cat, true));
  for (int warmUp = 0; warmUp < 20; ++warmUp) {
    echoTripUs(cat);
  }
  std::vector<double> echoes;
  RunClocks clocks;
  PtySession session(programOptions(options.diarkes));
  awaitStartScreen(session, frames[0]);
  std::vector<double> latencies;
  long stepBytesBefore = 0;
  for (std::size_t key = 0; key < keys.size(); ++key) {
    std::size_t next = key + 1;
    int step = static_cast<int>(next) - firstMonthViewScreen;
    bool timed = step > 0 && step <= options.latencySteps;
    if (step == 1) {
      clocks.takeBefore(session, cat);
    } else if (step == options.latencySteps + 1) {
      clocks.takeAfter(session, cat);
    }
    if (timed) {
      echoes.push_back(echoTripUs(cat));
    }
    auto start = Clock::now();
    session.send(keys[key]);
    auto shown =
        awaitFrame(session, frames[next], "screen " + std::to_string(next));
    if (next == 1) {
      figures.idleTicksPrompt = idleTicks(session, options.idleSeconds);
    } else if (step == 0) {
      figures.idleTicksView = idleTicks(session, options.idleSeconds);
      stepBytesBefore = static_cast<long>(session.output().size());
    } else if (step > 0) {
      if (timed) {
        latencies.push_back(microseconds(shown - start));
      }
      if (step == options.memorySteps) {
        figures.peakKib = peakResidentKib(session.pid());
      }
    }
  }
  figures.bytesPerStep = bytesPerStep(session, stepBytesBefore, options.steps);
  figures.latencyUs = latencyRounds(latencies, echoes, options.latencyBlock);
  if (clocks.oursAfter == 0) {  // every step was timed
    clocks.takeAfter(session, cat);
  }
  figures.cpuPerStepUs =
      static_cast<double>(clocks.oursAfter - clocks.oursBefore) / 1000.0 /
      static_cast<double>(latencies.size());
  figures.catCpuPerEchoUs =
      static_cast<double>(clocks.catAfter - clocks.catBefore) / 1000.0 /
      static_cast<double>(echoes.size());
  return figures;
}

// The calendar's peak resident set after start-up and memorySteps steps.
long calendarPeakKib(const Options& options, const std::vector<Frame>& frames) {
  auto keys = stepScript(options.memorySteps);
  PtySession session(programOptions(options.diarkes));
  awaitStartScreen(session, frames[0]);
  for (std::size_t key = 0; key < keys.size(); ++key) {
    session.send(keys[key]);
    awaitFrame(session, frames[key + 1], "screen " + std::to_string(key + 1));
  }
  return peakResidentKib(session.pid());
}

long peerPeakKib(const Options& options) {
  return peakResidentAtExitKib({options.ncal, "-J", "3", "1924"});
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
    } else if (name == "--cat") {
      options.cat = value;
    } else if (name == "--steps") {
      options.steps = std::stoi(value);
    } else if (name == "--latency-steps") {
      options.latencySteps = std::stoi(value);
    } else if (name == "--memory-steps") {
      options.memorySteps = std::stoi(value);
    } else if (name == "--idle-seconds") {
      options.idleSeconds = std::stoi(value);
    } else {
      throw std::runtime_error("unknown option " + name);
    }
  }
  if (options.diarkes.empty() || options.frames.empty()) {
    throw std::runtime_error(
        "usage: pty_bench --diarkes PATH --frames FILE [options]");
  }
  return options;
}

}  // namespace
}  // namespace diarkes::bench

int main(int argc, char** argv) {
  using namespace diarkes::bench;
  try {
    Options options = parse(argc, argv);
    auto frames = readFrameFile(options.frames);
    StepFigures steps = runSteps(options, frames);
    // Which pages of the shared libraries a process gets mapped depends on
    // the page cache at the moment, so both peaks vary from run to run by a
    // few percent: the calendar's is taken in rounds of its own as well,
    // each paired with one run of the peer.
    PairedSample peaks;
    peaks.add(static_cast<double>(steps.peakKib),
              static_cast<double>(peerPeakKib(options)));
    for (int round = 1; round < options.memoryRounds; ++round) {
      double ours = static_cast<double>(calendarPeakKib(options, frames));
      peaks.add(ours, static_cast<double>(peerPeakKib(options)));
    }
    printPaired("step_latency_us", steps.latencyUs, "%.1f");
    std::printf("cpu_per_step_us=%.1f\n", steps.cpuPerStepUs);
    std::printf("cat_cpu_per_echo_us=%.1f\n", steps.catCpuPerEchoUs);
    std::printf("bytes_per_step=%.2f\n", steps.bytesPerStep);
    printPaired("rss_kib", peaks, "%.0f");
    std::printf("idle_ticks_view=%ld\n", steps.idleTicksView);
    std::printf("idle_ticks_prompt=%ld\n", steps.idleTicksPrompt);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pty_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
