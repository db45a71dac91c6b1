// A terminal for tests: keys go in by script, the screen the program
// presents and the tones it plays come out.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
#include <vector>

#include "console/screen_model.hpp"
#include "console/terminal.hpp"
#include "console/tone.hpp"

namespace diarkes::testing {

// Thrown when the run ends (endRun), or when the program waits for a key and
// the script has none left, so that a test can leave the program's loop.
struct RunEnded {
  ScreenModel screen;  // the screen as last presented (cursor included)
  bool byEndRun =
      false;  // true when endRun ended it, false when the keys ran out
};

// Keys arrive in batches. A batch is delivered when the program waits for a
// key (waitForKey) with no key waiting, after the screen is presented; all
// keys of a batch arrive at once, so every key after the first of a batch
// counts as typed ahead.
class ScriptedTerminal : public Terminal, public ToneClock {
 public:
  // One batch: each byte of the code page 737 text is the key of that code
  // ("\r" is Enter, "\b" Backspace, "\x1b" Esc).
  ScriptedTerminal& type(std::string_view cp737Keys);
  // One batch of the given keys (for keys without a character).
  ScriptedTerminal& press(std::vector<Key> keys);
  // One batch in which the interrupt key is pressed: breakRequested becomes
  // true and no key is delivered.
  ScriptedTerminal& interrupt();
  // Keys waiting already before the program starts.
  ScriptedTerminal& typeAhead(std::string_view cp737Keys);

  // Delivers the next batch as a wait for a key does, taking no key; throws
  // RunEnded when the script has none left.
  void deliverBatch(WakeOn wakeOn = WakeOn::keyOrInterrupt);
  // True while keys of delivered batches wait.
  bool keyWaiting() const { return !waiting_.empty(); }

  // Called at every wait that delivers a batch (and at the final wait), with
  // the screen just presented.
  std::function<void(const ScreenModel&)> onWait;

  const ScreenModel& lastPresented() const { return presented_; }
  int presentCount() const { return presents_; }
  // What each wait that found no key waiting was asked to wake on.
  const std::vector<WakeOn>& waitsFor() const { return waitsFor_; }
  // Tones whose full length has passed, and the soundOn calls that started a
  // tone after silence. The tone player calls from its own thread.
  int tonesPlayed() const;
  int soundStarts() const;
  // Holds every tone at its start until releaseTones(), so that tones queued
  // meanwhile follow it without silence between them whatever the timing of
  // the player's thread.
  void holdTones();
  void releaseTones();

  // Terminal
  void present(const ScreenModel& screen) override;
  std::optional<Key> takeKey() override;
  std::optional<Key> waitForKey(const ScreenModel& screen,
                                WakeOn wakeOn) override;
  bool breakRequested() const override { return breakRequested_; }
  [[noreturn]] void endRun(const ScreenModel& screen) override;

  // ToneSink
  void soundOn(int divisor) override;
  void soundOff() override;

  // ToneClock: time passes at once.
  void sleepTicks(int ticks) override;

 private:
  struct Batch {
    std::vector<Key> keys;
    bool interrupt = false;
  };
  std::deque<Batch> script_;
  std::deque<Key> waiting_;
  ScreenModel presented_{};
  int presents_ = 0;
  std::vector<WakeOn> waitsFor_;
  bool breakRequested_ = false;
  mutable std::mutex toneMutex_;
  std::condition_variable toneReleased_;
  bool tonesHeld_ = false;
  bool sounding_ = false;
  int tonesPlayed_ = 0;
  int soundStarts_ = 0;
};

}  // namespace diarkes::testing
