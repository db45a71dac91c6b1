// The memory of one program at its exit: its peak resident set and its
// resident anonymous memory, read under ptrace at the stop before its exit
// (process_figures.hpp).
//
//   exit_memory [--null] -- COMMAND...
//
// runs COMMAND (COMMAND[0] a path) on a pseudo-terminal of 80x25 with all
// its output read, or with --null with its standard streams on /dev/null
// (for an answer of a hundred megabytes, which the terminal would only
// slow down), and prints "peak_kib=N" and "rss_anon_kib=N".
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "process_figures.hpp"

int main(int argc, char** argv) {
  using namespace diarkes::bench;
  bool onTerminal = true;
  int first = 1;
  for (; first < argc; ++first) {
    const std::string word = argv[first];
    if (word == "--") {
      ++first;
      break;
    }
    if (word != "--null") {
      std::fprintf(stderr, "usage: exit_memory [--null] -- COMMAND...\n");
      return 2;
    }
    onTerminal = false;
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: exit_memory [--null] -- COMMAND...\n");
    return 2;
  }
  try {
    const std::vector<std::string> command(argv + first, argv + argc);
    const MemoryAtExit memory = memoryAtExit(command, onTerminal);
    if (memory.peakKib < 0 || memory.anonymousKib < 0) {
      throw std::runtime_error("no memory figures at the exit of " +
                               command[0]);
    }
    std::printf("peak_kib=%ld\nrss_anon_kib=%ld\n", memory.peakKib,
                memory.anonymousKib);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "exit_memory: %s\n", error.what());
    return 1;
  }
  return 0;
}
