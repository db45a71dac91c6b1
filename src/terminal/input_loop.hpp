// The input loop: the bytes the terminal sends, read without blocking and
// decoded into keys, and the waits for a key, which block in poll on the
// terminal and the wake-up pipe. Keys wait in the decoder's queue alone.
#pragma once

#include <termios.h>

#include <cstddef>
#include <optional>

#include "console/terminal.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/tty_session.hpp"

namespace diarkes {

// What the loop asks of the terminal that owns it.
class InputEvents {
 public:
  virtual ~InputEvents() = default;
  // Acts on what the signal handlers noted; may end the run.
  virtual void handleEvents() = 0;
  // The terminal has gone: ends the run.
  [[noreturn]] virtual void lose() = 0;
  // While the program is held (its window too small) no key is reported,
  // and the keys typed meanwhile wait in the terminal for later.
  virtual bool held() const = 0;
};

class InputLoop {
 public:
  InputLoop(int inFd, KeyDecoder decoder, InputEvents& events);

  // Bytes that waited when the modes were set: read as typed under the
  // modes they arrived in.
  void noteTypedAhead(const TypedAhead& typedAhead);

  // As the Terminal operations of the same names.
  bool keyWaiting();
  std::optional<Key> takeKey();
  void waitForKey(WakeOn wakeOn);

 private:
  // Reads whatever the terminal has sent, without waiting, into the decoder.
  void readInput();
  // A decoded key waits in next_ (taken from the decoder to look at it).
  bool keyDecoded();

  const int inFd_;
  KeyDecoder decoder_;
  InputEvents& events_;
  std::optional<Key> next_;
  // A poll found input that has not been read since: keyWaiting need not
  // ask again. Reading still polls first, so a stale note never blocks.
  bool inputSeen_ = false;
  TypedAhead typedAhead_;
};

}  // namespace diarkes
