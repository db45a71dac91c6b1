#include "terminal/key_decoder.hpp"

#include "terminal/key_sequences.hpp"
#include "text/cp737.hpp"
#include "text/utf8.hpp"

namespace diarkes {

using key_sequences::altKey;
using key_sequences::bel;
using key_sequences::cancel;
using key_sequences::decodeCsi;
using key_sequences::decodeSs3;
using key_sequences::esc;
using key_sequences::isFinalByte;
using key_sequences::isParameterOrIntermediate;
using key_sequences::maxSequenceLength;
using key_sequences::substitute;
using key_sequences::unknownKey;

KeyDecoder::KeyDecoder(std::vector<std::pair<std::string, Key>> terminalKeys,
                       unsigned char eraseChar, const TextEncoding& encoding)
    : eraseChar_(eraseChar), utf8_(encoding.isUtf8()) {
  // Single bytes (kbs, for one) follow the fixed rules; only sequences that
  // begin with Esc or an 8-bit control are taken from the terminal.
  terminalKeys_.reserve(terminalKeys.size());
  for (auto& entry : terminalKeys) {
    std::string& bytes = entry.first;
    const auto lead = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
    if (bytes.size() >= 2 && bytes.size() <= maxSequenceLength &&
        (lead == esc || (lead >= 0x80 && lead <= 0x9F))) {
      terminalKeys_.emplace_back(std::move(bytes), entry.second);
    }
  }
  // A byte of a single-byte encoding from 0x80 up is its own character;
  // in UTF-8 it is part of one, read by the UTF-8 rules.
  for (std::size_t byte = utf8_ ? input_.size() : 0x80; byte < input_.size();
       ++byte) {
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
    keys_.push_back(keys::escape);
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
    return {1, keys::backspace};
  }
  if (byte < 0x80) {
    return {1, characterKey(byte)};
  }
  if (utf8_) {
    return decodeUtf8(bytes);
  }
  switch (meaning_[byte]) {
    case ByteMeaning::character:
      return {1, characterKey(input_[byte])};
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

KeyDecoder::Step KeyDecoder::decodeEscape(std::string_view bytes) {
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
  return {1, keys::escape};
}

// A C1 control, as one byte of a single-byte encoding or as a UTF-8
// character of `introducer` bytes: the 8-bit forms of "Esc [", "Esc O" and
// the control-string introducers begin sequences; any other C1 control, a
// stray ST among them, means nothing.
KeyDecoder::Step KeyDecoder::decodeC1(std::string_view bytes,
                                      std::size_t introducer,
                                      char32_t control) {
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

KeyDecoder::Step KeyDecoder::decodeUtf8(std::string_view bytes) {
  const Utf8Char c = decodeUtf8Char(bytes);
  if (c.status == Utf8Status::incomplete) {
    return {};  // the rest of the character is still to come
  }
  if (c.status == Utf8Status::invalid) {
    return {c.length, std::nullopt};
  }
  if (c.codePoint <= 0x9F) {
    return decodeC1(bytes, c.length, c.codePoint);
  }
  const auto code = unicodeToCp737(c.codePoint);
  return {c.length, code ? characterKey(*code) : unknownKey};
}

}  // namespace diarkes
