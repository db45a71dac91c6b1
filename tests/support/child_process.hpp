// Child processes of the tests and benchmarks: how one is started (signals
// reset, descriptors closed, an exact environment) and how it ended; and a
// program run to its end with its standard output and error read back.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace diarkes::harness {

using Millis = std::chrono::milliseconds;

// Factor for every timeout and time bound: larger in sanitizer builds.
int timeScale();

// A generous wait for something that should happen at once.
Millis patience();

// The calendar under test, as built.
const char* diarkesBinary();

// How a process ended.
struct ExitStatus {
  bool exited = false;  // by exit(); code holds the status
  int code = 0;
  int signal = 0;         // the signal that killed it, when not exited
  double cpuSeconds = 0;  // user and system time of its whole life
  std::string describe() const;
};

// ExitStatus from a wait status and the CPU time of rusage.
ExitStatus exitStatusFrom(int waitStatus, long cpuMicros);

// In a child after fork: every signal back to its default and unblocked,
// every descriptor above 2 closed, then the program (command[0] is its
// path) with exactly this environment. 127 when it cannot be run.
[[noreturn]] void execClean(const std::vector<std::string>& command,
                            const std::vector<std::string>& environment);

struct ChildOptions {
  std::vector<std::string> command;      // command[0]: the program's path
  std::vector<std::string> environment;  // NAME=value, exactly these
  std::string stdinPath = "/dev/null";
  std::string stdoutPath;  // "" : a pipe, read into ChildRun::out
  // Standard output a pipe whose reader has gone before the program starts.
  bool stdoutReaderGone = false;
  Millis timeout = patience();
};

struct ChildRun {
  ExitStatus status;
  std::string out;  // standard output, when it went to the pipe
  std::string err;
  bool finished = false;  // false when it was killed at the timeout
};

// Runs the program to its end without a terminal, reading standard output
// and error together so that neither pipe fills and blocks it.
ChildRun runChild(const ChildOptions& options);

}  // namespace diarkes::harness
