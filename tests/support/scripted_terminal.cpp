#include "support/scripted_terminal.hpp"

#include <utility>

namespace diarkes::testing {

namespace {

std::vector<Key> keysOf(std::string_view cp737Keys) {
  std::vector<Key> keys;
  keys.reserve(cp737Keys.size());
  for (const char byte : cp737Keys) {
    keys.push_back(Key{static_cast<unsigned char>(byte), 0});
  }
  return keys;
}

}  // namespace

ScriptedTerminal& ScriptedTerminal::type(std::string_view cp737Keys) {
  script_.push_back(Batch{keysOf(cp737Keys), false});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::press(std::vector<Key> keys) {
  script_.push_back(Batch{std::move(keys), false});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::interrupt() {
  script_.push_back(Batch{{}, true});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::typeAhead(std::string_view cp737Keys) {
  for (const Key key : keysOf(cp737Keys)) {
    waiting_.push_back(key);
  }
  return *this;
}

void ScriptedTerminal::present(const ScreenModel& screen) {
  presented_ = screen;
  ++presents_;
}

std::optional<Key> ScriptedTerminal::takeKey() {
  if (waiting_.empty()) {
    return std::nullopt;
  }
  const Key key = waiting_.front();
  waiting_.pop_front();
  return key;
}

std::optional<Key> ScriptedTerminal::waitForKey(const ScreenModel& screen,
                                                WakeOn wakeOn) {
  if (waiting_.empty()) {
    present(screen);
  }
  while (waiting_.empty()) {
    deliverBatch(wakeOn);
    if (waiting_.empty() && wakeOn == WakeOn::keyOrInterrupt &&
        breakRequested_) {
      return std::nullopt;
    }
  }
  return takeKey();
}

void ScriptedTerminal::deliverBatch(WakeOn wakeOn) {
  waitsFor_.push_back(wakeOn);
  if (onWait) {
    onWait(presented_);
  }
  if (script_.empty()) {
    throw RunEnded{presented_, false};
  }
  Batch batch = std::move(script_.front());
  script_.pop_front();
  breakRequested_ = breakRequested_ || batch.interrupt;
  for (const Key key : batch.keys) {
    waiting_.push_back(key);
  }
}

void ScriptedTerminal::endRun(const ScreenModel& screen) {
  presented_ = screen;
  ++presents_;
  throw RunEnded{screen, true};
}

void ScriptedTerminal::soundOn(int /*divisor*/) {
  std::lock_guard lock(toneMutex_);
  if (!sounding_) {
    ++soundStarts_;
  }
  sounding_ = true;
}

void ScriptedTerminal::soundOff() {
  std::lock_guard lock(toneMutex_);
  sounding_ = false;
}

void ScriptedTerminal::sleepTicks(int /*ticks*/) {
  std::unique_lock lock(toneMutex_);
  toneReleased_.wait(lock, [this] { return !tonesHeld_; });
  ++tonesPlayed_;
}

int ScriptedTerminal::tonesPlayed() const {
  std::lock_guard lock(toneMutex_);
  return tonesPlayed_;
}

int ScriptedTerminal::soundStarts() const {
  std::lock_guard lock(toneMutex_);
  return soundStarts_;
}

void ScriptedTerminal::holdTones() {
  std::lock_guard lock(toneMutex_);
  tonesHeld_ = true;
}

void ScriptedTerminal::releaseTones() {
  {
    std::lock_guard lock(toneMutex_);
    tonesHeld_ = false;
  }
  toneReleased_.notify_all();
}

}  // namespace diarkes::testing
