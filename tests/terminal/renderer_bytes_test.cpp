// The renderer's bytes held fixed: for every terminal type, both encodings
// and two window sizes, a checksum of everything it sends over the whole
// range of month views and over a seeded sequence of random frames. A
// change to how the renderer works must leave every byte as it was; a
// change to what it sends must record the new checksums here, on purpose.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "screens/month_view.hpp"
#include "support/scripted_terminal.hpp"
#include "terminal/renderer.hpp"
#include "terminal/terminal_capabilities.hpp"
#include "text/text_encoding.hpp"

namespace diarkes {
namespace {

// FNV-1a, 64 bits: fixed by its definition, so the recorded sums hold on
// any machine.
struct Checksum {
  std::uint64_t value = 0xcbf29ce484222325u;

  void add(unsigned char byte) {
    value ^= byte;
    value *= 0x100000001b3u;
  }
  // A frame's length goes in before its bytes, so that where one frame
  // ends and the next starts counts too.
  void addFrame(std::string_view bytes) {
    for (std::size_t size = bytes.size(), k = 0; k < 8; ++k, size >>= 8) {
      add(static_cast<unsigned char>(size & 0xFF));
    }
    for (const char byte : bytes) {
      add(static_cast<unsigned char>(byte));
    }
  }
};

// What one terminal, encoding and window size sends, summed.
struct Recorded {
  const char* type;  // a terminfo name; "bare" for the stripped xterm
  const char* codeset;
  int rows;
  int columns;
  std::uint64_t sweep;   // the 31,188 month views, January 0001 on
  std::uint64_t random;  // the random frames
};

// clang-format off
const Recorded recorded[] = {
#include "renderer_bytes_recorded.inc"
};
// clang-format on

// xterm-256color with only cursor addressing, carriage return and the
// attributes left: every fallback of the renderer in use.
TerminalCapabilities bareXterm() {
  TerminalCapabilities capabilities;
  std::string error;
  EXPECT_TRUE(
      loadCapabilities("xterm-256color", STDOUT_FILENO, capabilities, error));
  for (const Capability absent :
       {Capability::clearScreen, Capability::clearToLineEnd,
        Capability::repeatCharacter, Capability::cursorRightBy,
        Capability::cursorRight, Capability::cursorHome, Capability::cursorDown,
        Capability::cursorHide}) {
    capabilities.strings[static_cast<std::size_t>(absent)].clear();
  }
  return capabilities;
}

struct Configuration {
  TextEncoding encoding;
  WindowSize window;
  ShownFrame shown;
  Checksum sum;
};

std::vector<Configuration> configurations() {
  std::vector<Configuration> configurations;
  for (const char* codeset : {"UTF-8", "ISO-8859-7"}) {
    for (const WindowSize window : {WindowSize{25, 80}, WindowSize{30, 100}}) {
      configurations.push_back({TextEncoding::forCodeset(codeset), window,
                                ShownFrame{}, Checksum{}});
    }
  }
  return configurations;
}

// The month views as the program draws them, from January 0001 to December
// 2599, each rendered against the one before.
void sweep(const TerminalCapabilities& capabilities,
           std::vector<Configuration>& configurations) {
  testing::ScriptedTerminal terminal;
  TonePlayer tones(terminal, terminal);
  Console console{terminal, tones};
  CalendarState state;
  FrameBytes out;
  for (int year = 1; year <= 2599; ++year) {
    for (int month = 1; month <= 12; ++month) {
      state.month = month;
      state.year = year;
      state.dayOfMonth = 1;
      drawMonthView(console, state);
      for (Configuration& c : configurations) {
        c.sum.addFrame(renderFrame(c.shown, console.screen, capabilities,
                                   c.encoding, c.window, out));
      }
    }
  }
}

// A number below n from the generator's raw output, whose sequence the
// standard fixes (a library's distributions may differ between libraries).
struct Random {
  std::mt19937 engine{20261222};
  int below(int n) {
    return static_cast<int>(engine() % static_cast<std::uint32_t>(n));
  }
};

// Frames built from the program's kinds of change (texts of any codes,
// runs of one character, blanked row ends, scrolls, clears, cursor moves)
// and now and then a full repaint.
void randomFrames(const TerminalCapabilities& capabilities,
                  std::vector<Configuration>& configurations) {
  Random random;
  ScreenModel model;
  FrameBytes out;
  for (int frame = 0; frame < 3000; ++frame) {
    const int changes = 1 + random.below(4);
    for (int k = 0; k < changes; ++k) {
      auto& cells = model.cells[random.below(screenRows)];
      const int column = random.below(screenColumns);
      switch (random.below(8)) {
        case 0:
        case 1:
        case 2: {
          const int end =
              std::min(screenColumns, column + 1 + random.below(40));
          for (int c = column; c < end; ++c) {
            cells[c] = static_cast<unsigned char>(32 + random.below(224));
          }
          break;
        }
        case 3: {
          const auto code = static_cast<unsigned char>(
              random.below(2) != 0 ? '-' : 32 + random.below(224));
          const int end =
              std::min(screenColumns, column + 1 + random.below(70));
          std::fill(cells.begin() + column, cells.begin() + end, code);
          break;
        }
        case 4:
          std::fill(cells.begin() + column, cells.end(), ' ');
          break;
        case 5:
          for (int row = 1; row < screenRows; ++row) {
            model.cells[row - 1] = model.cells[row];
          }
          model.cells[screenRows - 1].fill(' ');
          break;
        case 6:
          cells[column] = static_cast<unsigned char>(random.below(256));
          break;
        default:
          if (random.below(6) == 0) {
            model.cells = ScreenModel::blankCells();
          }
          break;
      }
    }
    model.cursorRow = 1 + random.below(screenRows);
    model.cursorColumn = 1 + random.below(screenColumns);
    model.cursorVisible = random.below(3) == 0;
    const bool repaint = random.below(50) == 0;
    for (Configuration& c : configurations) {
      if (repaint) {
        invalidate(c.shown);
      }
      c.sum.addFrame(
          renderFrame(c.shown, model, capabilities, c.encoding, c.window, out));
    }
  }
}

std::string hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llx",
                static_cast<unsigned long long>(value));
  return text;
}

