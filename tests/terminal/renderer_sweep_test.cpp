// The renderer over the whole range of month views and a long seeded
// sequence of random frames, on every installed terminfo entry, in both
// encodings and two window sizes: after every frame the terminal that does
// what its entry says shows the model, and no step sends more than its
// budget, a move and the bytes of each run of changed cells.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "screens/month_view.hpp"
#include "support/random_frames.hpp"
#include "support/screen_oracle.hpp"
#include "support/scripted_terminal.hpp"
#include "support/terminfo_entries.hpp"
#include "terminal/renderer.hpp"
#include "terminal/terminal_capabilities.hpp"
#include "terminfo_screen.hpp"
#include "text/text_encoding.hpp"

namespace diarkes {
namespace {

using Cells = std::array<std::array<unsigned char, screenColumns>, screenRows>;

// The code each cell shows.
Cells shownCodes(const ScreenModel& model) {
  Cells codes = model.cells;
  for (auto& row : codes) {
    for (unsigned char& code : row) {
      code = testing::shownCode(code);
    }
  }
  return codes;
}

// One terminal as the renderer drives it, and what it shows.
struct Configuration {
  const TerminalCapabilities& capabilities;
  TextEncoding encoding;
  WindowSize window;
  testing::TerminfoScreen screen{capabilities, encoding, window};
  FrameState frames{
      .capabilities = capabilities, .encoding = encoding, .window = window};
  // What the terminal shows as far as the renderer may know; every cell
  // counts as changed while unknown.
  Cells before{};
  bool beforeKnown = false;
  std::size_t fixedCost = 0;

  Configuration(const TerminalCapabilities& terminal, TextEncoding textEncoding,
                WindowSize size)
      : capabilities(terminal),
        encoding(std::move(textEncoding)),
        window(size) {
    // Once each at the most: the mark hidden and shown, the attributes, the
    // clear; and the last move of the cursor.
    for (const Capability once :
         {Capability::cursorHide, Capability::cursorShow,
          Capability::attributesOff, Capability::clearScreen}) {
      fixedCost += capabilities.get(once).size();
    }
    fixedCost +=
        parameterized(capabilities.get(Capability::foreground), 7).size() +
        parameterized(capabilities.get(Capability::background), 0).size() +
        screen.longestAddress();
  }

  std::string name() const {
    return std::string(encoding.isUtf8() ? "UTF-8 " : "ISO-8859-7 ") +
           std::to_string(window.rows) + "x" + std::to_string(window.columns);
  }

  // The most the step to next may send.
  std::size_t budget(const Cells& next) const {
    std::size_t most = fixedCost;
    for (int row = 0; row < screenRows; ++row) {
      bool inRun = false;
      for (int column = 0; column < screenColumns; ++column) {
        const unsigned char code = next[row][column];
        const bool changed = !beforeKnown || before[row][column] != code;
        if (changed) {
          if (!inRun) {
            most += screen.longestAddress();
          }
          most += encoding.cellBytes(code).size();
        }
        inRun = changed;
      }
    }
    return most;
  }

  // Renders the frame, feeds its bytes to the screen; "" when the screen
  // shows the model (expected, in the configuration's encoding) and the step
  // kept to its budget.
  std::string step(const ScreenModel& model,
                   const testing::ExpectedScreen& expected) {
    const Cells next = shownCodes(model);
    const std::size_t most = budget(next);
    const std::string_view bytes = renderFrame(frames, model);
    screen.feed(bytes);
    before = next;
    beforeKnown = true;
    std::string found = screen.faults();
    if (bytes.size() > most) {
      found += std::to_string(bytes.size()) + " bytes sent, budget " +
               std::to_string(most) + "\n";
    }
    testing::ScreenCheck check;
    check.cursorMark = capabilities.has(Capability::cursorHide);
    check.bottomRightCell =
        !(capabilities.autoMargins && window.rows == screenRows &&
          window.columns == screenColumns);
    if (!testing::shows(screen, expected, check)) {
      found += testing::screenDifferences(screen, expected, check);
    }
    return found;
  }

