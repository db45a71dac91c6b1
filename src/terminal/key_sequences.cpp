#include "terminal/key_sequences.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

namespace diarkes::key_sequences {

namespace {

// The keys of the fixed sequences, each sequence as the bytes after its Esc
// in its plain form (see FixedKey).
constexpr FixedKey table[] = {
    // CSI and a final byte (xterm). F3 is left to SS3 and to the
    // terminal's own key strings: "CSI ... R" is also the cursor-position
    // report.
    {"[A", scanCodeKey(scan::up)},
    {"[B", scanCodeKey(scan::down)},
    {"[C", scanCodeKey(scan::right)},
    {"[D", scanCodeKey(scan::left)},
    {"[H", scanCodeKey(scan::home)},
    {"[F", scanCodeKey(scan::end)},
    {"[P", scanCodeKey(scan::f1)},
    {"[Q", scanCodeKey(scan::f2)},
    {"[S", scanCodeKey(scan::f4)},
    // CSI number ~ (vt220 style, as xterm and the Linux console send them;
    // 7 and 8 are Home and End on rxvt).
    {"[1~", scanCodeKey(scan::home)},
    {"[2~", scanCodeKey(scan::insert)},
    {"[3~", scanCodeKey(scan::del)},
    {"[4~", scanCodeKey(scan::end)},
    {"[5~", scanCodeKey(scan::pageUp)},
    {"[6~", scanCodeKey(scan::pageDown)},
    {"[7~", scanCodeKey(scan::home)},
    {"[8~", scanCodeKey(scan::end)},
    {"[11~", scanCodeKey(scan::f1)},
    {"[12~", scanCodeKey(scan::f2)},
    {"[13~", scanCodeKey(scan::f3)},
    {"[14~", scanCodeKey(scan::f4)},
    {"[15~", scanCodeKey(scan::f5)},
    {"[17~", scanCodeKey(scan::f6)},
    {"[18~", scanCodeKey(scan::f7)},
    {"[19~", scanCodeKey(scan::f8)},
    {"[20~", scanCodeKey(scan::f9)},
    {"[21~", scanCodeKey(scan::f10)},
    {"[23~", scanCodeKey(scan::f11)},
    {"[24~", scanCodeKey(scan::f12)},
    // The Linux console's F1 to F5.
    {"[[A", scanCodeKey(scan::f1)},
    {"[[B", scanCodeKey(scan::f2)},
    {"[[C", scanCodeKey(scan::f3)},
    {"[[D", scanCodeKey(scan::f4)},
    {"[[E", scanCodeKey(scan::f5)},
    // SS3: the cursor keys and F1 to F4 (VT100, xterm in application
    // mode).
    {"OA", scanCodeKey(scan::up)},
    {"OB", scanCodeKey(scan::down)},
    {"OC", scanCodeKey(scan::right)},
    {"OD", scanCodeKey(scan::left)},
    {"OH", scanCodeKey(scan::home)},
    {"OF", scanCodeKey(scan::end)},
    {"OP", scanCodeKey(scan::f1)},
    {"OQ", scanCodeKey(scan::f2)},
    {"OR", scanCodeKey(scan::f3)},
    {"OS", scanCodeKey(scan::f4)},
    // SS3: the numeric keypad in application mode gives its characters.
    {"OM", keys::enter},
    {"OX", characterKey('=')},
    {"Oj", characterKey('*')},
    {"Ok", characterKey('+')},
    {"Ol", characterKey(',')},
    {"Om", characterKey('-')},
    {"On", characterKey('.')},
    {"Oo", characterKey('/')},
    {"Op", characterKey('0')},
    {"Oq", characterKey('1')},
    {"Or", characterKey('2')},
    {"Os", characterKey('3')},
    {"Ot", characterKey('4')},
    {"Ou", characterKey('5')},
    {"Ov", characterKey('6')},
    {"Ow", characterKey('7')},
    {"Ox", characterKey('8')},
    {"Oy", characterKey('9')},
    // Alt with a letter or a digit: the PC Alt scan codes, by the rows of
    // the keyboard.
    {"q", scanCodeKey(16)},
    {"w", scanCodeKey(17)},
    {"e", scanCodeKey(18)},
    {"r", scanCodeKey(19)},
    {"t", scanCodeKey(20)},
    {"y", scanCodeKey(21)},
    {"u", scanCodeKey(22)},
    {"i", scanCodeKey(23)},
    {"o", scanCodeKey(24)},
    {"p", scanCodeKey(25)},
    {"a", scanCodeKey(30)},
    {"s", scanCodeKey(31)},
    {"d", scanCodeKey(32)},
    {"f", scanCodeKey(33)},
    {"g", scanCodeKey(34)},
    {"h", scanCodeKey(35)},
    {"j", scanCodeKey(36)},
    {"k", scanCodeKey(37)},
    {"l", scanCodeKey(38)},
    {"z", scanCodeKey(44)},
    {"x", scanCodeKey(45)},
    {"c", scanCodeKey(46)},
    {"v", scanCodeKey(47)},
    {"b", scanCodeKey(48)},
    {"n", scanCodeKey(49)},
    {"m", scanCodeKey(50)},
    {"1", scanCodeKey(120)},
    {"2", scanCodeKey(121)},
    {"3", scanCodeKey(122)},
    {"4", scanCodeKey(123)},
    {"5", scanCodeKey(124)},
    {"6", scanCodeKey(125)},
    {"7", scanCodeKey(126)},
    {"8", scanCodeKey(127)},
    {"9", scanCodeKey(128)},
    {"0", scanCodeKey(129)},
};

// A lookup finds the one entry of a plain form; a second entry of the same
// bytes would never be reached.
constexpr bool eachSequenceOnce() {
  for (std::size_t i = 0; i < std::size(table); ++i) {
    for (std::size_t j = i + 1; j < std::size(table); ++j) {
      if (table[i].afterEsc() == table[j].afterEsc()) {
        return false;
      }
    }
  }
  return true;
}
static_assert(eachSequenceOnce());

// A complete sequence's key: the table's, or scan::unknown for a well
// formed sequence the table does not name.
Key keyOfPlainForm(std::string_view afterEsc) {
  return fixedKey(afterEsc).value_or(unknownKey);
}

// The bytes a CSI parameter may hold in a key sequence: digits and the ';'
// between numbers.
bool isKeyParameters(std::string_view parameters) {
  return std::ranges::all_of(
      parameters, [](char c) { return c == ';' || (c >= '0' && c <= '9'); });
}

// The key a complete CSI sequence gives (its parameter and intermediate
// bytes, and its final byte): a known key, scan::unknown for any other well
// formed sequence, or nothing for what the terminal sends of its own. The
// modifiers in the parameters are read past, so Ctrl+Left is Left.
std::optional<Key> keyOfCsi(std::string_view parameters, unsigned char final) {
  // Private parameters ("<", "=", ">", "?") begin reports and replies:
  // SGR mouse reports, device attributes, mode reports.
  if (!parameters.empty() && parameters[0] >= '<' && parameters[0] <= '?') {
    return std::nullopt;
  }
  if (!isKeyParameters(parameters)) {
    return unknownKey;
  }
  if (final == 'R') {
    return std::nullopt;  // a cursor-position report
  }
  // The first number; four digits or more name no key.
  int first = 0;
  std::size_t digits = 0;
  for (; digits < parameters.size() && parameters[digits] != ';'; ++digits) {
    if (digits < 3) {
      first = first * 10 + (parameters[digits] - '0');
    }
  }
  if (digits > 3) {
    return unknownKey;
  }
  if (final == '~') {
    if (first == 200 || first == 201) {
      return std::nullopt;  // the marks around a bracketed paste
    }
    std::array<char, 5> form{'['};  // "[" and at most three digits and "~"
    char* const end =
        std::to_chars(form.data() + 1, form.data() + 4, first).ptr;
    *end = '~';
    return keyOfPlainForm(std::string_view(form.data(), end + 1));
  }
  return keyOfPlainForm(std::string{'[', static_cast<char>(final)});
}

}  // namespace

std::span<const FixedKey> fixedKeyTable() { return table; }

std::optional<Key> fixedKey(std::string_view afterEsc) {
  for (const FixedKey& entry : table) {
    if (entry.afterEsc() == afterEsc) {
      return entry.key;
    }
  }
  return std::nullopt;
}

Key altKey(unsigned char c) {
  if (c >= 'A' && c <= 'Z') {
    c = static_cast<unsigned char>(c - 'A' + 'a');
  }
  return keyOfPlainForm(std::string(1, static_cast<char>(c)));
}

Sequence decodeCsi(std::string_view bytes, std::size_t start) {
  if (bytes.size() <= start) {
    return {};
  }
  if (bytes[start] == '[') {  // the Linux console's "Esc [ [" and a letter
    if (bytes.size() < start + 2) {
      return {};
    }
    const auto final = static_cast<unsigned char>(bytes[start + 1]);
    if (!isFinalByte(final)) {
      return {start + 1, std::nullopt};
    }
    return {start + 2,
            keyOfPlainForm(std::string{'[', '[', static_cast<char>(final)})};
  }
  if (bytes[start] == 'M') {
    // An X10 mouse report: three bytes of button and position follow, each
    // 32 or more. A control byte among them cuts the report off.
    for (std::size_t at = start + 1; at < start + 4; ++at) {
      if (at == bytes.size()) {
        return {};
      }
      if (static_cast<unsigned char>(bytes[at]) < 0x20) {
        return {at, std::nullopt};
      }
    }
    return {start + 4, std::nullopt};
  }
  std::size_t at = start;
  while (at < bytes.size() &&
         isParameterOrIntermediate(static_cast<unsigned char>(bytes[at]))) {
    ++at;
  }
  if (at == bytes.size()) {
    return {};
  }
  const auto final = static_cast<unsigned char>(bytes[at]);
  if (!isFinalByte(final)) {  // broken off by a control or 8-bit byte
    return {at, std::nullopt};
  }
  if (at >= maxSequenceLength) {
    return {at + 1, std::nullopt};  // overlong: held at most this much
  }
  return {at + 1, keyOfCsi(bytes.substr(start, at - start), final)};
}

// The modifier digits of an SS3 sequence are read past like those of CSI.
Sequence decodeSs3(std::string_view bytes, std::size_t start) {
  std::size_t at = start;
  while (at < bytes.size() &&
         (bytes[at] == ';' || (bytes[at] >= '0' && bytes[at] <= '9'))) {
    ++at;
  }
  if (at == bytes.size()) {
    return {};
  }
  const auto final = static_cast<unsigned char>(bytes[at]);
  if (!isFinalByte(final)) {
    return {at, std::nullopt};
  }
  if (at >= maxSequenceLength) {
    return {at + 1, std::nullopt};
  }
  return {at + 1, keyOfPlainForm(std::string{'O', static_cast<char>(final)})};
}

}  // namespace diarkes::key_sequences
