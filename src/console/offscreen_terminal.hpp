// A terminal that shows nothing, has no keys and makes no sound: the Console
// over it draws into its screen model alone, so that a screen can be drawn
// by the interactive code and then printed as text.
#pragma once

#include <optional>

#include "console/screen_model.hpp"
#include "console/terminal.hpp"
#include "console/tone.hpp"

namespace diarkes {

class OffscreenTerminal : public Terminal, public ToneClock {
 public:
  // Terminal: nothing is shown, no key ever waits, the interrupt is never
  // requested.
  void present(const ScreenModel& screen) override;
  bool keyWaiting() override;
  std::optional<Key> takeKey() override;
  // Returns at once: no key will come, and blocking would hang the caller.
  void waitForKey(WakeOn wakeOn) override;
  bool breakRequested() const override;
  // Ends the process with status 0, as a finished drawing does.
  [[noreturn]] void endRun(const ScreenModel& screen) override;

  // ToneSink: silent.
  void soundOn(int divisor) override;
  void soundOff() override;

  // ToneClock: a silent tone takes no time.
  void sleepTicks(int ticks) override;
};

}  // namespace diarkes
