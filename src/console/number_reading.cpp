// The reading rule for numeric replies. Whatever the text, a finite number
// comes out; characters after the number are ignored.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "console/console.hpp"

namespace diarkes {

namespace {

constexpr int maxDigits = 18;
constexpr int maxExponentDigitsValue = 324;
constexpr int maxScale = 306;

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// The value of c as a digit of base 2, 8 or 16, or -1.
int digitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (base == 16 && c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  } else if (base == 16 && c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  }
  return value < base ? value : -1;
}

// 10^k for k in [0, 306]: exact up to 10^27, whose odd factor 5^27 still
// fits the 64-bit mantissa; above it the C library's decimal conversion,
// which rounds correctly where pow need not, and keeps the program off the
// math library.
long double powerOfTen(int k) {
  constexpr int exactLimit = 27;
  if (k > exactLimit) {
    char text[16];
    std::snprintf(text, sizeof text, "1e%d", k);
    return std::strtold(text, nullptr);
  }
  long double power = 1.0L;
  for (int i = 0; i < k; ++i) {
    power *= 10.0L;
  }
  return power;
}

// "&H", "&O", "&Q", "&B" or a bare "&": 16 bits read as a signed number.
long double readPrefixed(std::string_view text, std::size_t at) {
  int base = 8;
  if (at < text.size()) {
    switch (text[at]) {
      case 'H':
      case 'h':
        base = 16;
        ++at;
        break;
      case 'O':
      case 'o':
      case 'Q':
      case 'q':
        ++at;
        break;
      case 'B':
      case 'b':
        base = 2;
        ++at;
        break;
      default:
        break;  // the character is the first digit of an octal number
    }
  }
  long value = 0;
  bool anyDigit = false;
  bool tooLarge = false;
  for (; at < text.size(); ++at) {
    const int digit = digitValue(text[at], base);
    if (digit < 0) {
      break;
    }
    anyDigit = true;
    if (!tooLarge) {
      value = value * base + digit;
      tooLarge = value > 0xFFFF;
    }
  }
  if (!anyDigit || tooLarge) {
    return 0.0L;
  }
  return static_cast<long double>(value >= 0x8000 ? value - 0x10000 : value);
}

// The exponent after the digits, from "E", "e", "D" or "d" with an optional
// sign: none (0) when no letter stands at `at`; nothing when the letter has
// no digits after it or the exponent runs past its limit, which makes the
// whole reply 0.
struct Exponent {
  bool present = false;
  int value = 0;
};

std::optional<Exponent> readExponent(std::string_view text, std::size_t& at) {
  if (at >= text.size() || (text[at] != 'E' && text[at] != 'e' &&
                            text[at] != 'D' && text[at] != 'd')) {
    return Exponent{};
  }
  ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  bool anyDigit = false;
  int value = 0;
  for (; at < text.size() && isDecimalDigit(text[at]); ++at) {
    anyDigit = true;
    value = value * 10 + (text[at] - '0');
    if (value > maxExponentDigitsValue) {
      return std::nullopt;
    }
  }
  if (!anyDigit) {
    return std::nullopt;
  }
  return Exponent{true, negative ? -value : value};
}

// Sign, digits, point, digits, exponent: the N digits times 10^s.
long double readDecimal(std::string_view text, std::size_t at) {
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  unsigned long long digits = 0;
  int digitCount = 0;
  int fractionDigits = 0;
  const auto readDigits = [&](bool fraction) {
    for (; at < text.size() && isDecimalDigit(text[at]); ++at) {
      ++digitCount;
      if (digitCount <= maxDigits) {
        digits = digits * 10 + static_cast<unsigned>(text[at] - '0');
      }
      fractionDigits += fraction ? 1 : 0;
    }
  };
  readDigits(false);
  if (at < text.size() && text[at] == '.') {
    ++at;
    readDigits(true);
  }
  if (digitCount == 0 || digitCount > maxDigits) {
    return 0.0L;
  }
  const std::optional<Exponent> exponentRead = readExponent(text, at);
  if (!exponentRead) {
    return 0.0L;
  }
  const bool hasExponent = exponentRead->present;
  const int exponent = exponentRead->value;
  const int scale = exponent - fractionDigits;
  if (hasExponent && (scale < -maxScale || scale > maxScale)) {
    return 0.0L;
  }
  if (digits == 0) {
    return 0.0L;  // no negative zero
  }
  // Dividing by an exact power keeps 2.0000001 and the like as close as
  // the mantissa allows; multiplying by an inexact 10^-s would not.
  const auto whole = static_cast<long double>(digits);
  const long double magnitude =
      scale >= 0 ? whole * powerOfTen(scale) : whole / powerOfTen(-scale);
  return negative ? -magnitude : magnitude;
}

}  // namespace

long double parseNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() &&
         (text[at] == ' ' || text[at] == '\t' || text[at] == '\n')) {
    ++at;
  }
  if (at < text.size() && text[at] == '&') {
    return readPrefixed(text, at + 1);
  }
  return readDecimal(text, at);
}

}  // namespace diarkes
