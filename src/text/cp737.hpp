// Code page 737, the Greek code page of the PC: one byte, one screen cell.
//
// Texts are written in the source as UTF-8 literals and turned into code
// page 737 bytes at compile time, so a character the code page lacks is a
// compile error and a text's size is its number of screen cells.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/utf8.hpp"

namespace diarkes {

// The Unicode code point of every code page 737 byte (codes below 32 and
// 127 map to the C0 controls and DEL of the same value).
inline constexpr std::array<char32_t, 256> cp737ToUnicode = {
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007,  // 00
    0x0008, 0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x000E, 0x000F,  // 08
    0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017,  // 10
    0x0018, 0x0019, 0x001A, 0x001B, 0x001C, 0x001D, 0x001E, 0x001F,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x007F,  // 78
    0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397, 0x0398,  // 80
    0x0399, 0x039A, 0x039B, 0x039C, 0x039D, 0x039E, 0x039F, 0x03A0,  // 88
    0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A7, 0x03A8, 0x03A9,  // 90
    0x03B1, 0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7, 0x03B8,  // 98
    0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BE, 0x03BF, 0x03C0,  // A0
    0x03C1, 0x03C3, 0x03C2, 0x03C4, 0x03C5, 0x03C6, 0x03C7, 0x03C8,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03C9, 0x03AC, 0x03AD, 0x03AE, 0x03CA, 0x03AF, 0x03CC, 0x03CD,  // E0
    0x03CB, 0x03CE, 0x0386, 0x0388, 0x0389, 0x038A, 0x038C, 0x038E,  // E8
    0x038F, 0x00B1, 0x2265, 0x2264, 0x03AA, 0x03AB, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// The code page 737 byte for a Unicode code point, or nothing when the
// code page has no such character.
constexpr std::optional<unsigned char> unicodeToCp737(char32_t codePoint) {
  if (codePoint < 0x80) {
    return static_cast<unsigned char>(codePoint);
  }
  for (std::size_t code = 0x80; code < cp737ToUnicode.size(); ++code) {
    if (cp737ToUnicode[code] == codePoint) {
      return static_cast<unsigned char>(code);
    }
  }
  return std::nullopt;
}

// A fixed text in code page 737, made at compile time by cp737(); at most
// Capacity bytes, of which size() are used.
template <std::size_t Capacity>
struct Cp737Text {
  std::array<char, Capacity> bytes{};
  std::size_t length = 0;

  constexpr std::size_t size() const { return length; }
  constexpr std::string_view view() const { return {bytes.data(), length}; }
  constexpr operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
};

namespace cp737detail {
// Reached only from cp737() when its argument is not valid UTF-8 or holds a
// character outside code page 737; being non-constexpr, it stops the build.
inline void characterNotInCodePage737() {}
}  // namespace cp737detail

// Converts a UTF-8 literal into code page 737 bytes at compile time.
template <std::size_t N>
consteval Cp737Text<N> cp737(const char (&utf8)[N]) {
  Cp737Text<N> text;
  std::size_t at = 0;
  const std::size_t end = N - 1;  // the literal's terminating NUL
  while (at < end) {
    const Utf8Char c = decodeUtf8Char(std::string_view(utf8 + at, end - at));
    const auto code = c.status == Utf8Status::complete
                          ? unicodeToCp737(c.codePoint)
                          : std::nullopt;
    if (!code) {
      cp737detail::characterNotInCodePage737();
    }
    text.bytes[text.length++] = static_cast<char>(*code);
    at += c.length;
  }
  return text;
}

// Run-time conversions, for the tests and for text that arrives from
// outside: UTF-8 to code page 737, a character the code page lacks (or a
// malformed sequence) becoming `replacement`; and code page 737 to UTF-8.
inline std::string cp737FromUtf8(std::string_view utf8,
                                 char replacement = '?') {
  std::string out;
  while (!utf8.empty()) {
    const Utf8Char c = decodeUtf8Char(utf8);
    if (c.status == Utf8Status::complete) {
      const auto code = unicodeToCp737(c.codePoint);
      out += code ? static_cast<char>(*code) : replacement;
      utf8.remove_prefix(c.length);
      continue;
    }
    // One replacement for a lead byte and all the continuation bytes its
    // form calls for, when they are there (an overlong form, such as C0 80
    // for NUL, could smuggle a control code past a check made on the
    // bytes); for the lead byte alone otherwise.
    const auto lead = static_cast<unsigned char>(utf8[0]);
    const std::size_t extra = (lead & 0xE0U) == 0xC0U   ? 1
                              : (lead & 0xF0U) == 0xE0U ? 2
                              : (lead & 0xF8U) == 0xF0U ? 3
                                                        : 0;
    std::size_t taken = 1;
    if (extra > 0 && extra < utf8.size() &&
        std::all_of(utf8.begin() + 1, utf8.begin() + 1 + extra, [](char b) {
          return (static_cast<unsigned char>(b) & 0xC0U) == 0x80U;
        })) {
      taken = extra + 1;
    }
    out += replacement;
    utf8.remove_prefix(taken);
  }
  return out;
}

inline std::string utf8FromCp737(std::string_view cp737Bytes) {
  std::string out;
  for (const char byte : cp737Bytes) {
    appendUtf8(out, cp737ToUnicode[static_cast<unsigned char>(byte)]);
  }
  return out;
}

}  // namespace diarkes
