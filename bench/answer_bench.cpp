// A one-month answer of the command line beside a peer program that prints a
// calendar and exits, in interleaved pairs on the same kind of pseudo-
// terminal: the CPU time of each program's whole life, and the peak resident
// set of each at its exit. Then the answers over all the years (iCalendar,
// JSON) beside the same answers for one: the peak resident set of each at
// its exit.
//
//   answer_bench --diarkes PATH [--rounds N] [--memory-rounds N]
//                [--ics-rounds N] [--ncal PATH]
//
// Prints "name=value" lines: answer_cpu_ms, answer_rss_kib, ics_rss_kib,
// feasts_json_rss_kib, easter_json_rss_kib and name_json_rss_kib, each with
// its _peer, _ratio, _ratio_min and _ratio_max (see statistics.hpp).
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
  int icsRounds = 3;
};

// The month of the church year that the row measures.
const std::vector<std::string> answerArguments = {"--feasts", "5", "2027"};
const std::vector<std::string> peerArguments = {"-J", "3", "1924"};
// The answers over every year written as they are made, each beside the
// same answer for one year: the church year as iCalendar (147 MB), the
// movable feasts, the Easters and a name's days as JSON.
struct RangeRow {
  const char* name;
  std::vector<std::string> allYears;
  std::vector<std::string> oneYear;
};
const std::vector<RangeRow> rangeRows = {
    {"ics_rss_kib",
     {"--feasts", "1-2599", "--ics"},
     {"--feasts", "2027", "--ics"}},
    {"feasts_json_rss_kib",
     {"--feasts", "1-2599", "--json"},
     {"--feasts", "2027", "--json"}},
    {"easter_json_rss_kib",
     {"--easter", "1-2599", "--json"},
     {"--easter", "2027", "--json"}},
    {"name_json_rss_kib",
     {"--name", "Γιώργος", "1-2599", "--json"},
     {"--name", "Γιώργος", "2027", "--json"}},
};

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
    } else if (name == "--ics-rounds") {
      options.icsRounds = std::stoi(value);
    } else {
      throw std::runtime_error("unknown option " + name);
    }
  }
  if (options.diarkes.empty() || options.rounds < 1 ||
      options.memoryRounds < 1 || options.icsRounds < 1) {
    throw std::runtime_error("usage: answer_bench --diarkes PATH [--rounds N]");
  }
  return options;
}

// The peak resident set of an answer over every year beside that of one
// year, in pairs.
PairedSample rangePeaks(const std::string& diarkes, const RangeRow& row,
                        int rounds) {
  PairedSample peaks;
  for (int round = 0; round < rounds; ++round) {
    const auto all = peakResidentAtExitKib(command(diarkes, row.allYears));
    const auto one = peakResidentAtExitKib(command(diarkes, row.oneYear));
    if (all < 0 || one < 0) {
      throw std::runtime_error("no peak resident set");
    }
    peaks.add(static_cast<double>(all), static_cast<double>(one));
  }
  return peaks;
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
    for (const RangeRow& row : rangeRows) {
      printPaired(row.name, rangePeaks(options.diarkes, row, options.icsRounds),
                  "%.0f");
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "answer_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
