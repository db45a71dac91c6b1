// Reading the terminfo entry. Only this file includes <term.h>: its macros
// (lines, columns, bell, ...) would clash with ordinary names elsewhere.
#include "console/terminal/terminal_capabilities.hpp"

#include <term.h>
// <term.h> names every capability as a macro; this one clashes with ours.
#undef bell

#include <cstdlib>
#include <string>
#include <string_view>

namespace diarkes {
namespace {

struct StringCapability {
  Capability capability;
  const char* name;
};

// Entries are stored by their enum value, not their position here, so their order is free.
constexpr StringCapability stringCapabilities[] = {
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
// This compares only the number of entries. A capability listed twice in place of another would
// still pass, and the one left out would stay empty and so count as absent.
static_assert(std::size(stringCapabilities) == capabilityCount);

struct KeyCapability {
  const char* name;
  unsigned char scanCode;
};

// F1 to F10 have consecutive scan codes, so kf5 is f1 + 4. F11 and F12 have constants of their
// own.
constexpr KeyCapability keyCapabilities[] = {
    {"kcuu1", scan::up},    {"kcud1", scan::down},   {"kcub1", scan::left},
    {"kcuf1", scan::right}, {"khome", scan::home},   {"kend", scan::end},
    {"kpp", scan::pageUp},  {"knp", scan::pageDown}, {"kich1", scan::insert},
    {"kdch1", scan::del},   {"kf1", scan::f1},       {"kf2", scan::f1 + 1},
    {"kf3", scan::f1 + 2},  {"kf4", scan::f1 + 3},   {"kf5", scan::f1 + 4},
    {"kf6", scan::f1 + 5},  {"kf7", scan::f1 + 6},   {"kf8", scan::f1 + 7},
    {"kf9", scan::f1 + 8},  {"kf10", scan::f10},     {"kf11", scan::f11},
    {"kf12", scan::f12},
};

// tigetstr gives nullptr for an absent string and (char*)-1 for a name that
// is not a string capability; both count as absent.
std::string readString(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
    return {};
  }
  // The copy keeps the text usable after the terminal entry that owns it is replaced or freed.
  return value;
}

}  // namespace

// Copies the text byte by byte and leaves out each well-formed "$<...>" delay: "ab$<5/>c" gives
// "abc".
std::string withoutPadding(std::string_view text) {
  std::string result;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      std::size_t j = i + 2;
      while (j < text.size() &&
             ((text[j] >= '0' && text[j] <= '9') || text[j] == '.' ||
              text[j] == '*' || text[j] == '/')) {
        ++j;
      }
      // At least one character must stand between the brackets, so "$<>" is kept as literal text,
      // as are "$<x>" and an unclosed "$<5".
      if (j < text.size() && text[j] == '>' && j > i + 2) {
        i = j + 1;
        continue;
      }
    }
    result += text[i];
    ++i;
  }
  return result;
}

namespace {

// The result is the status setupterm stores: 0 for no usable entry, -1 for no database.
std::string setupError(int result, const char* terminalType) {
  std::string name = terminalType != nullptr ? terminalType : "";
  switch (result) {
    case 0:
      if (name.empty()) {
        return "TERM is not set";
      }
      return "unknown terminal type \"" + name + "\"";
    case -1:
      return "the terminfo database could not be found";
    default:
      return "the terminal type \"" + name + "\" cannot be used";
  }
}

}  // namespace

