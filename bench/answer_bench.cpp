// A one-month answer of the command line beside a peer program that prints a
// calendar and exits, in interleaved pairs on the same kind of pseudo-
// terminal: the CPU time of each program's whole life, and the peak resident
// set of each at its exit. (The answers over ranges of years are measured by
// exit_memory, once each: a count of pages.)
//
//   answer_bench --diarkes PATH [--rounds N] [--memory-rounds N]
//                [--ncal PATH]
//
// Prints "name=value" lines: answer_cpu_ms and answer_rss_kib, each with
// its _peer, _ratio, _ratio_min, _ratio_max, _ratio_q1 and _ratio_q3 (see
// statistics.hpp).
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "process_figures.hpp"
#include "pty_harness.hpp"
#include "statistics.hpp"

namespace diarkes::bench {
namespace {

using harness::Millis;

struct Options {
  std::string diarkes;
  std::string ncal = "/usr/bin/ncal";
  int rounds = 201;
  int memoryRounds = 21;
};

// The month of the church year that the row measures.
const std::vector<std::string> answerArguments = {"--feasts", "5", "2027"};
const std::vector<std::string> peerArguments = {"-J", "3", "1924"};

// A program run until it has exited and its output is read; its CPU time
// for its whole life, in milliseconds.
double cpuMilliseconds(const std::string& program,
                       const std::vector<std::string>& arguments) {
  harness::SpawnOptions spawn;
  spawn.program = program;
  spawn.arguments = arguments;
  harness::PtySession session(spawn);
  auto status = session.waitForExit(Millis(10000));
  if (!status) {
    throw std::runtime_error(program + " did not exit");
  }
  return status->cpuSeconds * 1e3;
}

std::vector<std::string> command(const std::string& program,
                                 const std::vector<std::string>& arguments) {
  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  return words;
}

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--diarkes") {
      options.diarkes = value;
    } else if (name == "--ncal") {
      options.ncal = value;
    } else if (name == "--rounds") {
      options.rounds = std::stoi(value);
    } else if (name == "--memory-rounds") {
      options.memoryRounds = std::stoi(value);
    } else {
      throw std::runtime_error("unknown option " + name);
    }
  }
  if (options.diarkes.empty() || options.rounds < 1 ||
      options.memoryRounds < 1) {
    throw std::runtime_error("usage: answer_bench --diarkes PATH [--rounds N]");
  }
  return options;
}

}  // namespace
}  // namespace diarkes::bench

int main(int argc, char** argv) {
  using namespace diarkes::bench;
  try {
    const Options options = parse(argc, argv);
    // Both programs once, so that neither pays for a cold page cache.
    cpuMilliseconds(options.diarkes, answerArguments);
    cpuMilliseconds(options.ncal, peerArguments);
    PairedSample cpu;
    for (int round = 0; round < options.rounds; ++round) {
      // Which of the two goes first alternates, so that neither always runs
      // in the other's wake.
      double ours = 0;
      double peer = 0;
      if (round % 2 == 0) {
        ours = cpuMilliseconds(options.diarkes, answerArguments);
        peer = cpuMilliseconds(options.ncal, peerArguments);
      } else {
        peer = cpuMilliseconds(options.ncal, peerArguments);
        ours = cpuMilliseconds(options.diarkes, answerArguments);
      }
      cpu.add(ours, peer);
    }
    PairedSample peaks;
    for (int round = 0; round < options.memoryRounds; ++round) {
      const auto ours =
          peakResidentAtExitKib(command(options.diarkes, answerArguments));
      const auto peer =
          peakResidentAtExitKib(command(options.ncal, peerArguments));
      if (ours < 0 || peer < 0) {
        throw std::runtime_error("no peak resident set");
      }
      peaks.add(static_cast<double>(ours), static_cast<double>(peer));
    }
    printPaired("answer_cpu_ms", cpu, "%.3f");
    printPaired("answer_rss_kib", peaks, "%.0f");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "answer_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
