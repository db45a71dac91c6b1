// Reading the terminfo entry. Only this file and reverse_video.cpp include
// <term.h>: its macros (lines, columns, bell, ...) would clash with ordinary
// names elsewhere.
#include "terminal/terminal_capabilities.hpp"

#include "terminal/terminfo_library.hpp"

#include <term.h>

// <term.h>'s capability names read the entry through cur_term: here the
// loaded library's (terminfoLibrary() is set whenever an entry is loaded).
#undef cur_term
#define cur_term (*diarkes::terminfoLibrary()->currentTerminal)

namespace {
// The entry's bell string, read before the name goes: <term.h> names every
// capability as a macro, and this one clashes with Capability::bell.
const char* bellString() { return bell; }
}  // namespace
#undef bell

#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/cp737.hpp"
#include "text/shown_text.hpp"

namespace diarkes {
namespace {

// The entry's strings, read through <term.h>'s names, each an index into
// the loaded entry (tigetstr would first look its name up among several
// hundred). Only after a successful setupterm: the names read cur_term.
std::array<const char*, capabilityCount> stringValues() {
  std::array<const char*, capabilityCount> values{};
  const auto set = [&values](Capability capability, const char* value) {
    values[static_cast<std::size_t>(capability)] = value;
  };
  set(Capability::cursorAddress, cursor_address);       // cup
  set(Capability::cursorHome, cursor_home);             // home
  set(Capability::clearScreen, clear_screen);           // clear
  set(Capability::clearToLineEnd, clr_eol);             // el
  set(Capability::repeatCharacter, repeat_char);        // rep
  set(Capability::cursorRight, cursor_right);           // cuf1
  set(Capability::cursorRightBy, parm_right_cursor);    // cuf
  set(Capability::carriageReturn, carriage_return);     // cr
  set(Capability::cursorDown, cursor_down);             // cud1
  set(Capability::cursorHide, cursor_invisible);        // civis
  set(Capability::cursorShow, cursor_normal);           // cnorm
  set(Capability::attributesOff, exit_attribute_mode);  // sgr0
  set(Capability::foreground, set_a_foreground);        // setaf
  set(Capability::background, set_a_background);        // setab
  set(Capability::keypadOn, keypad_xmit);               // smkx
  set(Capability::keypadOff, keypad_local);             // rmkx
  set(Capability::bell, bellString());                  // bel
  return values;
}

struct KeyValue {
  const char* bytes;
  unsigned char scanCode;
};

// The keys with a PC scan code: the arrows, the editing block, F1 to F12.
std::array<KeyValue, 22> keyValues() {
  return {{
      {key_up, scan::up},        {key_down, scan::down},
      {key_left, scan::left},    {key_right, scan::right},
      {key_home, scan::home},    {key_end, scan::end},
      {key_ppage, scan::pageUp}, {key_npage, scan::pageDown},
      {key_ic, scan::insert},    {key_dc, scan::del},
      {key_f1, scan::f1},        {key_f2, scan::f1 + 1},
      {key_f3, scan::f1 + 2},    {key_f4, scan::f1 + 3},
      {key_f5, scan::f1 + 4},    {key_f6, scan::f1 + 5},
      {key_f7, scan::f1 + 6},    {key_f8, scan::f1 + 7},
      {key_f9, scan::f1 + 8},    {key_f10, scan::f10},
      {key_f11, scan::f11},      {key_f12, scan::f12},
  }};
}

// F13 to F63.
std::array<const char*, 51> shiftedFunctionKeys() {
  return {key_f13, key_f14, key_f15, key_f16, key_f17, key_f18, key_f19,
          key_f20, key_f21, key_f22, key_f23, key_f24, key_f25, key_f26,
          key_f27, key_f28, key_f29, key_f30, key_f31, key_f32, key_f33,
          key_f34, key_f35, key_f36, key_f37, key_f38, key_f39, key_f40,
          key_f41, key_f42, key_f43, key_f44, key_f45, key_f46, key_f47,
          key_f48, key_f49, key_f50, key_f51, key_f52, key_f53, key_f54,
          key_f55, key_f56, key_f57, key_f58, key_f59, key_f60, key_f61,
          key_f62, key_f63};
}

}  // namespace

std::string entryString(const char* value) {
  // An absent string is nullptr, a cancelled one (char*)-1.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
    return {};
  }
  return withoutPadding(value);
}