class RendererBytes : public ::testing::TestWithParam<std::string> {};

TEST_P(RendererBytes, AreTheRecordedOnes) {
  const std::string& type = GetParam();
  TerminalCapabilities capabilities;
  if (type == "bare") {
    capabilities = bareXterm();
  } else {
    std::string error;
    ASSERT_TRUE(
        loadCapabilities(type.c_str(), STDOUT_FILENO, capabilities, error))
        << error;
  }
  std::vector<Configuration> sweeps = configurations();
  std::vector<Configuration> randoms = configurations();
  sweep(capabilities, sweeps);
  randomFrames(capabilities, randoms);
  int index = 0;
  for (const char* codeset : {"UTF-8", "ISO-8859-7"}) {
    for (const WindowSize window : {WindowSize{25, 80}, WindowSize{30, 100}}) {
      const std::uint64_t sweepSum = sweeps[index].sum.value;
      const std::uint64_t randomSum = randoms[index].sum.value;
      ++index;
      const std::string row = "{\"" + type + "\", \"" + codeset + "\", " +
                              std::to_string(window.rows) + ", " +
                              std::to_string(window.columns) + ", " +
                              hex(sweepSum) + ", " + hex(randomSum) + "},";
      const Recorded* found = nullptr;
      for (const Recorded& r : recorded) {
        if (r.type == type && std::string_view(r.codeset) == codeset &&
            r.rows == window.rows && r.columns == window.columns) {
          found = &r;
        }
      }
      ASSERT_NE(found, nullptr) << "not recorded: " << row;
      EXPECT_EQ(hex(found->sweep), hex(sweepSum)) << "now: " << row;
      EXPECT_EQ(hex(found->random), hex(randomSum)) << "now: " << row;
    }
  }
}

// Every entry of the terminfo database's base set that the renderer can
// drive (dumb has no cursor addressing), and the stripped xterm.
std::vector<std::string> recordedTypes() {
  std::vector<std::string> types;
  for (const Recorded& r : recorded) {
    if (types.empty() || types.back() != r.type) {
      types.emplace_back(r.type);
    }
  }
  return types;
}

INSTANTIATE_TEST_SUITE_P(
    EveryTerminal, RendererBytes, ::testing::ValuesIn(recordedTypes()),
    [](const ::testing::TestParamInfo<std::string>& info) {
      std::string name;
      for (const char c : info.param) {
        name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
      }
      return name;
    });

}  // namespace
}  // namespace diarkes
