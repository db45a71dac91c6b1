// What the terminal can do, read once from its terminfo entry: the strings
// the renderer and the session send, its margin behaviour and its key
// strings. An empty string is an absent capability: the feature it serves
// is simply not used.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/terminal.hpp"

namespace diarkes {

enum class Capability {
  cursorAddress,    // cup: row, column (0-based)
  cursorHome,       // home
  clearScreen,      // clear: blank the window, cursor home
  clearToLineEnd,   // el
  repeatCharacter,  // rep: character, count
  cursorRight,      // cuf1
  cursorRightBy,    // cuf: count
  carriageReturn,   // cr
  cursorDown,       // cud1
  cursorHide,       // civis
  cursorShow,       // cnorm
  attributesOff,    // sgr0
  foreground,       // setaf: colour
  background,       // setab: colour
  keypadOn,         // smkx
  keypadOff,        // rmkx
  bell,             // bel
  count
};

inline constexpr std::size_t capabilityCount =
    static_cast<std::size_t>(Capability::count);

struct TerminalCapabilities {
  // Padding ("$<5>") already removed; parameterised strings still hold
  // their parameters.
  std::array<std::string, capabilityCount> strings;
  bool autoMargins = false;  // am: writing the last column wraps
  int colors = 0;            // colors; 0 when absent
  // The terminal's own key strings with the key each gives.
  std::vector<std::pair<std::string, Key>> keys;

  const std::string& get(Capability capability) const {
    return strings[static_cast<std::size_t>(capability)];
  }
  bool has(Capability capability) const { return !get(capability).empty(); }
};

// Reads the terminfo entry of terminalType (nullptr: $TERM) for the terminal
// on fd. False and a one-line reason in error when there is no usable entry
// (unknown type, a name too long for one, no database, a hard-copy terminal,
// no cursor addressing): in code page 737, Greek and English, the type shown
// with stand-ins for its control bytes and cut to a readable length.
bool loadCapabilities(const char* terminalType, int fd,
                      TerminalCapabilities& capabilities, std::string& error);

// The text without padding ("$<5>", "$<2/>", "$<1.5*>"): the terminals we
// meet need no delays, and the text must not reach the screen.
std::string withoutPadding(std::string_view text);

// A string of the loaded terminfo entry (a field <term.h> names, such as
// cursor_address) without padding; "" when absent or cancelled.
std::string entryString(const char* value);

// A parameterised capability with its parameters filled in, padding removed;
// the empty string for an absent one.
std::string parameterized(const std::string& capability, int first,
                          int second = 0);

// A lower bound of the length of every string parameterized makes of the
// capability: its characters and "%%" outside conditionals, and one for each
// number printed there (%d, %o, %x, %X, but not with a precision, which may
// print nothing); a code it does not know counts for nothing. A caller that
// has a string shorter than this already need not make one to compare.
std::size_t fewestBytes(std::string_view capability);

// The strings of one parameterised capability (cup, cuf or rep), each made
// by parameterized the first time it is asked for and kept: frames ask for
// the same few moves again and again, and nothing is made for the moves
// never taken. The strings are forgotten when the capability asked for is
// another one than they were made from.
class MadeStrings {
 public:
  // For parameters first below firsts and second below seconds.
  MadeStrings(int firsts, int seconds) : firsts_(firsts), seconds_(seconds) {}

  // capability filled in with (first, second), as parameterized makes it.
  // The view holds until the next call.
  std::string_view get(const std::string& capability, int first, int second);
  // The fewest bytes any string made from capability can have (fewestBytes),
  // worked out once.
  std::size_t fewest(const std::string& capability);

 private:
  // Starts again when capability is not the one the strings were made from.
  void use(const std::string& capability);

  struct Place {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
    bool made = false;
  };
  int firsts_;
  int seconds_;
  std::string source_;  // the capability the strings were made from
  std::size_t fewest_ = 0;
  std::string bytes_;  // the strings, one after the other
  // Where each pair's string is in bytes_, a row of seconds for each first
  // that has been asked for: most firsts never are (a run of rep repeats
  // few of the 128 characters), so no table of every pair is made.
  std::vector<std::vector<Place>> places_;
};

}  // namespace diarkes
