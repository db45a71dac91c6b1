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

InputLoop::InputLoop(int inFd, KeyDecoder decoder)
    : inFd_(inFd), decoder_(std::move(decoder)) {}

void InputLoop::noteTypedAhead(const TypedAhead& typedAhead) {
  typedAhead_ = typedAhead;
}

InputEvent InputLoop::news() {
  using Kind = InputEvent::Kind;
  if (terminalLost()) {
    return {Kind::terminalLost};
  }
  if (endSignal() != 0) {
    return {Kind::endRequested};
  }
  if (takeSuspend()) {
    inputSeen_ = false;
    return {Kind::suspend};
  }
  if (takeResumed()) {
    inputSeen_ = false;
    return {Kind::continued};
  }
  if (takeResized()) {
    return {Kind::resized};
  }
  return {};
}

bool InputLoop::keyDecoded() {
  if (!next_) {
    next_ = decoder_.nextKey();
  }
  return next_.has_value();
}

bool InputLoop::readInput() {
  char bytes[512];
  // Bounded: a terminal that keeps sending is read again at the next call.
  for (int round = 0; round < 64; ++round) {
    // A poll that found input has just been made: the read comes at once.
    if (!std::exchange(inputSeen_, false)) {
      pollfd ready{inFd_, POLLIN, 0};
      const int result = poll(&ready, 1, 0);
      if (result < 0) {
        if (errno == EINTR) {
          continue;
        }
        return false;
      }
      if (result == 0) {
        return true;
      }
      if ((ready.revents & POLLIN) == 0) {
        return false;  // POLLHUP, POLLERR or POLLNVAL
      }
    }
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
        return true;  // all there was; what comes later is read next time
      }
      continue;
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
      continue;
    }
    return false;  // end of file or EIO: the terminal has gone
  }
  return true;
}

bool InputLoop::keyWaiting() {
  if (keyDecoded() || decoder_.holdsPartial() || inputSeen_) {
    return true;
  }
  pollfd ready{inFd_, POLLIN, 0};
  const int result = poll(&ready, 1, 0);
  inputSeen_ = result > 0 && (ready.revents & POLLIN) != 0;
  return result > 0;
}

InputEvent InputLoop::takeKey() {
  using Kind = InputEvent::Kind;
  if (!partialDeadline_ && !readInput()) {
    return {Kind::terminalLost};
  }
  // A lone Esc or a cut-off sequence: the short wait for the rest of it.
  while (!keyDecoded() && decoder_.holdsPartial()) {
    if (!partialDeadline_) {
      partialDeadline_ = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(escapeWaitMilliseconds);
    }
    bool more = false;
    while (!more) {
      const int left = millisecondsUntil(partialDeadline_);
      if (left <= 0) {
        break;
      }
      pollfd ready[2] = {{inFd_, POLLIN, 0}, {wakeDescriptor(), POLLIN, 0}};
      const int result = poll(ready, 2, left);
      if (result < 0 && errno != EINTR) {
        return {Kind::terminalLost};
      }
      if (result > 0) {
        if ((ready[1].revents & POLLIN) != 0) {
          drainWakePipe();
          if (const InputEvent event = news(); event.kind != Kind::nothing) {
            return event;
          }
        }
        more = ready[0].revents != 0;
      }
    }
    partialDeadline_.reset();
    if (!more) {
      decoder_.expire();
    } else if (!readInput()) {
      return {Kind::terminalLost};
    }
  }
  partialDeadline_.reset();
  if (const auto key = std::exchange(next_, std::nullopt)) {
    return {Kind::key, *key};
  }
  return {};
}

InputEvent InputLoop::waitFor(WakeOn wakeOn, bool held) {
  using Kind = InputEvent::Kind;
  for (;;) {
    if (const InputEvent event = news(); event.kind != Kind::nothing) {
      return event;
    }
    if (wakeOn == WakeOn::keyOrInterrupt && breakRequested()) {
      return {Kind::interrupted};
    }
    if (!held && (keyDecoded() || decoder_.holdsPartial())) {
      return {Kind::key};
    }
    // While the program is held the terminal is watched only for a hangup,
    // so that waiting keys do not wake the loop again and again.
    pollfd ready[2] = {{inFd_, static_cast<short>(held ? 0 : POLLIN), 0},
                       {wakeDescriptor(), POLLIN, 0}};
    if (poll(ready, 2, -1) < 0) {
      if (errno == EINTR) {
        continue;  // a signal, whose flag the next round reads
      }
      return {Kind::terminalLost};
    }
    if ((ready[1].revents & POLLIN) != 0) {
      drainWakePipe();
    }
    if ((ready[0].revents & POLLIN) != 0) {
      inputSeen_ = true;
      return {Kind::key};
    }
    if ((ready[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      return {Kind::terminalLost};
    }
  }
}

}  // namespace diarkes
