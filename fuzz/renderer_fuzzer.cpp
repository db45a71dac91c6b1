// Frames made of random edits, each rendered against the one before and the
// bytes replayed into libvterm: after every frame the emulator must show
// that frame exactly, every cell and the cursor, without scrolling.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/vterm_screen.hpp"
#include "terminal/renderer.hpp"
#include "terminal/terminal_capabilities.hpp"
#include "text/cp737.hpp"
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

char32_t shownCharacter(unsigned char code) {
  if (code == 0) {
    return U' ';
  }
  return code < 0x20 || code == 0x7F ? U'?' : cp737ToUnicode[code];
}

// Whether the emulator shows the model: every cell of the window (blank
// outside the screen), the cursor where it is shown, and no line scrolled.
bool shows(const harness::VtermScreen& emulator, const ScreenModel& model,
           bool bottomRightOffLimits) {
  for (int row = 1; row <= emulator.rows(); ++row) {
    for (int column = 1; column <= emulator.columns(); ++column) {
      const bool onScreen = row <= screenRows && column <= screenColumns;
      if (onScreen && bottomRightOffLimits && row == screenRows &&
          column == screenColumns) {
        continue;
      }
      const char32_t expected =
          onScreen ? shownCharacter(model.cells[row - 1][column - 1]) : U' ';
      if (emulator.character(row, column) != expected) {
        return false;
      }
    }
  }
  if (model.cursorVisible && (emulator.cursorRow() != model.cursorRow ||
                              emulator.cursorColumn() != model.cursorColumn)) {
    return false;
  }
  return emulator.scrolledLines() == 0;
}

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
  const bool bottomRightOffLimits = capabilities.autoMargins &&
                                    window.rows == screenRows &&
                                    window.columns == screenColumns;

  harness::VtermScreen emulator(window.rows, window.columns);
  ShownFrame shown;
  FrameBytes out;
  ScreenModel model;
  for (int frame = 0; frame < 16 && !input.done(); ++frame) {
    // Edits: a text of codes from a start code, a run of one code, or a
    // blanked row end.
    const int edits = 1 + input.next(8);
    for (int k = 0; k < edits; ++k) {
      auto& cells = model.cells[static_cast<std::size_t>(input.next(25))];
      const int column = input.next(80);
      const int length = 1 + input.next(80);
      const int kind = input.next(3);
      const int code = input.next(256);
      for (int c = column; c < std::min(80, column + length); ++c) {
        const int step = kind == 0 ? c - column : 0;
        cells[static_cast<std::size_t>(c)] =
            kind == 2 ? ' ' : static_cast<unsigned char>((code + step) % 256);
      }
    }
    model.cursorRow = 1 + input.next(25);
    model.cursorColumn = 1 + input.next(80);
    model.cursorVisible = input.next(2) == 0;
    emulator.feed(renderFrame(shown, model, capabilities, utf8, window, out));
    if (!shows(emulator, model, bottomRightOffLimits)) {
      std::abort();
    }
  }
  return 0;
}
