// The exit statuses of an interactive run.
#pragma once

namespace diarkes {

// The interrupt key (the terminal's interrupt character, normally Ctrl+C).
inline constexpr int exitInterrupted = 0;
// Standard input or output is not a terminal, or TERM names no usable one.
inline constexpr int exitNoTerminal = 1;
// SIGTERM, SIGHUP, SIGQUIT and every other signal whose default action ends
// the process (SIGUSR1, SIGALRM, the real-time signals, ...) end the run
// with 128 + the signal's number.
inline constexpr int exitSignalBase = 128;
// The terminal went away (read gave end of file or EIO, a write failed):
// the status of a hangup, 128 + SIGHUP.
inline constexpr int exitTerminalLost = 129;

}  // namespace diarkes
