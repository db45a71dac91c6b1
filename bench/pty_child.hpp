// A program run on its own pseudo-terminal of 80x25, the way a user's
// terminal emulator runs it: a new session with the pty as its controlling
// terminal, TERM and the locale set.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace diarkes::bench {

using Clock = std::chrono::steady_clock;

struct PtyChild {
  pid_t pid = -1;
  int master = -1;  // our end: the program's output is read here
};

// Starts argv[0] (a path) with argv on a new pty. rawMode puts the pty into
// raw mode before exec (for `cat`, which sets nothing itself). The
// environment is TERM=xterm-256color and LC_ALL=C.UTF-8 only.
PtyChild spawnOnPty(const std::vector<std::string>& argv, bool rawMode);

// Writes all of text to the program's terminal.
void typeKeys(const PtyChild& child, std::string_view text);

// Reads what is waiting, blocking until the deadline for the first byte.
// Returns the number of bytes appended to out; 0 at the deadline; -1 when
// the terminal has closed (the program has exited).
long readOutput(const PtyChild& child, Clock::time_point deadline,
                std::string& out);

// Ends the child (SIGKILL after a short grace for the interrupt key to end
// it), reaps it and closes the master.
void endChild(PtyChild& child);

// Waits for the child to exit; closes the master.
void reapChild(PtyChild& child);

// The same, and the CPU time (user and system) of the child's whole life in
// microseconds.
long long reapChildCpuMicros(PtyChild& child);

// Clock ticks (utime + stime, all threads) the process has used so far.
long cpuTicks(pid_t pid);

// CPU time the process's main thread has run so far, in nanoseconds
// (/proc/PID/schedstat), or -1.
long long runNanoseconds(pid_t pid);

// CPU time all the process's threads have run so far, in nanoseconds, or
// -1.
long long processRunNanoseconds(pid_t pid);

// Peak resident set so far, in KiB (VmHWM), or -1.
long peakResidentKib(pid_t pid);

// Runs argv on a pty to its exit, reading all output; the peak resident set
// of the program it ran (KiB), measured at its exit under ptrace so that no
// part of this process counts in it.
long peakResidentAtExitKib(const std::vector<std::string>& argv);

}  // namespace diarkes::bench
