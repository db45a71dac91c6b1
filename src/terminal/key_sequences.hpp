// The fixed key sequences the decoder always knows besides the terminal's
// own: CSI and SS3 sequences as xterm, the Linux console and VT100 send
// them, mouse reports, and Esc with a key as Alt. Used by the key decoder
// only.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "console/key.hpp"

namespace diarkes::key_sequences {

inline constexpr unsigned char esc = 0x1B;

// A sequence held longer than this without ending is dropped whole.
inline constexpr std::size_t maxSequenceLength = 32;

inline constexpr unsigned char bel = 0x07;
inline constexpr unsigned char cancel = 0x18;  // CAN: ends a control string
inline constexpr unsigned char substitute =
    0x1A;  // SUB: ends a control string too

inline constexpr Key unknownKey = scanCodeKey(scan::unknown);

constexpr bool isFinalByte(unsigned char byte) {
  return byte >= 0x40 && byte <= 0x7E;
}
constexpr bool isParameterOrIntermediate(unsigned char byte) {
  return byte >= 0x20 && byte <= 0x3F;
}

// One entry of the fixed key table: a sequence in its plain form, written
// as the bytes after its Esc, and the key it gives.
//
// The plain form is the 7-bit one without modifiers, as a terminal sends
// the key pressed alone: "[D" (Esc [ D) is Left whether "Esc [ 1 ; 5 D" or
// the 8-bit CSI and "D" came, "[3~" is Delete whether "Esc [ 3 ; 2 ~" came.
// Alt is the small letter or digit after Esc; Alt with Shift is Alt alone.
// How a sequence was sent is the decoder's to read; the table only names
// keys.
struct FixedKey {
  // The bytes are kept in the entry itself, not pointed at: the table then
  // needs no relocation when the program is loaded.
  static constexpr std::size_t longest = 6;

  template <std::size_t N>
  constexpr FixedKey(const char (&text)[N], Key sent) : key(sent) {
    static_assert(N - 1 <= longest, "a fixed sequence longer than longest");
    for (std::size_t i = 0; i + 1 < N; ++i) {
      bytes[i] = text[i];
    }
    length = static_cast<unsigned char>(N - 1);
  }

  // The bytes after the sequence's Esc.
  constexpr std::string_view afterEsc() const { return {bytes.data(), length}; }

  std::array<char, longest> bytes{};
  unsigned char length = 0;
  Key key;
};

// Every fixed sequence that names a key, each once.
std::span<const FixedKey> fixedKeyTable();

// The key of a plain form (the bytes after Esc), if the table names one.
std::optional<Key> fixedKey(std::string_view afterEsc);

// A sequence at the front of the input: how many bytes it takes (0: not
// complete yet) and the key it gives, if any.
struct Sequence {
  std::size_t length = 0;
  std::optional<Key> key;
};

// A CSI sequence whose parameters begin at `start` (after "Esc [" or the
// 8-bit CSI).
Sequence decodeCsi(std::string_view bytes, std::size_t start);

// An SS3 sequence whose optional modifier digits begin at `start`.
Sequence decodeSs3(std::string_view bytes, std::size_t start);

// Esc followed by `c` within the wait, Alt with that key: a letter or a
// digit gives the PC Alt scan code; other characters have none and give
// scan::unknown.
Key altKey(unsigned char c);

}  // namespace diarkes::key_sequences
