// Frames of the renderer tests' kinds of change, the numbers taken from the
// input, each rendered against the one before and the bytes replayed into
// libvterm: after every frame the emulator must show that frame exactly,
// every cell and the cursor, without scrolling.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/random_frames.hpp"
#include "support/screen_oracle.hpp"
#include "support/vterm_screen.hpp"
#include "terminal/renderer.hpp"
#include "terminal/terminal_capabilities.hpp"
#include "text/text_encoding.hpp"

namespace {

using namespace diarkes;

// Terminal types whose strings libvterm understands.
constexpr std::array types = {"xterm-256color", "screen", "linux", "vt100",
                              "rxvt-unicode"};

struct Terminals {
  std::array<TerminalCapabilities, types.size()> capabilities;
  Terminals() {
    for (std::size_t k = 0; k < types.size(); ++k) {
      std::string error;
      if (!loadCapabilities(types[k], -1, capabilities[k], error)) {
        std::abort();
      }
    }
  }
};

// The input read a byte at a time; 0 once it is used up.
struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;

  bool done() const { return at >= size; }
  int next(int below) { return done() ? 0 : data[at++] % below; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  static const Terminals terminals;
  static const TextEncoding utf8 = TextEncoding::utf8();
  Input input{data, size};
  const TerminalCapabilities& capabilities =
      terminals.capabilities[static_cast<std::size_t>(
          input.next(static_cast<int>(types.size())))];
  const WindowSize window =
      input.next(2) == 0 ? WindowSize{25, 80} : WindowSize{26, 81};

  testing::ScreenCheck check;
  check.cursorMark = false;
  check.bottomRightCell =
      !(capabilities.autoMargins && window.rows == screenRows &&
        window.columns == screenColumns);
  check.noScrolling = true;

  harness::VtermScreen emulator(window.rows, window.columns);
  FrameState state{
      .capabilities = capabilities, .encoding = utf8, .window = window};
  ScreenModel model;
  const testing::Numbers below = [&input](int n) { return input.next(n); };
  for (int frame = 0; frame < 16 && !input.done(); ++frame) {
    testing::changeScreen(model, below);
    emulator.feed(renderFrame(state, model));
    if (!testing::shows(emulator, testing::expectedScreenOf(model), check)) {
      std::abort();
    }
  }
  return 0;
}