bool loadCapabilities(const char* terminalType, int fd,
                      TerminalCapabilities& capabilities, std::string& error) {
  if (terminalType == nullptr) {
    terminalType = std::getenv("TERM");
  }
  if (terminalType == nullptr || *terminalType == '\0') {
    error = setupError(0, nullptr);
    return false;
  }
  // setupterm may replace cur_term, so the earlier entry is remembered and freed once the new one
  // is in place. If both are the same entry, freeing it would break the lookups below.
  TERMINAL* previous = cur_term;
  int result = 0;
  // With a status pointer given, setupterm returns on failure instead of printing a message and
  // ending the process.
  if (setupterm(terminalType, fd, &result) != 0) {
    error = setupError(result, terminalType);
    return false;
  }
  if (previous != nullptr && previous != cur_term) {
    del_curterm(previous);
  }
  if (tigetflag("hc") > 0) {
    error = "the terminal type \"" + std::string(terminalType) +
            "\" is a hard-copy terminal";
    return false;
  }

  // Everything is gathered in a local object, so a failure leaves the caller's capabilities as
  // they were.
  TerminalCapabilities loaded;
  for (const auto& [capability, name] : stringCapabilities) {
    loaded.strings[static_cast<std::size_t>(capability)] =
        withoutPadding(readString(name));
  }
  if (!loaded.has(Capability::cursorAddress)) {
    error = "the terminal type \"" + std::string(terminalType) +
            "\" cannot move the cursor";
    return false;
  }
  loaded.autoMargins = tigetflag("am") > 0;
  loaded.newlineGlitch = tigetflag("xenl") > 0;
  int colors = tigetnum("colors");
  // tigetnum gives a negative number for an absent value, stored here as 0.
  loaded.colors = colors > 0 ? colors : 0;
  for (const auto& [name, scanCode] : keyCapabilities) {
    std::string bytes = withoutPadding(readString(name));
    if (!bytes.empty()) {
      loaded.keys.emplace_back(std::move(bytes), Key{0, scanCode});
    }
  }
  // F13 and beyond are F keys with Shift, Ctrl or Alt, mapped differently
  // on each terminal, so they have no PC scan code here; they are still
  // keys, which tells xterm's Shift+F3 ("CSI 1 ; 2 R") from a report.
  for (int number = 13; number <= 63; ++number) {
    std::string bytes =
        withoutPadding(readString(("kf" + std::to_string(number)).c_str()));
    if (!bytes.empty()) {
      loaded.keys.emplace_back(std::move(bytes), Key{0, scan::unknown});
    }
  }
  // The whole object is replaced, moves included, so no table prepared from earlier strings
  // survives.
  capabilities = std::move(loaded);
  return true;
}

std::string parameterized(const std::string& capability, int first,
                          int second) {
  if (capability.empty()) {
    return {};
  }
  // tiparm returns a buffer of its own that a later call may overwrite, hence the copy returned
  // below.
  const char* result = tiparm(capability.c_str(), first, second);
  if (result == nullptr) {
    return {};
  }
  return result;
}

// Makes each string on first use and keeps it. first must be in 0..firsts_ - 1 and second in
// 0..seconds_ - 1; neither is checked. The view lasts only until a later call adds to or clears
// bytes_.
std::string_view MadeStrings::get(const std::string& capability, int first,
                                  int second) {
  // The empty check covers the first call, when an empty capability could equal the initial
  // source_ with no rows yet.
  if (capability != source_ || places_.empty()) {
    source_ = capability;
    bytes_.clear();
    places_.assign(static_cast<std::size_t>(firsts_), {});
  }
  auto& row = places_[static_cast<std::size_t>(first)];
  if (row.empty()) {
    row.resize(static_cast<std::size_t>(seconds_));
  }
  Place& place = row[static_cast<std::size_t>(second)];
  // The flag, not the length, marks a finished entry, so an empty result is not made again.
  if (!place.made) {
    const std::string made = parameterized(capability, first, second);
    // Offsets stay right when bytes_ grows and moves. With 12 bytes held and 6 made, the place is
    // start 12, length 6, so it must be noted before the append.
    place = {static_cast<std::uint32_t>(bytes_.size()),
             static_cast<std::uint32_t>(made.size()), true};
    bytes_ += made;
  }
  return std::string_view(bytes_).substr(place.start, place.length);
}

}  // namespace diarkes
