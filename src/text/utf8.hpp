// The one UTF-8 codec: a character decoded from the front of a byte string
// (whole texts and bytes as they arrive from a terminal alike) and a code
// point encoded. Header-only and constexpr, so that the build's own table
// generators use the same rules as the program.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace diarkes {

enum class Utf8Status {
  complete,    // a well-formed character
  incomplete,  // a well-formed start that the bytes end before finishing
  invalid,     // no character: a stray, overlong, surrogate or too large form
};

struct Utf8Char {
  Utf8Status status = Utf8Status::invalid;
  char32_t codePoint = 0;  // the character when complete, else 0
  // Bytes taken: the character's when complete; all of them when
  // incomplete; the ill-formed start (at least 1) when invalid, so that a
  // decoder resumes at the first byte that could begin a character.
  std::size_t length = 0;
};

// The first character of `bytes` (not empty), by the well-formed table of
// Unicode: leads C2..F4, the second byte's range narrowed after E0, ED, F0
// and F4 so that overlong forms, surrogates and code points above U+10FFFF
// are refused at the first byte that shows them.
constexpr Utf8Char decodeUtf8Char(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) {
    return {Utf8Status::complete, lead, 1};
  }
  std::size_t length = 0;
  char32_t codePoint = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1FU;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0FU;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07U;
  } else {
    return {Utf8Status::invalid, 0, 1};
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (k >= bytes.size()) {
      return {Utf8Status::incomplete, 0, bytes.size()};
    }
    const auto next = static_cast<unsigned char>(bytes[k]);
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (k == 1) {
      low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : low;
      high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : high;
    }
    if (next < low || next > high) {
      return {Utf8Status::invalid, 0, k};
    }
    codePoint = (codePoint << 6U) | (next & 0x3FU);
  }
  return {Utf8Status::complete, codePoint, length};
}

// True when the whole text is well-formed UTF-8.
constexpr bool isUtf8(std::string_view text) {
  while (!text.empty()) {
    const Utf8Char c = decodeUtf8Char(text);
    if (c.status != Utf8Status::complete) {
      return false;
    }
    text.remove_prefix(c.length);
  }
  return true;
}

// Writes the UTF-8 form of a code point (at most U+10FFFF, no surrogate)
// to out, which has room for four bytes; the number of bytes written.
constexpr std::size_t encodeUtf8(char32_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0U | (c >> 6U));
    out[1] = static_cast<char>(0x80U | (c & 0x3FU));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0U | (c >> 12U));
    out[1] = static_cast<char>(0x80U | ((c >> 6U) & 0x3FU));
    out[2] = static_cast<char>(0x80U | (c & 0x3FU));
    return 3;
  }
  out[0] = static_cast<char>(0xF0U | (c >> 18U));
  out[1] = static_cast<char>(0x80U | ((c >> 12U) & 0x3FU));
  out[2] = static_cast<char>(0x80U | ((c >> 6U) & 0x3FU));
  out[3] = static_cast<char>(0x80U | (c & 0x3FU));
  return 4;
}

// Appends the UTF-8 form of a code point (at most U+10FFFF, no surrogate).
inline void appendUtf8(std::string& out, char32_t c) {
  char bytes[4];
  out.append(bytes, encodeUtf8(c, bytes));
}

}  // namespace diarkes
