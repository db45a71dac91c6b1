// What the Console needs of a terminal: somewhere to show the screen model,
// a source of keys, the interrupt request, a speaker and a way to end the
// run. The real back end and the scripted terminal of the tests implement it.
#pragma once

#include <optional>

#include "console/key.hpp"
#include "console/screen_model.hpp"
#include "console/tone.hpp"

namespace diarkes {

// What besides a key ends a wait for one.
enum class WakeOn { keyOnly, keyOrInterrupt };

class Terminal : public ToneSink {
 public:
  // Shows the model: afterwards the terminal displays exactly its cells and,
  // when the mark is visible, the cursor at its cell.
  virtual void present(const ScreenModel& screen) = 0;

  // Takes the next key when one waits; nothing, without blocking, when none
  // does, or when the waiting bytes held no key (a cut or malformed
  // sequence, or a report the terminal sent unasked, consumed whole).
  virtual std::optional<Key> takeKey() = 0;

  // Takes the next key, one call a key. When none waits it first shows the
  // screen (as present does) and then blocks, using no CPU, until a key is
  // typed; bytes that hold no key are consumed on the way. With
  // WakeOn::keyOrInterrupt it returns nothing once the interrupt is
  // requested: a line being typed ends at the interrupt at once, while the
  // key wait of a view lets it take effect at the next key, so that wait
  // must go on blocking once the request stands.
  virtual std::optional<Key> waitForKey(const ScreenModel& screen,
                                        WakeOn wakeOn) = 0;

  // True from the moment the interrupt key is pressed.
  virtual bool breakRequested() const = 0;

  // Waits until the queued tones have been heard, before the run ends. A
  // terminal whose tones are heard at once (a bell) need not wait.
  virtual void waitForTones(TonePlayer& tones) { tones.drain(); }

  // Restores the terminal, leaves the screen as the model shows it with the
  // cursor mark at the cursor cell, and ends the process.
  [[noreturn]] virtual void endRun(const ScreenModel& screen) = 0;
};

}  // namespace diarkes
