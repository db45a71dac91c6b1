#include "text/folded_text.hpp"

#include <algorithm>
#include <array>

#include "text/utf8.hpp"

namespace diarkes {

namespace {

// The base letter of a letter of the Greek Extended block (U+1F00 to
// U+1FFF), small and without its marks; 0 for the block's spacing accents
// and breathings, which fold to nothing.
char32_t polytonicBase(char32_t c) {
  struct Run {
    char32_t first;
    char32_t last;
    char32_t base;  // 0: marks left out
  };
  static constexpr Run runs[] = {
      {0x1F00, 0x1F0F, U'α'}, {0x1F10, 0x1F1D, U'ε'}, {0x1F20, 0x1F2F, U'η'},
      {0x1F30, 0x1F3F, U'ι'}, {0x1F40, 0x1F4D, U'ο'}, {0x1F50, 0x1F5F, U'υ'},
      {0x1F60, 0x1F6F, U'ω'}, {0x1F70, 0x1F71, U'α'}, {0x1F72, 0x1F73, U'ε'},
      {0x1F74, 0x1F75, U'η'}, {0x1F76, 0x1F77, U'ι'}, {0x1F78, 0x1F79, U'ο'},
      {0x1F7A, 0x1F7B, U'υ'}, {0x1F7C, 0x1F7D, U'ω'}, {0x1F80, 0x1F8F, U'α'},
      {0x1F90, 0x1F9F, U'η'}, {0x1FA0, 0x1FAF, U'ω'}, {0x1FB0, 0x1FBC, U'α'},
      {0x1FBD, 0x1FC1, 0},    {0x1FC2, 0x1FC7, U'η'}, {0x1FC8, 0x1FC9, U'ε'},
      {0x1FCA, 0x1FCC, U'η'}, {0x1FCD, 0x1FCF, 0},    {0x1FD0, 0x1FDB, U'ι'},
      {0x1FDD, 0x1FDF, 0},    {0x1FE0, 0x1FE3, U'υ'}, {0x1FE4, 0x1FE5, U'ρ'},
      {0x1FE6, 0x1FEB, U'υ'}, {0x1FEC, 0x1FEC, U'ρ'}, {0x1FED, 0x1FEF, 0},
      {0x1FF2, 0x1FF7, U'ω'}, {0x1FF8, 0x1FF9, U'ο'}, {0x1FFA, 0x1FFC, U'ω'},
      {0x1FFD, 0x1FFE, 0},
  };
  for (const Run& run : runs) {
    if (c >= run.first && c <= run.last) {
      return run.base;
    }
  }
  return c;
}

// The letters of Latin-1 (U+00C0 to U+00FF) without their accents; '_'
// where the character is no accented letter and stays as it is.
constexpr std::string_view latin1Bases =
    "aaaaaa_ceeeeiiii_nooooo_ouuuuy__"
    "aaaaaa_ceeeeiiii_nooooo_ouuuuy_y";

// The marks a folded text leaves out: the combining diacritical marks
// (acute, grave, circumflex, diaeresis, the breathings, the Greek
// perispomeni and ypogegrammeni), the Greek tonos and dialytika tonos and
// ypogegrammeni written spacing, and the spacing marks of Greek Extended.
bool isLeftOut(char32_t c) {
  return (c >= 0x300 && c <= 0x36F) || c == 0x37A || c == 0x384 || c == 0x385 ||
         (c >= 0x1F00 && c <= 0x1FFF && polytonicBase(c) == 0);
}

bool isLatinLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
         (c >= 0xC0 && c <= 0xFF && latin1Bases[c - 0xC0] != '_');
}

}  // namespace

