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

// Runs command (command[0] a path) on a terminal of the harness to its exit,
// reading all output; the peak resident set of the program it ran (KiB),
// measured at its exit under ptrace, while its memory is still mapped, so
// that nothing of the process that started it counts.
long peakResidentAtExitKib(const std::vector<std::string>& command);

}  // namespace diarkes::bench
