#include "text/folded_text.hpp"

namespace diarkes {

char32_t foldedLetter(char32_t c) {
  if (c >= U'A' && c <= U'Z') {
    return c - U'A' + U'a';
  }
  switch (c) {
    case U'Ά':
    case U'ά':
      return U'α';
    case U'Έ':
    case U'έ':
      return U'ε';
    case U'Ή':
    case U'ή':
      return U'η';
    case U'Ί':
    case U'ί':
    case U'Ϊ':
    case U'ϊ':
    case U'ΐ':
      return U'ι';
    case U'Ό':
    case U'ό':
      return U'ο';
    case U'Ύ':
    case U'ύ':
    case U'Ϋ':
    case U'ϋ':
    case U'ΰ':
      return U'υ';
    case U'Ώ':
    case U'ώ':
      return U'ω';
    case U'ς':
      return U'σ';
    default:
      break;
  }
  if (c >= U'Α' && c <= U'Ω') {
    return c - U'Α' + U'α';
  }
  return c;
}

std::u32string codePoints(std::string_view utf8) {
  std::u32string out;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const std::size_t extra = lead < 0x80             ? 0
                              : (lead & 0xE0) == 0xC0 ? 1
                              : (lead & 0xF0) == 0xE0 ? 2
                              : (lead & 0xF8) == 0xF0 ? 3
                                                      : 0;
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    bool valid = (extra != 0 || lead < 0x80) && at + extra < utf8.size();
    for (std::size_t k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[at + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    constexpr char32_t shortestFrom[] = {0, 0x80, 0x800, 0x10000};
    valid = valid && c >= shortestFrom[extra] && c <= 0x10FFFF &&
            (c < 0xD800 || c > 0xDFFF);
    if (!valid) {
      out += static_cast<char32_t>(0xDC00 + lead);
      ++at;
      continue;
    }
    out += c;
    at += extra + 1;
  }
  return out;
}

std::u32string foldedText(std::string_view utf8) {
  constexpr char32_t combiningAcute = 0x301;
  constexpr char32_t combiningDiaeresis = 0x308;
  std::u32string folded;
  for (const char32_t c : codePoints(utf8)) {
    if (c != combiningAcute && c != combiningDiaeresis) {
      folded += foldedLetter(c);
    }
  }
  return folded;
}

}  // namespace diarkes
