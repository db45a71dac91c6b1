// readLine over keys taken from the fuzz bytes, ended by Enter: the line
// stays within 255 characters and the cursor on the screen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>

#include "console/console.hpp"

namespace {

// Serves its keys, then has none; the interrupt is never pressed.
class KeysTerminal : public diarkes::Terminal, public diarkes::ToneClock {
 public:
  std::deque<diarkes::Key> keys;

  void present(const diarkes::ScreenModel&) override {}
  std::optional<diarkes::Key> takeKey() override {
    if (keys.empty()) {
      return std::nullopt;
    }
    const auto key = keys.front();
    keys.pop_front();
    return key;
  }
  // Waiting with no key left would wait for ever: readLine read past Enter.
  std::optional<diarkes::Key> waitForKey(const diarkes::ScreenModel& /*screen*/,
                                         diarkes::WakeOn /*wakeOn*/) override {
    if (keys.empty()) {
      std::abort();
    }
    return takeKey();
  }
  bool breakRequested() const override { return false; }
  [[noreturn]] void endRun(const diarkes::ScreenModel&) override {
    std::abort();
  }
  void soundOn(int) override {}
  void soundOff() override {}
  void sleepTicks(int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  static KeysTerminal terminal;
  static diarkes::TonePlayer tones(terminal, terminal);
  if (size < 3) {
    return 0;
  }
  // Three bytes place the cursor and choose the prompt; then each pair of
  // bytes is a key: a code, or code 0 and a scan code.
  terminal.keys.clear();
  for (std::size_t at = 3; at + 1 < size; at += 2) {
    terminal.keys.push_back(
        diarkes::Key{data[at], data[at] == 0 ? data[at + 1] : std::uint8_t{0}});
  }
  terminal.keys.push_back(diarkes::Key{13, 0});

  diarkes::Console console{terminal, tones};
  diarkes::locate(console, 1 + data[0] % 25, 1 + data[1] % 80);
  const std::string prompt(data[2] % 100, 'P');
  const std::string line =
      diarkes::readLine(console, prompt, (data[2] & 0x80) != 0);

  const auto& screen = console.screen;
  if (line.size() > 255 || line.find('\r') != std::string::npos ||
      screen.cursorRow < 1 || screen.cursorRow > 25 ||
      screen.cursorColumn < 1 || screen.cursorColumn > 80) {
    std::abort();
  }
  return 0;
}
