// What /proc tells of a running program, for the pty benchmarks, and the
// peak memory of a program that exits at once.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace diarkes::bench {

// CPU time the process's main thread has run so far, in nanoseconds
// (/proc/PID/schedstat), or -1.
long long runNanoseconds(pid_t pid);

// CPU time all the process's threads have run so far, in nanoseconds, or
// -1.
long long processRunNanoseconds(pid_t pid);

// Peak resident set so far, in KiB (VmHWM), or -1.
long peakResidentKib(pid_t pid);

// Resident anonymous memory so far, in KiB (RssAnon), or -1.
long residentAnonymousKib(pid_t pid);

// A program's memory at its exit, in KiB (-1 where it could not be read).
struct MemoryAtExit {
  long peakKib = -1;       // VmHWM: the peak resident set
  long anonymousKib = -1;  // RssAnon: resident anonymous memory
};

// Runs command (command[0] a path) to its exit, on a terminal of the
// harness with all output read, or with its standard streams on /dev/null;
// the memory of the program it ran, read at its exit under ptrace while its
// memory is still mapped, so that nothing of the process that started it
// counts. The command runs with the harness's environment; a command that
// starts with `env -i ...` sets its own.
MemoryAtExit memoryAtExit(const std::vector<std::string>& command,
                          bool onTerminal = true);

// The peak resident set of memoryAtExit on a terminal.
inline long peakResidentAtExitKib(const std::vector<std::string>& command) {
  return memoryAtExit(command).peakKib;
}

}  // namespace diarkes::bench
