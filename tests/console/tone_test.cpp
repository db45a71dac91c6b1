// The tone player with a clock stepped by hand and a sink that records.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/tone.hpp"

namespace {

using diarkes::Tone;
using diarkes::TonePlayer;
using diarkes::warningTone;

// Everything the player does, in order, from whichever thread.
class Log {
 public:
  void add(std::string event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
  }
  std::vector<std::string> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> events_;
};

class RecordingSink : public diarkes::ToneSink {
 public:
  explicit RecordingSink(Log& log) : log_(log) {}
  void soundOn(int divisor) override {
    log_.add("on " + std::to_string(divisor));
  }
  void soundOff() override { log_.add("off"); }

 private:
  Log& log_;
};

// Each tone's time passes only when the test releases it.
class HandClock : public diarkes::ToneClock {
 public:
  void sleepTicks(int ticks) override {
    std::unique_lock lock(mutex_);
    ++started_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return released_ > 0 || freeRunning_; });
    if (released_ > 0) {
      --released_;
    }
    ticks_ += ticks;
  }

  // Waits until the player has begun its n-th tone.
  void awaitTone(int n) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return started_ >= n; });
  }
  void release(int tones = 1) {
    std::lock_guard lock(mutex_);
    released_ += tones;
    changed_.notify_all();
  }
  void runFree() {
    std::lock_guard lock(mutex_);
    freeRunning_ = true;
    changed_.notify_all();
  }
  int ticks() {
    std::lock_guard lock(mutex_);
    return ticks_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int started_ = 0;
  int released_ = 0;
  bool freeRunning_ = false;
  int ticks_ = 0;
};

class TonePlayerTest : public ::testing::Test {
 protected:
  ~TonePlayerTest() override { clock.runFree(); }

  // Long enough for a wrongly unblocked thread to show itself; the test
  // passes whatever the timing when the player is right.
  static void letOtherThreadsRun() {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }

  Log log;
  RecordingSink sink{log};
  HandClock clock;
  TonePlayer player{sink, clock};
};

TEST_F(TonePlayerTest, TwoBeepsSoundAsOneToneOfTwiceTheLength) {
  player.enqueue(warningTone);  // returns while the tone sounds
  player.enqueue(warningTone);
  clock.awaitTone(1);
  clock.release();
  clock.awaitTone(2);
  std::thread drainer([&] {
    player.drain();
    log.add("drained");
  });
  letOtherThreadsRun();
  clock.release();
  drainer.join();
  EXPECT_EQ(log.events(),
            (std::vector<std::string>{"on 1492", "on 1492", "off", "drained"}));
  EXPECT_EQ(clock.ticks(), 288);
}

TEST_F(TonePlayerTest, ToneAfterSilenceStartsAgain) {
  player.enqueue(Tone{100, 3});
  clock.release();
  player.drain();
  player.enqueue(Tone{200, 5});
  clock.release();
  player.drain();
  EXPECT_EQ(log.events(),
            (std::vector<std::string>{"on 100", "off", "on 200", "off"}));
  EXPECT_EQ(clock.ticks(), 8);
}

TEST_F(TonePlayerTest, DrainWithNothingQueuedReturnsAtOnce) {
  player.drain();
  EXPECT_TRUE(log.events().empty());
}

// The bounded wait of the end of a run: it gives up while a tone sounds, so
// that a request to end can be acted on, and reports silence once there.
TEST_F(TonePlayerTest, DrainForGivesUpWhileAToneSoundsAndSeesTheSilence) {
  player.enqueue(warningTone);
  clock.awaitTone(1);
  EXPECT_FALSE(player.drainFor(std::chrono::milliseconds(20)));
  clock.release();
  EXPECT_TRUE(player.drainFor(std::chrono::seconds(10)));
  EXPECT_EQ(log.events(), (std::vector<std::string>{"on 1492", "off"}));
}

TEST_F(TonePlayerTest, BeepBlocksOnlyWhile32TonesWait) {
  player.enqueue(warningTone);
  clock.awaitTone(1);  // playing, so no longer waiting
  for (int i = 0; i < diarkes::toneQueueLimit; ++i) {
    player.enqueue(warningTone);
  }
  std::atomic<bool> queued{false};
  std::thread extra([&] {
    player.enqueue(warningTone);
    queued = true;
  });
  letOtherThreadsRun();
  EXPECT_FALSE(queued);
  clock.release();  // the player takes the next waiting tone
  extra.join();
  EXPECT_TRUE(queued);

  clock.runFree();
  player.drain();
  const std::vector<std::string> events = log.events();
  ASSERT_EQ(events.size(), 35u);
  EXPECT_EQ(std::count(events.begin(), events.end(), "on 1492"), 34);
  EXPECT_EQ(events.back(), "off");
  EXPECT_EQ(clock.ticks(), 34 * 144);
}

TEST(TonePlayerLifetime, DestroyingWithTonesQueuedDoesNotHang) {
  Log log;
  RecordingSink sink{log};
  HandClock clock;
  clock.runFree();
  {
    TonePlayer player{sink, clock};
    for (int i = 0; i < 5; ++i) {
      player.enqueue(Tone{1, 1});
    }
  }
  const std::vector<std::string> events = log.events();
  if (!events.empty()) {
    EXPECT_EQ(events.back(), "off");  // never left sounding
  }
}

}  // namespace
