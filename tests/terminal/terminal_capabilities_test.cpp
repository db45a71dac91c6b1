// The terminfo entry as the program reads it, against terminfo's own answer
// for each capability asked for by its name, on every installed terminal.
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
      {Capability::autoMarginsOn, "smam"},
      {Capability::autoMarginsOff, "rmam"},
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
    EXPECT_EQ(capabilities.newlineGlitch, tigetflag("xenl") > 0) << type;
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

}  // namespace
}  // namespace diarkes
