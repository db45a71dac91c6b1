// The terminfo entry as the program reads it: against terminfo's own answer
// for each capability asked for by its name, on every installed terminal;
// the strings made from parameterised capabilities; the entries refused.
#include "terminal/terminal_capabilities.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/terminfo_entries.hpp"

// Last: <term.h> names every capability as a macro.
#include <term.h>
#undef bell  // clashes with Capability::bell

namespace diarkes {
namespace {

// The capability of that name in the current entry, without padding; "" when
// absent or cancelled.
std::string byName(const char* name) { return entryString(tigetstr(name)); }

TEST(LoadCapabilities, ReadsWhatTerminfoGivesByName) {
  struct Named {
    Capability capability;
    const char* name;
  };
  const Named strings[] = {
      {Capability::cursorAddress, "cup"},
      {Capability::cursorHome, "home"},
      {Capability::clearScreen, "clear"},
      {Capability::clearToLineEnd, "el"},
      {Capability::repeatCharacter, "rep"},
      {Capability::cursorRight, "cuf1"},
      {Capability::cursorRightBy, "cuf"},
      {Capability::carriageReturn, "cr"},
      {Capability::cursorDown, "cud1"},
      {Capability::cursorHide, "civis"},
      {Capability::cursorShow, "cnorm"},
      {Capability::attributesOff, "sgr0"},
      {Capability::foreground, "setaf"},
      {Capability::background, "setab"},
      {Capability::keypadOn, "smkx"},
      {Capability::keypadOff, "rmkx"},
      {Capability::bell, "bel"},
  };
  static_assert(std::size(strings) == capabilityCount);
  // The keys in the order the program lists them, with the scan code of
  // each (F13 and beyond have none of their own).
  struct NamedKey {
    std::string name;
    unsigned char scanCode;
  };
  std::vector<NamedKey> keyNames = {
      {"kcuu1", scan::up},    {"kcud1", scan::down},   {"kcub1", scan::left},
      {"kcuf1", scan::right}, {"khome", scan::home},   {"kend", scan::end},
      {"kpp", scan::pageUp},  {"knp", scan::pageDown}, {"kich1", scan::insert},
      {"kdch1", scan::del},   {"kf1", scan::f1},       {"kf2", scan::f1 + 1},
      {"kf3", scan::f1 + 2},  {"kf4", scan::f1 + 3},   {"kf5", scan::f1 + 4},
      {"kf6", scan::f1 + 5},  {"kf7", scan::f1 + 6},   {"kf8", scan::f1 + 7},
      {"kf9", scan::f1 + 8},  {"kf10", scan::f10},     {"kf11", scan::f11},
      {"kf12", scan::f12},
  };
  for (int number = 13; number <= 63; ++number) {
    keyNames.push_back({"kf" + std::to_string(number), scan::unknown});
  }

  int loaded = 0;
  for (const std::string& type : testing::installedTerminalTypes()) {
    TerminalCapabilities capabilities;
    std::string error;
    if (!loadCapabilities(type.c_str(), STDOUT_FILENO, capabilities, error)) {
      continue;  // no cursor addressing, hard copy, ...
    }
    ++loaded;
    for (const auto& [capability, name] : strings) {
      EXPECT_EQ(capabilities.get(capability), byName(name))
          << type << ": " << name;
    }
    EXPECT_EQ(capabilities.autoMargins, tigetflag("am") > 0) << type;
    EXPECT_EQ(capabilities.colors, std::max(0, tigetnum("colors"))) << type;
    std::vector<std::pair<std::string, Key>> keys;
    for (const auto& [name, scanCode] : keyNames) {
      if (std::string bytes = byName(name.c_str()); !bytes.empty()) {
        keys.emplace_back(bytes, Key{0, scanCode});
      }
    }
    EXPECT_EQ(capabilities.keys, keys) << type;
  }
  EXPECT_GT(loaded, 30);
}

TerminalCapabilities capabilitiesOf(const char* type) {
  TerminalCapabilities capabilities;
  std::string error;
  EXPECT_TRUE(loadCapabilities(type, STDOUT_FILENO, capabilities, error))
      << type << ": " << error;
  return capabilities;
}

TEST(TerminalCapabilities, ReadsStringsFlagsAndKeys) {
  const TerminalCapabilities xterm = capabilitiesOf("xterm-256color");
  EXPECT_TRUE(xterm.autoMargins);
  EXPECT_EQ(xterm.colors, 256);
  EXPECT_EQ(parameterized(xterm.get(Capability::cursorAddress), 4, 9),
            "\x1b[5;10H");
  const std::pair<std::string, Key> expectedKeys[] = {
      {"\x1bOA", Key{0, scan::up}},
      {"\x1bOP", Key{0, scan::f1}},
      {"\x1b[21~", Key{0, scan::f10}},
      {"\x1b[24~", Key{0, scan::f12}},
      {"\x1b[3~", Key{0, scan::del}}};
  for (const auto& key : expectedKeys) {
    EXPECT_NE(std::find(xterm.keys.begin(), xterm.keys.end(), key),
              xterm.keys.end())
        << key.first.substr(1);
  }

  // vt100 has no civis and pads many strings: the padding never shows.
  const TerminalCapabilities vt100 = capabilitiesOf("vt100");
  EXPECT_FALSE(vt100.has(Capability::cursorHide));
  for (const std::string& text : vt100.strings) {
    EXPECT_EQ(text.find("$<"), std::string::npos) << text.substr(1);
  }
}

// The move strings are what the terminfo interpreter makes of the same
// capability, for every installed terminal, whatever the shape of its
// strings (vt52 writes its cup as characters, not digits), and they are made
// anew for a capability changed since.
TEST(MadeStrings, AreWhatTheInterpreterMakes) {
  const std::vector<std::string> types = testing::installedTerminalTypes();
  ASSERT_FALSE(types.empty());
  int loaded = 0;
  for (const std::string& type : types) {
    TerminalCapabilities capabilities;
    std::string error;
    if (!loadCapabilities(type.c_str(), STDOUT_FILENO, capabilities, error)) {
      continue;  // no cursor addressing, hard copy, ...
    }
    ++loaded;
    const std::string& cup = capabilities.get(Capability::cursorAddress);
    MadeStrings made(screenRows, screenColumns);
    // Twice over: the second time every string comes from what was made.
    for (int pass = 0; pass < 2; ++pass) {
      for (int row = 0; row < screenRows; ++row) {
        for (int column = 0; column < screenColumns; ++column) {
          ASSERT_EQ(made.get(cup, row, column), parameterized(cup, row, column))
              << type << " cup " << row << "," << column;
        }
      }
    }
  }
  EXPECT_GT(loaded, 30);
  EXPECT_EQ(parameterized("\x1bY%p1%' '%+%c%p2%' '%+%c", 2, 5), "\x1bY\"%");

  MadeStrings made(screenColumns + 1, 1);
  EXPECT_EQ(made.get("\x1b[%p1%dC", 5, 0), "\x1b[5C");
  EXPECT_EQ(made.get("\x1b[%p1%da", 5, 0), "\x1b[5a");
  EXPECT_EQ(made.get("", 5, 0), "");
}

// The fewest bytes of a capability bound every string made of it from below,
// for every installed terminal's cup, cuf and rep; and are exact where the
// form is plain.
TEST(FewestBytes, BoundEveryStringMadeFromBelow) {
  for (const std::string& type : testing::installedTerminalTypes()) {
    TerminalCapabilities capabilities;
    std::string error;
    if (!loadCapabilities(type.c_str(), STDOUT_FILENO, capabilities, error)) {
      continue;
    }
    for (const Capability capability :
         {Capability::cursorAddress, Capability::cursorRightBy,
          Capability::repeatCharacter}) {
      const std::string& text = capabilities.get(capability);
      const std::size_t fewest = fewestBytes(text);
      for (int first = 0; first <= screenColumns; ++first) {
        for (const int second : {0, 1, 9, 10, 79, 80}) {
          const std::string made = parameterized(text, first, second);
          ASSERT_TRUE(made.empty() || fewest <= made.size())
              << type << " " << text.substr(1) << " " << first << "," << second;
        }
      }
    }
  }
  const struct {
    const char* capability;
    std::size_t fewest;
  } cases[] = {
      {"\x1b[%i%p1%d;%p2%dH", 6},
      {"\x1bY%p1%' '%+%c%p2%' '%+%c", 2},  // characters: none counted
      {"\x1b[%p1%{1}%-%dX", 4},
      {"%p1%:-5d|%p1%02x|%p1%.0d", 4},  // a precision may print nothing
      {"100%%%?%p1%t on%e off%;", 4},   // nothing inside a conditional
      {"%p1%{12}%+%d", 1},
      {"", 0},
  };
  int index = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(fewestBytes(c.capability), c.fewest) << "case " << index;
    ++index;
  }
}

struct RefusedTerminal {
  const char* type;
  const char* reasonContains;
};

TEST(TerminalCapabilities, RefusesUnusableTerminalTypes) {
  const RefusedTerminal cases[] = {
      {"dumb", "cannot move the cursor"},
      {"no-such-terminal-type", "unknown terminal type \"no-such-terminal"},
      {"", "TERM is not set"},
  };
  for (const RefusedTerminal& refused : cases) {
    TerminalCapabilities capabilities;
    std::string error;
    EXPECT_FALSE(
        loadCapabilities(refused.type, STDOUT_FILENO, capabilities, error))
        << refused.type;
    EXPECT_NE(error.find(refused.reasonContains), std::string::npos)
        << refused.type << ": " << error;
  }
}

}  // namespace
}  // namespace diarkes