char32_t foldedLetter(char32_t c) {
  if (c >= U'A' && c <= U'Z') {
    return c - U'A' + U'a';
  }
  if (c >= 0xC0 && c <= 0xFF) {
    const char base = latin1Bases[c - 0xC0];
    return base == '_' ? c : static_cast<char32_t>(base);
  }
  if (c >= 0x1F00 && c <= 0x1FFF) {
    const char32_t base = polytonicBase(c);
    return base == 0 ? c : base;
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
    case U'ϲ':
    case U'Ϲ':
      return U'σ';
    case U'ϐ':
      return U'β';
    case U'ϑ':
      return U'θ';
    case U'ϕ':
      return U'φ';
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
  while (!utf8.empty()) {
    const Utf8Char c = decodeUtf8Char(utf8);
    if (c.status == Utf8Status::complete) {
      out += c.codePoint;
    } else {
      for (std::size_t k = 0; k < c.length; ++k) {
        out +=
            static_cast<char32_t>(0xDC00 + static_cast<unsigned char>(utf8[k]));
      }
    }
    utf8.remove_prefix(c.length);
  }
  return out;
}

std::u32string foldedText(std::string_view utf8) {
  std::u32string folded;
  for (const char32_t c : codePoints(utf8)) {
    if (!isLeftOut(c)) {
      folded += foldedLetter(c);
    }
  }
  return folded;
}

std::string foldedKey(std::string_view utf8) {
  std::string key;
  for (const char32_t c : foldedText(utf8)) {
    if (c >= 0xDC00 && c <= 0xDCFF) {
      key += '?';  // a byte that is not UTF-8 matches no name
    } else {
      appendUtf8(key, c);
    }
  }
  return key;
}

bool hasLatinLetter(std::string_view utf8) {
  return std::ranges::any_of(codePoints(utf8), isLatinLetter);
}

namespace {

// A text of a few bytes kept in a table's entry itself: a table of them
// holds no pointer, so the loader relocates nothing in it.
struct ShortText {
  template <std::size_t N>
  constexpr ShortText(const char (&text)[N]) {  // NOLINT: literals convert
    static_assert(N - 1 <= 4, "a short text of at most four bytes");
    for (std::size_t i = 0; i + 1 < N; ++i) {
      bytes[i] = text[i];
    }
    length = static_cast<unsigned char>(N - 1);
  }
  constexpr std::string_view view() const { return {bytes.data(), length}; }

  std::array<char, 4> bytes{};
  unsigned char length = 0;
};

// A spelling and the one it is brought to.
struct Respelling {
  ShortText from;
  ShortText to;
};

// The Greek letters in ELOT 743's Latin letters: the pairs first, then the
// letters α to ω one by one (ς is folded to σ before).
constexpr Respelling greekPairs[] = {
    {"αυ", "av"}, {"ευ", "ev"}, {"ηυ", "iv"},  {"ου", "ou"}, {"γγ", "ng"},
    {"γκ", "gk"}, {"γξ", "nx"}, {"γχ", "nch"}, {"μπ", "mp"}, {"ντ", "nt"},
};
constexpr std::array<ShortText, 25> greekLetters = {
    {"a", "v", "g", "d", "e", "z", "i", "th", "i", "k",  "l",  "m", "n",
     "x", "o", "p", "r", "s", "s", "t", "y",  "f", "ch", "ps", "o"}};

// The Latin letters of a folded text, Greek ones transliterated.
std::string transliterated(std::string_view utf8) {
  const std::string folded = foldedKey(utf8);
  std::string latin;
  std::string_view rest = folded;
  while (!rest.empty()) {
    bool paired = false;
    for (const Respelling& pair : greekPairs) {
      if (rest.starts_with(pair.from.view())) {
        latin += pair.to.view();
        rest.remove_prefix(pair.from.view().size());
        paired = true;
        break;
      }
    }
    if (paired) {
      continue;
    }
    const Utf8Char c = decodeUtf8Char(rest);
    if (c.codePoint >= U'a' && c.codePoint <= U'z') {
      latin += static_cast<char>(c.codePoint);
    } else if (c.codePoint >= U'α' && c.codePoint <= U'ω') {
      latin += greekLetters[c.codePoint - U'α'].view();
    }
    rest.remove_prefix(c.length);
  }
  return latin;
}

// The spellings of one sound brought to one, the longest first; the text
// is read once from the left, so that nothing is respelled twice.
constexpr Respelling latinSpellings[] = {
    {"ngk", "g"}, {"mp", "b"},  {"mb", "b"}, {"nt", "d"},  {"nd", "d"},
    {"ng", "g"},  {"gg", "g"},  {"gk", "g"}, {"nk", "g"},  {"ks", "x"},
    {"kh", "h"},  {"ch", "h"},  {"gh", "g"}, {"th", "t"},  {"ph", "f"},
    {"dh", "d"},  {"ck", "k"},  {"ou", "u"}, {"eu", "ev"}, {"ef", "ev"},
    {"au", "av"}, {"af", "av"}, {"ei", "i"}, {"oi", "i"},  {"ai", "e"},
    {"c", "k"},   {"w", "o"},
};

std::string respelled(std::string_view latin) {
  std::string out;
  while (!latin.empty()) {
    const Respelling* found = nullptr;
    for (const Respelling& spelling : latinSpellings) {
      if (latin.starts_with(spelling.from.view())) {
        found = &spelling;
        break;
      }
    }
    out += found != nullptr ? found->to.view() : latin.substr(0, 1);
    latin.remove_prefix(found != nullptr ? found->from.view().size() : 1);
  }
  return out;
}

constexpr bool isVowel(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// γ before e and i is a y: "g" and "y" before a vowel are one, "yi" before
// a vowel is the y alone, and a "y" that is no consonant (υ) is an i. Then
// doubled letters are one.
std::string palatalised(const std::string& latin) {
  std::string out;
  for (std::size_t i = 0; i < latin.size(); ++i) {
    const char next = i + 1 < latin.size() ? latin[i + 1] : '\0';
    const char after = i + 2 < latin.size() ? latin[i + 2] : '\0';
    char c = latin[i];
    if (c == 'g' && (next == 'e' || next == 'i')) {
      c = 'y';
    }
    if (c == 'y') {
      if (next == 'i' && isVowel(after)) {
        ++i;  // "yia" as "ya"
      } else if (!isVowel(next)) {
        c = 'i';
      }
    }
    if (out.empty() || out.back() != c) {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string latinKey(std::string_view utf8) {
  return palatalised(respelled(transliterated(utf8)));
}

}  // namespace diarkes
