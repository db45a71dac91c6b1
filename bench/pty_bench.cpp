// The calendar run on a pseudo-terminal beside the floor of the transport
// and a peer program: key-to-screen latency, bytes per step, start-up time,
// peak memory and idle CPU. Prints one "name=value" line per figure.
//
//   pty_bench --diarkes PATH --frames FILE [--steps N] [--latency-steps N]
//             [--startups N] [--memory-steps N] [--idle-seconds S]
//
// FILE holds the screens the calendar must show for the keys of the step
// script, made in-process by month_frames; a frame counts as complete when
// the terminal emulator fed with the output shows exactly that screen.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "frame_file.hpp"
#include "pty_child.hpp"
#include "step_script.hpp"
#include "vterm_screen.hpp"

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
  int startups = 20;
  int memorySteps = 100;
  int idleSeconds = 5;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  auto middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle]
                                : (values[middle - 1] + values[middle]) / 2;
}

double microseconds(Clock::duration span) {
  return duration<double, std::micro>(span).count();
}

// One run of the calendar with the terminal emulator that watches it.
struct Session {
  PtyChild child;
  VtermScreen screen;
  long bytes = 0;  // output read so far
};

// Reads output until the emulator shows the frame; the time the read that
// completed it returned. Throws when the frame does not come in time.
Clock::time_point awaitFrame(Session& session, const Frame& frame,
                             const std::string& what) {
  auto deadline = Clock::now() + seconds(10);
  std::string chunk;
  for (;;) {
    chunk.clear();
    long got = readOutput(session.child, deadline, chunk);
    auto arrived = Clock::now();
    if (got <= 0) {
      Frame shown = session.screen.frame();
      std::string report;
      for (int row = 0; row < frameRows; ++row) {
        if (shown.cells[row] != frame.cells[row]) {
          std::string expected;
          std::string actual;
          for (int column = 0; column < frameColumns; ++column) {
            appendUtf8(expected, frame.cells[row][column]);
            appendUtf8(actual, shown.cells[row][column]);
          }
          report += "\n  row " + std::to_string(row + 1) + " expected |" +
                    expected + "|\n         shown    |" + actual + "|";
        }
      }
      throw std::runtime_error(
          (got < 0 ? "the calendar exited before " : "timed out waiting for ") +
          what + report);
    }
    session.bytes += got;
    session.screen.feed(chunk);
    if (session.screen.shows(frame)) {
      return arrived;
    }
  }
}

// One round trip of a byte through `cat` in raw mode on a pty: the floor of
// the transport.
double echoTripUs(const PtyChild& cat) {
  std::string echoed;
  auto start = Clock::now();
  typeKeys(cat, "+");
  while (echoed.empty()) {
    if (readOutput(cat, Clock::now() + seconds(10), echoed) <= 0) {
      throw std::runtime_error("cat did not echo");
    }
  }
  return microseconds(Clock::now() - start);
}

// Time from fork until the calendar's start screen is complete, and until
// the peer has printed its calendar and exited; medians, runs interleaved.
std::pair<double, double> startupMs(const Options& options,
                                    const Frame& startScreen) {
  std::vector<double> ours;
  std::vector<double> peer;
  for (int run = 0; run < options.startups; ++run) {
    {
      auto start = Clock::now();
      Session session{spawnOnPty({options.diarkes}, false), {}, 0};
      auto shown = awaitFrame(session, startScreen, "the start screen");
      ours.push_back(microseconds(shown - start) / 1000);
      endChild(session.child);
    }
    {
      auto start = Clock::now();
      PtyChild child = spawnOnPty({options.ncal, "-J", "3", "1924"}, false);
      std::string sink;
      while (readOutput(child, Clock::now() + seconds(10), sink) > 0) {
      }
      reapChild(child);
      peer.push_back(microseconds(Clock::now() - start) / 1000);
    }
  }
  return {median(ours), median(peer)};
}

// CPU ticks the process uses while it waits for a key for the given time.
long idleTicks(pid_t pid, int idleSeconds) {
  long before = cpuTicks(pid);
  std::this_thread::sleep_for(seconds(idleSeconds));
  return cpuTicks(pid) - before;
}

struct StepFigures {
  double latencyUs = 0;
  double echoUs = 0;
  // CPU time of the main thread per timed step, and of cat per echo.
  double cpuPerStepUs = 0;
  double catCpuPerEchoUs = 0;
  double bytesPerStep = 0;
  long peakKib = -1;
  long idleTicksPrompt = -1;
  long idleTicksView = -1;
};

