#include "terminal/input_loop.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <utility>

#include "terminal/tty_signals.hpp"

namespace diarkes {
namespace {

// A byte that waited in the terminal before the program set its modes, as it
// was typed: the modes it arrived under may have turned Enter into a line
// feed (ICRNL) or a line feed into a carriage return (INLCR). A carriage
// return is a typed line feed only where a typed Enter cannot have arrived
// as one (ICRNL or IGNCR too); under INLCR alone it is taken for Enter, the
// key far more often typed.
char asTyped(char received, const termios& modes) {
  const tcflag_t flags = modes.c_iflag;
  if (received == '\n' && (flags & ICRNL) != 0 && (flags & IGNCR) == 0) {
    return '\r';
  }
  if (received == '\r' && (flags & INLCR) != 0 &&
      (flags & (ICRNL | IGNCR)) != 0) {
    return '\n';
  }
  return received;
}

}  // namespace

InputLoop::InputLoop(int inFd, KeyDecoder decoder, InputEvents& events)
    : inFd_(inFd), decoder_(std::move(decoder)), events_(events) {}

void InputLoop::noteTypedAhead(const TypedAhead& typedAhead) {
  typedAhead_ = typedAhead;
}

bool InputLoop::keyDecoded() {
  if (!next_) {
    next_ = decoder_.nextKey();
  }
  return next_.has_value();
}

void InputLoop::readInput() {
  inputSeen_ = false;
  char bytes[512];
  // Bounded: a terminal that keeps sending is read again at the next call.
  for (int round = 0; round < 64; ++round) {
    pollfd ready{inFd_, POLLIN, 0};
    const int result = poll(&ready, 1, 0);
    if (result < 0) {
      if (errno == EINTR) {
        continue;
      }
      events_.lose();
    }
    if (result == 0) {
      return;
    }
    if ((ready.revents & POLLIN) != 0) {
      const ssize_t count = read(inFd_, bytes, sizeof bytes);
      if (count > 0) {
        const auto length = static_cast<std::size_t>(count);
        const std::size_t early = std::min(length, typedAhead_.count);
        for (std::size_t i = 0; i < early; ++i) {
          bytes[i] = asTyped(bytes[i], typedAhead_.modes);
        }
        typedAhead_.count -= early;
        decoder_.feed(std::string_view(bytes, length));
        if (length < sizeof bytes) {
          return;  // all there was; what comes later is read next time
        }
        continue;
      }
      if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
        continue;
      }
      events_.lose();  // end of file or EIO: the terminal has gone
    }
    events_.lose();  // POLLHUP, POLLERR or POLLNVAL
  }
}

bool InputLoop::keyWaiting() {
  events_.handleEvents();
  if (events_.held()) {
    return false;
  }
  if (keyDecoded() || decoder_.holdsPartial() || inputSeen_) {
    return true;
  }
  pollfd ready{inFd_, POLLIN, 0};
  const int result = poll(&ready, 1, 0);
  inputSeen_ = result > 0 && (ready.revents & POLLIN) != 0;
  return result > 0;
}

std::optional<Key> InputLoop::takeKey() {
  events_.handleEvents();
  if (events_.held()) {
    return std::nullopt;
  }
  readInput();
  // A lone Esc or a cut-off sequence: the short wait for the rest of it.
  while (!keyDecoded() && decoder_.holdsPartial()) {
    const Deadline deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(escapeWaitMilliseconds);
    bool more = false;
    while (!more) {
      const int left = millisecondsUntil(deadline);
      if (left <= 0) {
        break;
      }
      pollfd ready[2] = {{inFd_, POLLIN, 0}, {wakeDescriptor(), POLLIN, 0}};
      const int result = poll(ready, 2, left);
      if (result < 0 && errno != EINTR) {
        events_.lose();
      }
      if (result > 0) {
        if ((ready[1].revents & POLLIN) != 0) {
          drainWakePipe();
          events_.handleEvents();
        }
        more = ready[0].revents != 0;
      }
    }
    if (more) {
      readInput();
    } else {
      decoder_.expire();
    }
  }
  return std::exchange(next_, std::nullopt);
}

void InputLoop::waitForKey(WakeOn wakeOn) {
  for (;;) {
    events_.handleEvents();
    if (wakeOn == WakeOn::keyOrInterrupt && breakRequested()) {
      return;
    }
    const bool held = events_.held();
    if (!held && (keyDecoded() || decoder_.holdsPartial())) {
      return;
    }
    // While the program is held the terminal is watched only for a hangup,
    // so that waiting keys do not wake the loop again and again.
    pollfd ready[2] = {{inFd_, static_cast<short>(held ? 0 : POLLIN), 0},
                       {wakeDescriptor(), POLLIN, 0}};
    if (poll(ready, 2, -1) < 0) {
      if (errno == EINTR) {
        continue;  // a signal, whose flag the next round reads
      }
      events_.lose();
    }
    if ((ready[1].revents & POLLIN) != 0) {
      drainWakePipe();
    }
    if ((ready[0].revents & POLLIN) != 0) {
      inputSeen_ = true;
      return;
    }
    if ((ready[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      events_.lose();
    }
  }
}

}  // namespace diarkes