std::string withoutPadding(std::string_view text) {
  // Most strings have no padding at all.
  std::size_t i = text.find("$<");
  if (i == std::string_view::npos) {
    return std::string(text);
  }
  std::string result(text.substr(0, i));
  while (i < text.size()) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      std::size_t j = i + 2;
      while (j < text.size() &&
             ((text[j] >= '0' && text[j] <= '9') || text[j] == '.' ||
              text[j] == '*' || text[j] == '/')) {
        ++j;
      }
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

// The messages, in code page 737, Greek and English; a terminal type is
// shown after them as shownText makes it.
constexpr auto termNotSet = cp737("το TERM δεν έχει οριστεί / TERM is not set");
constexpr auto termTooLong = cp737(
    "το TERM είναι πολύ μακρύ για όνομα τερματικού / TERM is too long to "
    "name a terminal type: ");
constexpr auto unknownType =
    cp737("άγνωστος τύπος τερματικού / unknown terminal type ");
constexpr auto noDatabase = cp737(
    "δεν βρέθηκε η βάση terminfo / the terminfo database could not be "
    "found");
constexpr auto unusableType = cp737(
    "ο τύπος τερματικού δεν μπορεί να χρησιμοποιηθεί / the terminal type "
    "cannot be used: ");
constexpr auto hardCopyType = cp737(
    "ο τύπος τερματικού είναι τερματικό εκτύπωσης / the terminal type is a "
    "hard-copy terminal: ");
constexpr auto noCursorMoves = cp737(
    "ο τύπος τερματικού δεν μετακινεί τον δρομέα / the terminal type "
    "cannot move the cursor: ");

constexpr auto noLibrary = cp737(
    "η βιβλιοθήκη terminfo δεν φορτώθηκε / the terminfo library could not "
    "be loaded: ");

// The longest name a terminal type can have: each entry of the database is
// a file named after its type.
constexpr std::size_t longestTypeName = NAME_MAX;
std::string quoted(std::string_view terminalType) {
  std::string text(1, '"');
  text += shownText(terminalType);
  text += '"';
  return text;
}

std::string setupError(int result, std::string_view terminalType) {
  switch (result) {
    case 0:
      return unknownType.str() + quoted(terminalType);
    case -1:
      return noDatabase.str();
    default:
      return unusableType.str() + quoted(terminalType);
  }
}

// The loaded entry's key strings with the key each gives.
std::vector<std::pair<std::string, Key>> entryKeys() {
  const auto keys = keyValues();
  const auto shiftedKeys = shiftedFunctionKeys();
  std::vector<std::pair<std::string, Key>> found;
  found.reserve(keys.size() + shiftedKeys.size());
  for (const auto& [value, scanCode] : keys) {
    std::string bytes = entryString(value);
    if (!bytes.empty()) {
      found.emplace_back(std::move(bytes), Key{0, scanCode});
    }
  }
  // F13 and beyond are F keys with Shift, Ctrl or Alt, mapped differently
  // on each terminal, so they have no PC scan code here; they are still
  // keys, which tells xterm's Shift+F3 ("CSI 1 ; 2 R") from a report.
  for (const char* value : shiftedKeys) {
    std::string bytes = entryString(value);
    if (!bytes.empty()) {
      found.emplace_back(std::move(bytes), Key{0, scan::unknown});
    }
  }
  return found;
}

}  // namespace

// A compiled entry is handed to terminfo's own reader as it is: checking
// its header here would not make a damaged file safe to read, since the
// reader trusts the offsets inside the tables too, and finding the file
// would mean repeating the library's search of the database folders.
bool loadCapabilities(const char* terminalType, int fd,
                      TerminalCapabilities& capabilities, std::string& error) {
  if (terminalType == nullptr) {
    terminalType = std::getenv("TERM");
  }
  if (terminalType == nullptr || *terminalType == '\0') {
    error = termNotSet.str();
    return false;
  }
  const std::string_view typeName = terminalType;
  if (typeName.size() > longestTypeName) {
    error = termTooLong.str() + quoted(typeName);
    return false;
  }
  const TerminfoLibrary* const terminfo = terminfoLibrary();
  if (terminfo == nullptr) {
    error = noLibrary.str() + terminfoLibraryName();
    return false;
  }
  TERMINAL* previous = cur_term;
  int result = 0;
  if (terminfo->setupterm(terminalType, fd, &result) != 0) {
    error = setupError(result, typeName);
    return false;
  }
  if (previous != nullptr && previous != cur_term) {
    terminfo->delCurterm(previous);
  }
  if (hard_copy > 0) {
    error = hardCopyType.str() + quoted(typeName);
    return false;
  }

  TerminalCapabilities loaded;
  const auto strings = stringValues();
  for (std::size_t i = 0; i < capabilityCount; ++i) {
    loaded.strings[i] = entryString(strings[i]);
  }
  if (!loaded.has(Capability::cursorAddress)) {
    error = noCursorMoves.str() + quoted(typeName);
    return false;
  }
  loaded.autoMargins = auto_right_margin > 0;
  loaded.colors = max_colors > 0 ? max_colors : 0;
  loaded.keys = entryKeys();
  capabilities = std::move(loaded);
  return true;
}

