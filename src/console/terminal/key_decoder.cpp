#include "console/terminal/key_decoder.hpp"

#include "text/cp737.hpp"

namespace diarkes {

namespace {

constexpr unsigned char esc = 0x1B;

// A sequence held longer than this without ending is dropped whole.
constexpr std::size_t maxSequenceLength = 32;

constexpr unsigned char bel = 0x07;
constexpr unsigned char cancel = 0x18;      // CAN: ends a control string
constexpr unsigned char substitute = 0x1A;  // SUB: ends a control string too

constexpr Key scanKey(unsigned char scanCode) { return Key{0, scanCode}; }
constexpr Key charKey(unsigned char code) { return Key{code, 0}; }
constexpr Key unknownKey = scanKey(scan::unknown);

constexpr bool isFinalByte(unsigned char byte) {
  return byte >= 0x40 && byte <= 0x7E;
}
constexpr bool isParameterOrIntermediate(unsigned char byte) {
  return byte >= 0x20 && byte <= 0x3F;
}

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

// Alt with a letter or a digit: the PC Alt scan code; other characters
// have none and give scan::unknown.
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

// A sequence at the front of the input: how many bytes it takes (0: not
// complete yet) and the key it gives, if any.
struct Sequence {
  std::size_t length = 0;
  std::optional<Key> key;
};

// A CSI sequence whose parameters begin at `start` (after "Esc [" or the
// 8-bit CSI).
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

// An SS3 sequence whose optional modifier digits begin at `start`.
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

}  // namespace

KeyDecoder::KeyDecoder(std::vector<std::pair<std::string, Key>> terminalKeys,
                       unsigned char eraseChar, const TextEncoding& encoding)
    : eraseChar_(eraseChar), utf8_(encoding.isUtf8()) {
  // Single bytes (kbs, for one) follow the fixed rules; only sequences that
  // begin with Esc or an 8-bit control are taken from the terminal.
  for (auto& [bytes, key] : terminalKeys) {
    const auto lead = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
    if (bytes.size() >= 2 && bytes.size() <= maxSequenceLength &&
        (lead == esc || (lead >= 0x80 && lead <= 0x9F))) {
      terminalKeys_.emplace_back(std::move(bytes), key);
    }
  }
  for (std::size_t byte = 0x80; byte < input_.size(); ++byte) {
    const auto b = static_cast<unsigned char>(byte);
    const auto codePoint = encoding.unicodeFromInputByte(b);
    const auto code = encoding.cp737FromInputByte(b);
    if (code) {
      meaning_[byte] = ByteMeaning::character;
      input_[byte] = *code;
    } else if (codePoint && *codePoint >= 0x80 && *codePoint <= 0x9F) {
      meaning_[byte] = ByteMeaning::control;
      input_[byte] = static_cast<unsigned char>(*codePoint);
    } else if (codePoint) {
      meaning_[byte] = ByteMeaning::foreign;
    }
  }
}

void KeyDecoder::feed(std::string_view bytes) {
  pending_ += bytes;
  std::size_t at = 0;
  while (at < pending_.size()) {
    if (string_.end != StringEnd::none) {
      const std::size_t used =
          takeStringByte(std::string_view(pending_).substr(at));
      if (used == 0 && string_.end != StringEnd::none) {
        break;  // an Esc or C2 that may begin the terminator
      }
      at += used;
      continue;
    }
    const auto byte = static_cast<unsigned char>(pending_[at]);
    if (skipping_) {
      if (isParameterOrIntermediate(byte) || isFinalByte(byte)) {
        skipping_ = !isFinalByte(byte);
        ++at;
        continue;
      }
      skipping_ = false;
    }
    const Step step = decodeAt(std::string_view(pending_).substr(at));
    if (step.length == 0) {
      if (pending_.size() - at > maxSequenceLength) {
        at = pending_.size();
        skipping_ = true;
      }
      break;
    }
    if (step.key) {
      keys_.push_back(*step.key);
    }
    if (step.opens != StringEnd::none) {
      string_ = ControlString{step.opens, 0,
                              byte == esc
                                  ? static_cast<unsigned char>(pending_[at + 1])
                                  : static_cast<unsigned char>(0)};
    }
    at += step.length;
  }
  pending_.erase(0, at);
}

std::optional<Key> KeyDecoder::nextKey() {
  if (keys_.empty()) {
    return std::nullopt;
  }
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

bool KeyDecoder::holdsPartial() const {
  return !pending_.empty() || skipping_ || string_.end != StringEnd::none;
}

void KeyDecoder::expire() {
  if (string_.end != StringEnd::none) {
    if (string_.length == 0 && string_.altCharacter != 0 && pending_.empty()) {
      keys_.push_back(altKey(string_.altCharacter));
    }
  } else if (pending_.size() == 1 &&
             static_cast<unsigned char>(pending_[0]) == esc) {
    keys_.push_back(charKey(esc));
  } else if (pending_.size() == 2 &&
             static_cast<unsigned char>(pending_[0]) == esc &&
             (pending_[1] == '[' || pending_[1] == 'O')) {
    keys_.push_back(altKey(static_cast<unsigned char>(pending_[1])));
  }
  pending_.clear();
  skipping_ = false;
  string_ = ControlString{};
}

std::size_t KeyDecoder::takeStringByte(std::string_view bytes) {
  const auto byte = static_cast<unsigned char>(bytes[0]);
  if (byte == esc) {
    if (bytes.size() < 2) {
      return 0;
    }
    // Esc \ is ST; an Esc before anything else ends the string and begins
    // a sequence of its own, which is decoded as usual.
    string_ = ControlString{};
    return bytes[1] == '\\' ? 2 : 0;
  }
  // ST as a UTF-8 character: C2 9C.
  if (byte == 0xC2 && utf8_) {
    if (bytes.size() < 2) {
      return 0;
    }
    if (static_cast<unsigned char>(bytes[1]) == 0x9C) {
      string_ = ControlString{};
      return 2;
    }
  }
  const bool terminator = byte == cancel || byte == substitute ||
                          (byte == bel && string_.end == StringEnd::stOrBel) ||
                          (isControlByte(byte) && input_[byte] == 0x9C);  // ST
  if (terminator || ++string_.length > maxControlStringLength) {
    string_ = ControlString{};
  }
  return 1;
}

bool KeyDecoder::isControlByte(unsigned char byte) const {
  return !utf8_ && meaning_[byte] == ByteMeaning::control;
}

KeyDecoder::StringEnd KeyDecoder::stringOpenedBy(unsigned char c) {
  switch (c) {
    case ']':  // OSC
      return StringEnd::stOrBel;
    case 'P':  // DCS
    case 'X':  // SOS
    case '^':  // PM
    case '_':  // APC
      return StringEnd::st;
    default:
      return StringEnd::none;
  }
}

KeyDecoder::Step KeyDecoder::decodeAt(std::string_view bytes) const {
  const auto byte = static_cast<unsigned char>(bytes[0]);
  if (byte == esc || byte >= 0x80) {
    if (const auto step = decodeTerminalKey(bytes)) {
      return *step;
    }
  }
  if (byte == esc) {
    return decodeEscape(bytes);
  }
  // VERASE counts only as a control byte: 0 means it is disabled, and a
  // printable erase character would swallow a typed character.
  if (byte == 8 || byte == 0x7F ||
      (byte == eraseChar_ && (byte < 0x20 || byte == 0x7F) && byte != 0)) {
    return {1, charKey(8)};
  }
  if (byte < 0x80) {
    return {1, charKey(byte)};
  }
  if (utf8_) {
    return decodeUtf8(bytes);
  }
  switch (meaning_[byte]) {
    case ByteMeaning::character:
      return {1, charKey(input_[byte])};
    case ByteMeaning::foreign:
      return {1, unknownKey};
    case ByteMeaning::control:
      return decodeC1(bytes, 1, input_[byte]);
    case ByteMeaning::undefined:
      break;
  }
  return {1, std::nullopt};
}

std::optional<KeyDecoder::Step> KeyDecoder::decodeTerminalKey(
    std::string_view bytes) const {
  std::optional<Step> found;
  bool prefix = false;
  for (const auto& [sequence, key] : terminalKeys_) {
    if (sequence[0] != bytes[0]) {
      continue;
    }
    if (bytes.starts_with(sequence)) {
      if (!found || found->length < sequence.size()) {
        found = Step{sequence.size(), key};
      }
    } else if (sequence.starts_with(bytes)) {
      prefix = true;
    }
  }
  if (!found && prefix) {
    return Step{};
  }
  return found;
}

KeyDecoder::Step KeyDecoder::decodeEscape(std::string_view bytes) const {
  if (bytes.size() < 2) {
    return {};
  }
  const auto second = static_cast<unsigned char>(bytes[1]);
  if (second == '[') {
    const auto [length, key] = decodeCsi(bytes, 2);
    return {length, key};
  }
  if (second == 'O') {
    const auto [length, key] = decodeSs3(bytes, 2);
    return {length, key};
  }
  if (const auto end = stringOpenedBy(second); end != StringEnd::none) {
    return {2, std::nullopt, end};
  }
  if (second >= 0x20 && second < 0x7F) {
    return {2, altKey(second)};
  }
  // Esc before Esc, a control or a non-ASCII byte is the Esc key itself.
  return {1, charKey(esc)};
}

// A C1 control, as one byte of a single-byte encoding or as a UTF-8
// character of `introducer` bytes: the 8-bit forms of "Esc [", "Esc O" and
// the control-string introducers begin sequences; any other C1 control, a
// stray ST among them, means nothing.
KeyDecoder::Step KeyDecoder::decodeC1(std::string_view bytes,
                                      std::size_t introducer,
                                      char32_t control) const {
  const auto seven = static_cast<unsigned char>(control - 0x40);
  if (seven == '[') {
    const auto [length, key] = decodeCsi(bytes, introducer);
    return {length, key};
  }
  if (seven == 'O') {
    const auto [length, key] = decodeSs3(bytes, introducer);
    return {length, key};
  }
  return {introducer, std::nullopt, stringOpenedBy(seven)};
}

KeyDecoder::Step KeyDecoder::decodeUtf8(std::string_view bytes) const {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 0;
  char32_t codePoint = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
  } else {
    return {1, std::nullopt};
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (k >= bytes.size()) {
      return {};
    }
    const auto next = static_cast<unsigned char>(bytes[k]);
    // The second byte's range excludes overlong forms, surrogates and code
    // points above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (k == 1) {
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }
    if (next < low || next > high) {
      return {k, std::nullopt};
    }
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  if (codePoint <= 0x9F) {
    return decodeC1(bytes, length, codePoint);
  }
  const auto code = unicodeToCp737(codePoint);
  return {length, code ? charKey(*code) : unknownKey};
}

}  // namespace diarkes
