#include "terminal/key_sequences.hpp"

namespace diarkes::key_sequences {

namespace {

// Cursor and function keys named by a CSI or SS3 final byte; modifiers in
// the parameters are ignored, so Ctrl+Left is Left. F3 is left to SS3 and
// to the terminal's own key strings: "CSI ... R" is also the
// cursor-position report.
std::optional<Key> keyOfFinal(unsigned char final) {
  switch (final) {
    case 'A':
      return scanKey(scan::up);
    case 'B':
      return scanKey(scan::down);
    case 'C':
      return scanKey(scan::right);
    case 'D':
      return scanKey(scan::left);
    case 'H':
      return scanKey(scan::home);
    case 'F':
      return scanKey(scan::end);
    case 'P':
      return scanKey(scan::f1);
    case 'Q':
      return scanKey(scan::f1 + 1);
    case 'S':
      return scanKey(scan::f1 + 3);
    default:
      return std::nullopt;
  }
}

// The keys of "CSI number ~" (vt220 style, as xterm and the Linux console
// send them; 7 and 8 are Home and End on rxvt).
std::optional<Key> keyOfTildeNumber(int number) {
  switch (number) {
    case 1:
    case 7:
      return scanKey(scan::home);
    case 2:
      return scanKey(scan::insert);
    case 3:
      return scanKey(scan::del);
    case 4:
    case 8:
      return scanKey(scan::end);
    case 5:
      return scanKey(scan::pageUp);
    case 6:
      return scanKey(scan::pageDown);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return scanKey(static_cast<unsigned char>(scan::f1 + number - 11));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return scanKey(static_cast<unsigned char>(scan::f1 + 5 + number - 17));
    case 23:
      return scanKey(scan::f11);
    case 24:
      return scanKey(scan::f12);
    default:
      return std::nullopt;
  }
}

// The bytes a CSI parameter may hold in a key sequence: digits and the ';'
// between numbers.
bool isKeyParameters(std::string_view parameters) {
  for (const char c : parameters) {
    if (!(c == ';' || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return true;
}

// The key a complete CSI sequence gives (its parameter and intermediate
// bytes, and its final byte): a known key, scan::unknown for any other well
// formed sequence, or nothing for what the terminal sends of its own.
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
    return keyOfTildeNumber(first).value_or(unknownKey);
  }
  return keyOfFinal(final).value_or(unknownKey);
}

// SS3 keys: the cursor keys and F1..F4, and the numeric keypad in
// application mode, which gives its characters; any other final byte
// scan::unknown.
Key keyOfSs3(unsigned char final) {
  if (final >= 'p' && final <= 'y') {
    return charKey(static_cast<unsigned char>('0' + final - 'p'));
  }
  switch (final) {
    case 'M':
      return charKey(13);
    case 'X':
      return charKey('=');
    case 'j':
      return charKey('*');
    case 'k':
      return charKey('+');
    case 'l':
      return charKey(',');
    case 'm':
      return charKey('-');
    case 'n':
      return charKey('.');
    case 'o':
      return charKey('/');
    case 'R':
      return scanKey(scan::f1 + 2);
    default:
      return keyOfFinal(final).value_or(unknownKey);
  }
}

}  // namespace

Key altKey(unsigned char c) {
  constexpr std::string_view rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr unsigned char rowStarts[] = {16, 30, 44};
  if (c >= 'A' && c <= 'Z') {
    c = static_cast<unsigned char>(c - 'A' + 'a');
  }
  for (std::size_t row = 0; row < 3; ++row) {
    const auto at = rows[row].find(static_cast<char>(c));
    if (at != std::string_view::npos) {
      return scanKey(static_cast<unsigned char>(rowStarts[row] + at));
    }
  }
  if (c >= '1' && c <= '9') {
    return scanKey(static_cast<unsigned char>(120 + c - '1'));
  }
  if (c == '0') {
    return scanKey(129);
  }
  return unknownKey;
}

Sequence decodeCsi(std::string_view bytes, std::size_t start) {
  if (bytes.size() <= start) {
    return {};
  }
  if (bytes[start] == '[') {  // Linux console F1..F5: Esc [ [ A..E
    if (bytes.size() < start + 2) {
      return {};
    }
    const auto final = static_cast<unsigned char>(bytes[start + 1]);
    if (!isFinalByte(final)) {
      return {start + 1, std::nullopt};
    }
    if (final >= 'A' && final <= 'E') {
      return {start + 2,
              scanKey(static_cast<unsigned char>(scan::f1 + final - 'A'))};
    }
    return {start + 2, unknownKey};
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
  return {at + 1, keyOfSs3(final)};
}

}  // namespace diarkes::key_sequences
