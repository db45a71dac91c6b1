// The tone player: one thread that plays queued tones back to back and
// falls silent when the queue runs dry.
#include "console/tone.hpp"

#include <signal.h>

#include <chrono>
#include <ratio>
#include <utility>

namespace diarkes {

namespace {

// Starts the thread with every signal blocked but those a fault raises: a
// signal that ends or changes the run then reaches the main thread, whose
// waits and writes it must interrupt.
template <typename Body>
std::thread startWithoutSignals(Body body) {
  sigset_t blocked;
  sigfillset(&blocked);
  for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) {
    sigdelset(&blocked, fault);
  }
  sigset_t previous;
  pthread_sigmask(SIG_SETMASK, &blocked, &previous);
  std::thread thread(std::move(body));
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return thread;
}

}  // namespace

void SteadyToneClock::sleepTicks(int ticks) {
  using Tick = std::chrono::duration<long long,
                                     std::ratio<tickTimerCycles, timerClockHz>>;
  std::this_thread::sleep_for(Tick{ticks});
}

// The player's thread is started by the first tone, so that a run that never
// beeps has no second thread.
TonePlayer::TonePlayer(ToneSink& sink, ToneClock& clock)
    : sink_(sink), clock_(clock) {}

TonePlayer::~TonePlayer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (player_.joinable()) {
    player_.join();
  }
}

void TonePlayer::enqueue(Tone tone) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] {
    return stopping_ ||
           toneQueue_.size() < static_cast<std::size_t>(toneQueueLimit);
  });
  if (stopping_) {
    return;
  }
  toneQueue_.push_back(tone);
  if (!player_.joinable()) {
    player_ = startWithoutSignals([this] { play(); });
  }
  changed_.notify_all();
}

void TonePlayer::drain() {
  std::unique_lock lock(mutex_);
  changed_.wait(
      lock, [this] { return stopping_ || (toneQueue_.empty() && !playing_); });
}

bool TonePlayer::drainFor(std::chrono::milliseconds most) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, most, [this] {
    return stopping_ || (toneQueue_.empty() && !playing_);
  });
}

// The sink is called without the lock held, so a slow speaker never holds
// up beep().
void TonePlayer::play() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !toneQueue_.empty(); });
    if (stopping_) {
      return;
    }
    playing_ = true;
    while (!toneQueue_.empty() && !stopping_) {
      const Tone tone = toneQueue_.front();
      toneQueue_.pop_front();
      changed_.notify_all();  // room for a waiting enqueue
      lock.unlock();
      sink_.soundOn(tone.divisor);
      clock_.sleepTicks(tone.ticks);
      lock.lock();
    }
    lock.unlock();
    sink_.soundOff();
    lock.lock();
    playing_ = false;
    changed_.notify_all();
  }
}

}  // namespace diarkes