std::string parameterized(const std::string& capability, int first,
                          int second) {
  if (capability.empty()) {
    return {};
  }
  // Only made for a capability of a loaded entry: the library is loaded.
  const char* result =
      terminfoLibrary()->tiparm(capability.c_str(), first, second);
  if (result == nullptr) {
    return {};
  }
  return result;
}

namespace {

// Past the rest of a % code whose letter is at `at`: the index of its last
// character, and whether it prints a number of at least one digit.
struct CodeEnd {
  std::size_t last;
  bool printsDigit;
};

CodeEnd codeEnd(std::string_view capability, std::size_t at) {
  switch (capability[at]) {
    case 'p':  // %p1 .. %p9
    case 'P':  // %Pa, a variable set
    case 'g':  // %ga, a variable pushed
      return {at + 1, false};
    case '\'':  // %'c', a character constant
      return {at + 2, false};
    case '{': {  // %{nn}, an integer constant
      const std::size_t close = capability.find('}', at);
      return {close == std::string_view::npos ? capability.size() : close,
              false};
    }
    default:
      break;
  }
  // A printf-like code, %[[:]flags][width[.precision]][doxXs]; "-" and
  // "+" are flags only after ":", operators otherwise.
  const auto skip = [&](std::size_t from, std::string_view set) {
    while (from < capability.size() &&
           set.find(capability[from]) != std::string_view::npos) {
      ++from;
    }
    return from;
  };
  std::size_t end =
      capability[at] == ':' ? skip(at + 1, "-+# ") : skip(at, "# ");
  const std::size_t width = skip(end, "0123456789");
  end = skip(width, "0123456789.");
  const bool precision = end != width;
  if (end >= capability.size()) {
    return {capability.size(), false};
  }
  const bool number =
      std::string_view("doxX").find(capability[end]) != std::string_view::npos;
  return {end, number && !precision};
}

}  // namespace

std::size_t fewestBytes(std::string_view capability) {
  std::size_t count = 0;
  int depth = 0;  // of %? ... %; conditionals
  for (std::size_t at = 0; at < capability.size(); ++at) {
    if (capability[at] != '%') {
      count += depth == 0 ? 1 : 0;
      continue;
    }
    if (++at >= capability.size()) {
      break;
    }
    const char code = capability[at];
    if (code == '%') {
      count += depth == 0 ? 1 : 0;
    } else if (code == '?') {
      ++depth;
    } else if (code == ';') {
      depth = std::max(0, depth - 1);
    } else if (code != 't' && code != 'e') {
      const CodeEnd end = codeEnd(capability, at);
      count += depth == 0 && end.printsDigit ? 1 : 0;
      at = end.last;
    }
  }
  return count;
}

void MadeStrings::use(const std::string& capability) {
  if (capability != source_ || places_.empty()) {
    source_ = capability;
    fewest_ = fewestBytes(capability);
    bytes_.clear();
    places_.assign(static_cast<std::size_t>(firsts_), {});
  }
}

std::size_t MadeStrings::fewest(const std::string& capability) {
  use(capability);
  return fewest_;
}

std::string_view MadeStrings::get(const std::string& capability, int first,
                                  int second) {
  use(capability);
  auto& row = places_[static_cast<std::size_t>(first)];
  if (row.empty()) {
    row.resize(static_cast<std::size_t>(seconds_));
  }
  Place& place = row[static_cast<std::size_t>(second)];
  if (!place.made) {
    const std::string made = parameterized(capability, first, second);
    place = {static_cast<std::uint32_t>(bytes_.size()),
             static_cast<std::uint32_t>(made.size()), true};
    bytes_ += made;
  }
  return std::string_view(bytes_).substr(place.start, place.length);
}

}  // namespace diarkes
