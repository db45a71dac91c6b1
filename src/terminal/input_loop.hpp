// The input loop: the bytes the terminal sends, read without blocking and
// decoded into keys, and the waits for a key, which block in poll on the
// terminal and the wake-up pipe. Keys wait in the decoder's queue alone.
// The loop acts on nothing itself: each call returns what happened (a key,
// news the signal handlers noted, a lost terminal), and its owner acts on it.
#pragma once

#include <termios.h>

#include <chrono>
#include <cstddef>
#include <optional>

#include "console/terminal.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/tty_session.hpp"

namespace diarkes {

// What a call of the input loop found.
struct InputEvent {
  enum class Kind {
    nothing,       // no key, and no news
    key,           // takeKey: the key decoded; waitFor: a key waits
    interrupted,   // waitFor with WakeOn::keyOrInterrupt: the interrupt key
    resized,       // SIGWINCH
    suspend,       // SIGTSTP: the terminal as found, then a stop
    continued,     // SIGCONT without a stop of the program's own
    endRequested,  // a signal that ends the run
    terminalLost,  // end of file, EIO, a hangup, or noted by the tone thread
  };
  Kind kind = Kind::nothing;
  Key key{};  // with Kind::key from takeKey
};

class InputLoop {
 public:
  InputLoop(int inFd, KeyDecoder decoder);

  // Bytes that waited when the modes were set: read as typed under the
  // modes they arrived in.
  void noteTypedAhead(const TypedAhead& typedAhead);

  // What the signal handlers noted since the last look, one piece at a
  // time, an end of the run first; Kind::nothing when there is none.
  InputEvent news();

  // True when a key has been decoded or bytes of one wait unread; never
  // blocks.
  bool keyWaiting();
  // The next key (Kind::key), or Kind::nothing when the waiting bytes held
  // none. A lone Esc or a cut-off sequence is given the escape time for the
  // rest of it; news that comes meanwhile is returned first, and the next
  // call waits on until the same deadline.
  InputEvent takeKey();
  // Blocks, using no CPU, until a key waits (Kind::key), the interrupt when
  // wakeOn asks for it (Kind::interrupted), or news. While the program is
  // held (its window too small) no key is reported, and the keys typed
  // meanwhile wait in the terminal for later.
  InputEvent waitFor(WakeOn wakeOn, bool held);

 private:
  // Reads whatever the terminal has sent, without waiting, into the
  // decoder; false when the terminal has gone.
  bool readInput();
  // A decoded key waits in next_ (taken from the decoder to look at it).
  bool keyDecoded();

  const int inFd_;
  KeyDecoder decoder_;
  std::optional<Key> next_;
  // A poll found input that has not been read since: keyWaiting need not
  // ask again, and the read need not poll first. Dropped at a stop or a
  // continue, after which a shell may have read those bytes.
  bool inputSeen_ = false;
  // When the wait for the rest of a cut-off sequence ends.
  std::optional<std::chrono::steady_clock::time_point> partialDeadline_;
  TypedAhead typedAhead_;
};

}  // namespace diarkes