  // Foreign output: the renderer forgets, the terminal shows something else.
  void disturb() {
    invalidate(frames.shown);
    screen.disturb();
    beforeKnown = capabilities.has(Capability::clearScreen);
    for (auto& row : before) {
      row.fill(' ');
    }
  }
};

const char* const codesets[] = {"UTF-8", "ISO-8859-7"};
const WindowSize exactWindow{25, 80};
const WindowSize largerWindow{30, 100};

// Each codeset in both window sizes, or (for the month views, which change
// the same few cells over and over) each in one of them.
std::vector<Configuration> configurations(
    const TerminalCapabilities& capabilities, bool everyPair) {
  std::vector<Configuration> all;
  all.reserve(4);
  for (const char* codeset : codesets) {
    for (const WindowSize window : {exactWindow, largerWindow}) {
      const bool utf8 = codeset == codesets[0];
      const bool exact = window.rows == exactWindow.rows;
      if (everyPair || utf8 == exact) {
        all.emplace_back(capabilities, TextEncoding::forCodeset(codeset),
                         window);
      }
    }
  }
  return all;
}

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

class EveryTerminal : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    const std::string& type = GetParam();
    if (type == "bare") {
      capabilities = bareXterm();
      return;
    }
    std::string error;
    if (!loadCapabilities(type.c_str(), STDOUT_FILENO, capabilities, error)) {
      GTEST_SKIP() << type << ": " << error;
    }
  }

  TerminalCapabilities capabilities;
};

// What the model shows in each codeset.
std::array<testing::ExpectedScreen, 2> expectedScreens(
    const ScreenModel& model, const TextEncoding& legacy) {
  return {testing::expectedScreenOf(model),
          testing::expectedScreenOf(model, legacy)};
}

// The month views as the program draws them, from January 0001 to December
// 2599, each rendered against the one before: UTF-8 in an exact window,
// ISO-8859-7 in a larger one.
TEST_P(EveryTerminal, ShowsEveryMonthView) {
  std::vector<Configuration> all = configurations(capabilities, false);
  const TextEncoding legacy = TextEncoding::forCodeset(codesets[1]);
  testing::ScriptedTerminal terminal;
  TonePlayer tones(terminal, terminal);
  Console console{terminal, tones};
  CalendarState state;
  for (int year = 1; year <= 2599; ++year) {
    for (int month = 1; month <= 12; ++month) {
      state.month = month;
      state.year = year;
      drawMonthView(console, state);
      const auto expected = expectedScreens(console.screen, legacy);
      for (Configuration& c : all) {
        const std::string found =
            c.step(console.screen, expected[c.encoding.isUtf8() ? 0 : 1]);
        ASSERT_EQ(found, "")
            << c.name() << ", month " << month << " of " << year;
      }
    }
  }
}

// Frames of the program's kinds of change, and now and then foreign output
// and a full repaint, in both codesets and both window sizes.
TEST_P(EveryTerminal, ShowsEverySeededFrame) {
  std::vector<Configuration> all = configurations(capabilities, true);
  const TextEncoding legacy = TextEncoding::forCodeset(codesets[1]);
  testing::SeededNumbers random(20261222);
  ScreenModel model;
  for (int frame = 0; frame < 3000; ++frame) {
    testing::changeScreen(model, random);
    const bool repaint = random(50) == 0;
    const auto expected = expectedScreens(model, legacy);
    for (Configuration& c : all) {
      if (repaint) {
        c.disturb();
      }
      const std::string found =
          c.step(model, expected[c.encoding.isUtf8() ? 0 : 1]);
      ASSERT_EQ(found, "") << c.name() << ", frame " << frame;
    }
  }
}

// Every entry of the terminfo database installed here, and the stripped
// xterm; an entry the renderer cannot drive (dumb has no cursor addressing)
// is skipped.
std::vector<std::string> terminalTypes() {
  std::vector<std::string> types = testing::installedTerminalTypes();
  types.emplace_back("bare");
  return types;
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, EveryTerminal, ::testing::ValuesIn(terminalTypes()),
    [](const ::testing::TestParamInfo<std::string>& info) {
      std::string name;
      for (const char c : info.param) {
        name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
      }
      return name;
    });

}  // namespace
}  // namespace diarkes
