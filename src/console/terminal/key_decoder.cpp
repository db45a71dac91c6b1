#include "console/terminal/key_decoder.hpp"

#include "text/cp737.hpp"

namespace diarkes {

namespace {

constexpr unsigned char esc = 0x1B;

// A sequence held longer than this without ending is dropped whole.
constexpr std::size_t maxSequenceLength = 32;

constexpr Key scanKey(unsigned char scanCode) { return Key{0, scanCode}; }
constexpr Key charKey(unsigned char code) { return Key{code, 0}; }

constexpr bool isFinalByte(unsigned char byte) {
  return byte >= 0x40 && byte <= 0x7E;
}
constexpr bool isParameterOrIntermediate(unsigned char byte) {
  return byte >= 0x20 && byte <= 0x3F;
}

// Cursor and function keys named by a CSI or SS3 final byte; modifiers in
// the parameters are ignored, so Ctrl+Left is Left.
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
    case 'R':
      return scanKey(scan::f1 + 2);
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

// A complete CSI sequence: its parameter and intermediate bytes, and its
// final byte. Private parameters (mouse reports, terminal replies) and
// intermediates name no key.
std::optional<Key> keyOfCsi(std::string_view parameters, unsigned char final) {
  int first = 0;
  std::size_t digits = 0;
  std::size_t at = 0;
  for (;
       at < parameters.size() && parameters[at] >= '0' && parameters[at] <= '9';
       ++at) {
    if (++digits <= 3) {
      first = first * 10 + (parameters[at] - '0');
    }
  }
  for (; at < parameters.size(); ++at) {
    const char c = parameters[at];
    if (!(c == ';' || (c >= '0' && c <= '9'))) {
      return std::nullopt;
    }
  }
  if (digits > 3) {
    return std::nullopt;
  }
  if (final == '~') {
    return keyOfTildeNumber(first);
  }
  return keyOfFinal(final);
}

// SS3 keys: the cursor keys and F1..F4, and the numeric keypad in
// application mode, which gives its characters.
std::optional<Key> keyOfSs3(unsigned char final) {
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
    default:
      return keyOfFinal(final);
  }
}

// Alt with a letter or a digit: the PC Alt scan code; other characters
// have none.
std::optional<Key> altKey(unsigned char c) {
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
  return std::nullopt;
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
    input_[byte] = encoding.cp737FromInputByte(static_cast<unsigned char>(byte))
                       .value_or(0);
  }
}

void KeyDecoder::feed(std::string_view bytes) {
  pending_ += bytes;
  std::size_t at = 0;
  while (at < pending_.size()) {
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

bool KeyDecoder::holdsPartial() const { return !pending_.empty() || skipping_; }

void KeyDecoder::expire() {
  if (pending_.size() == 1 && static_cast<unsigned char>(pending_[0]) == esc) {
    keys_.push_back(charKey(esc));
  }
  pending_.clear();
  skipping_ = false;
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
  return {1, input_[byte] != 0 ? std::optional(charKey(input_[byte]))
                               : std::nullopt};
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
    if (bytes.size() < 3) {
      return {};
    }
    if (bytes[2] == '[') {  // Linux console F1..F5: ESC [ [ A..E
      if (bytes.size() < 4) {
        return {};
      }
      const auto final = static_cast<unsigned char>(bytes[3]);
      if (!isFinalByte(final)) {
        return {3, std::nullopt};
      }
      if (final >= 'A' && final <= 'E') {
        return {4, scanKey(static_cast<unsigned char>(scan::f1 + final - 'A'))};
      }
      return {4, std::nullopt};
    }
    std::size_t at = 2;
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
    return {at + 1, keyOfCsi(bytes.substr(2, at - 2), final)};
  }
  if (second == 'O') {
    std::size_t at = 2;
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
    return {at + 1, keyOfSs3(final)};
  }
  if (second >= 0x20 && second < 0x7F) {
    return {2, altKey(second)};
  }
  // Esc before Esc, a control or a non-ASCII byte is the Esc key itself.
  return {1, charKey(esc)};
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
  const auto code = unicodeToCp737(codePoint);
  return {length, code ? std::optional(charKey(*code)) : std::nullopt};
}

}  // namespace diarkes
