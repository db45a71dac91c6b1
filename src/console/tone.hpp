// The warning tone: a queue of at most 32 tones, played one after the other
// without a gap by a thread of its own, so that beep() returns at once. The
// thread starts with the first tone queued and then stays for the run.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace diarkes {

// A tone of the PC timer: the divisor of its 1193182 Hz clock, and a length
// in ticks of 2048 / 1193182 s (about 1.716 ms).
struct Tone {
  int divisor = 0;
  int ticks = 0;
};

inline constexpr int timerClockHz = 1193182;
inline constexpr int tickTimerCycles = 2048;
inline constexpr Tone warningTone{1492, 144};  // about 799.7 Hz for 0.247 s
inline constexpr int toneQueueLimit = 32;

// Where tones sound: the speaker of a Linux console, the terminal's bell, or
// a recorder in the tests.
class ToneSink {
 public:
  virtual ~ToneSink() = default;
  // A tone of this divisor starts; called again, without soundOff, when the
  // next tone follows at once.
  virtual void soundOn(int divisor) = 0;
  // The queue is empty: silence.
  virtual void soundOff() = 0;
};

// How the player lets a tone's length pass; the tests drive it by hand.
class ToneClock {
 public:
  virtual ~ToneClock() = default;
  virtual void sleepTicks(int ticks) = 0;
};

// Real time, by the steady clock.
class SteadyToneClock : public ToneClock {
 public:
  void sleepTicks(int ticks) override;
};

class TonePlayer {
 public:
  TonePlayer(ToneSink& sink, ToneClock& clock);
  ~TonePlayer();
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;

  // Queues a tone, starting the player's thread if this is the first; waits
  // only while toneQueueLimit tones wait besides the one playing.
  void enqueue(Tone tone);
  // Returns once the last queued tone has finished and the sink is silent.
  void drain();
  // The same, waiting at most the given time: true when silent by then.
  bool drainFor(std::chrono::milliseconds most);

 private:
  void play();

  ToneSink& sink_;
  ToneClock& clock_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Tone> toneQueue_;
  bool playing_ = false;
  bool stopping_ = false;
  std::thread player_;  // not joinable until the first tone
};

}  // namespace diarkes
