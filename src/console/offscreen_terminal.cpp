/*
 * Stateless terminal calls that do nothing or answer "no key, no break"; only endRun acts.
 */
#include "console/offscreen_terminal.hpp"

#include <cstdlib>

namespace diarkes {

void OffscreenTerminal::present(const ScreenModel&) {}

bool OffscreenTerminal::keyWaiting() { return false; }

std::optional<Key> OffscreenTerminal::takeKey() { return std::nullopt; }

void OffscreenTerminal::waitForKey(WakeOn /*wakeOn*/) {}

bool OffscreenTerminal::breakRequested() const { return false; }

// std::exit flushes stdio and destroys static objects, but skips destructors of locals still on
// the callers' stacks.
void OffscreenTerminal::endRun(const ScreenModel&) { std::exit(EXIT_SUCCESS); }

void OffscreenTerminal::soundOn(int) {}

void OffscreenTerminal::soundOff() {}

void OffscreenTerminal::sleepTicks(int) {}

}  // namespace diarkes
