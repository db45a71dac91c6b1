// The writes to the terminal from both threads of a run under one lock: the
// frames and the session's steps from the main thread, the bell and the
// Linux console's speaker from the tone thread. Once closed, nothing more
// reaches the terminal.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "terminal/tty_session.hpp"

namespace diarkes {

class TtyOutput {
 public:
  TtyOutput(TtySession& session, bool linuxConsole, std::string bell)
      : session_(session),
        linuxConsole_(linuxConsole),
        bell_(std::move(bell)) {}

  // Held while the session sets or undoes its changes.
  std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }

  // Writes a frame, waiting while the terminal takes nothing, until a
  // request to end cuts it short; all of it counts as written once closed.
  Written frame(std::string_view bytes);

  // The end of the run: the last frame (when the terminal is alive; given
  // up after a short time on one that takes nothing), then the session's
  // undo, and nothing more afterwards.
  void close(std::string_view lastFrame, bool terminalAlive);

  // The tone player's sink. The bell never waits: a terminal that cannot
  // take it now simply rings no bell; a tone that follows another at once
  // gets no bell of its own.
  void soundOn(int divisor);
  void soundOff();

 private:
  std::mutex mutex_;
  TtySession& session_;
  const bool linuxConsole_;
  const std::string bell_;
  bool closed_ = false;
  bool sounding_ = false;
};

}  // namespace diarkes