// One run through the whole step script; each timed step follows one echo
// through `cat` so that both see the same moment of a noisy machine.
StepFigures runSteps(const Options& options, const std::vector<Frame>& frames) {
  auto keys = stepScript(options.steps);
  if (frames.size() != keys.size() + 1) {
    throw std::runtime_error("the frames file does not fit the step count");
  }
  StepFigures figures;
  PtyChild cat = spawnOnPty({options.cat}, true);
  for (int warmUp = 0; warmUp < 20; ++warmUp) {
    echoTripUs(cat);
  }
  std::vector<double> echoes;
  long long ourRunBefore = 0;
  long long ourRunAfter = 0;
  long long catRunBefore = 0;
  long long catRunAfter = 0;
  Session session{spawnOnPty({options.diarkes}, false), {}, 0};
  awaitFrame(session, frames[0], "the start screen");
  std::vector<double> latencies;
  long stepBytesBefore = 0;
  for (std::size_t key = 0; key < keys.size(); ++key) {
    std::size_t next = key + 1;
    int step = static_cast<int>(next) - firstMonthViewScreen;
    bool timed = step > 0 && step <= options.latencySteps;
    if (step == 1) {
      ourRunBefore = runNanoseconds(session.child.pid);
      catRunBefore = runNanoseconds(cat.pid);
    } else if (step == options.latencySteps + 1) {
      ourRunAfter = runNanoseconds(session.child.pid);
      catRunAfter = runNanoseconds(cat.pid);
    }
    if (timed) {
      echoes.push_back(echoTripUs(cat));
    }
    auto start = Clock::now();
    typeKeys(session.child, keys[key]);
    auto shown =
        awaitFrame(session, frames[next], "screen " + std::to_string(next));
    if (next == 1) {
      figures.idleTicksPrompt =
          idleTicks(session.child.pid, options.idleSeconds);
    } else if (step == 0) {
      figures.idleTicksView = idleTicks(session.child.pid, options.idleSeconds);
      stepBytesBefore = session.bytes;
    } else if (step > 0) {
      if (timed) {
        latencies.push_back(microseconds(shown - start));
      }
      if (step == options.memorySteps) {
        figures.peakKib = peakResidentKib(session.child.pid);
      }
    }
  }
  // Whatever the last frame still had in flight counts too.
  std::string rest;
  while (readOutput(session.child, Clock::now() + milliseconds(100), rest) >
         0) {
  }
  session.bytes += static_cast<long>(rest.size());
  figures.bytesPerStep =
      static_cast<double>(session.bytes - stepBytesBefore) / options.steps;
  figures.latencyUs = median(latencies);
  figures.echoUs = median(echoes);
  if (ourRunAfter == 0) {  // every step was timed
    ourRunAfter = runNanoseconds(session.child.pid);
    catRunAfter = runNanoseconds(cat.pid);
  }
  figures.cpuPerStepUs = static_cast<double>(ourRunAfter - ourRunBefore) /
                         1000.0 / static_cast<double>(latencies.size());
  figures.catCpuPerEchoUs = static_cast<double>(catRunAfter - catRunBefore) /
                            1000.0 / static_cast<double>(echoes.size());
  endChild(session.child);
  kill(cat.pid, SIGKILL);
  reapChild(cat);
  return figures;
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
    } else if (name == "--startups") {
      options.startups = std::stoi(value);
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
    std::ifstream in(options.frames);
    auto frames = readFrames(in);
    if (frames.empty()) {
      throw std::runtime_error("no frames in " + options.frames);
    }
    StepFigures steps = runSteps(options, frames);
    auto [startup, ncalStartup] = startupMs(options, frames[0]);
    std::vector<double> ncalPeaks;
    for (int run = 0; run < 5; ++run) {
      ncalPeaks.push_back(static_cast<double>(
          peakResidentAtExitKib({options.ncal, "-J", "3", "1924"})));
    }
    std::printf("echo_latency_us=%.1f\n", steps.echoUs);
    std::printf("step_latency_us=%.1f\n", steps.latencyUs);
    std::printf("cpu_per_step_us=%.1f\n", steps.cpuPerStepUs);
    std::printf("cat_cpu_per_echo_us=%.1f\n", steps.catCpuPerEchoUs);
    std::printf("bytes_per_step=%.2f\n", steps.bytesPerStep);
    std::printf("startup_ms=%.2f\n", startup);
    std::printf("ncal_startup_ms=%.2f\n", ncalStartup);
    std::printf("rss_kib=%ld\n", steps.peakKib);
    std::printf("ncal_rss_kib=%.0f\n", median(ncalPeaks));
    std::printf("idle_ticks_view=%ld\n", steps.idleTicksView);
    std::printf("idle_ticks_prompt=%ld\n", steps.idleTicksPrompt);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pty_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
