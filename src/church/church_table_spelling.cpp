// The spelling of the church year's names and feasts, as the generator
// checks it.
#include <algorithm>
#include <cstdio>

#include "church/church_table_source.hpp"
#include "text/utf8.hpp"

namespace diarkes::tablesource {

namespace {

// The code points of a UTF-8 text, or nothing when it is not UTF-8.
std::optional<std::u32string> decoded(std::string_view text) {
  std::u32string points;
  while (!text.empty()) {
    // Each pass takes one character off the front; the first that is not complete rejects the
    // whole text.
    const Utf8Char c = decodeUtf8Char(text);
    if (c.status != Utf8Status::complete) {
      return std::nullopt;
    }
    points += c.codePoint;
    text.remove_prefix(c.length);
  }
  return points;
}

// The letters of modern (monotonic) Greek.
bool isAccented(char32_t c) {
  // Ϊ, Ϋ, ϊ and ϋ are left out because a diaeresis alone is no accent, while ΐ and ΰ carry both
  // marks and count.
  return std::u32string_view(U"ΆΈΉΊΌΎΏάέήίόύώΐΰ").find(c) !=
         std::u32string_view::npos;
}

bool isGreekCapital(char32_t c) {
  // U+03A2 is an unassigned gap between Ρ and Σ. The accented capitals lie below ά (U+03AC), but
  // so does the small ΐ (U+0390), which must be excluded by name.
  return (c >= U'Α' && c <= U'Ω' && c != 0x03A2) || c == U'Ϊ' || c == U'Ϋ' ||
         (isAccented(c) && c < U'ά' && c != U'ΐ');
}

bool isGreekSmall(char32_t c) {
  return (c >= U'α' && c <= U'ω') || c == U'ϊ' || c == U'ϋ' ||
         (isAccented(c) && !isGreekCapital(c));
}

bool isGreekLetter(char32_t c) { return isGreekCapital(c) || isGreekSmall(c); }

std::string describe(char32_t c) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
  if (c == U' ') {
    return std::string("a space (") + hex + ")";
  }
  if (c < 0x80 && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
    return std::string("Latin letter ") + static_cast<char>(c) + " (" + hex +
           ")";
  }
  return hex;
}

// What is wrong with one word of Greek letters, or nothing: final sigma
// only at its end, a capital only at its start.
std::optional<std::string> wordFault(const std::u32string& word) {
  for (std::size_t i = 0; i < word.size(); ++i) {
    const bool last = i + 1 == word.size();
    if (word[i] == U'ς' && !last) {
      return "final sigma ς inside a word";
    }
    // A lone σ passes, as in an elided σ' whose apostrophe ends the word in feastFault.
    if (word[i] == U'σ' && last && word.size() > 1) {
      return "σ at the end of a word (write ς)";
    }
    // Only a capital right after a small letter is refused, so a feast word written all in
    // capitals passes.
    if (i > 0 && isGreekCapital(word[i]) && isGreekSmall(word[i - 1])) {
      return "capital letter inside a word";
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> nameFault(std::string_view name) {
  if (name.empty()) {
    return "empty name";
  }
  const auto points = decoded(name);
  if (!points) {
    return "not valid UTF-8";
  }
  for (const char32_t c : *points) {
    if (!isGreekLetter(c)) {
      return describe(c) + " in the name " + std::string(name) +
             " (names are written in Greek letters only)";
    }
  }
  // The name is not empty and decoded whole, so there is a first letter and begin() + 1 is valid.
  if (!isGreekCapital(points->front()) ||
      std::any_of(points->begin() + 1, points->end(), isGreekCapital)) {
    return "the name " + std::string(name) +
           " is not written with one capital letter first";
  }
  // Accents count as single code points: Μάϊος has one, from ά. A separate combining accent was
  // already refused above as no Greek letter.
  if (std::count_if(points->begin(), points->end(), isAccented) != 1) {
    return "the name " + std::string(name) + " does not carry one accent";
  }
  if (auto fault = wordFault(*points)) {
    return *fault + " in the name " + std::string(name);
  }
  return std::nullopt;
}

std::optional<std::string> feastFault(std::string_view text) {
  if (text.empty()) {
    return "the feast has no text";
  }
  const auto points = decoded(text);
  if (!points) {
    return "not valid UTF-8";
  }
  if (text.find("  ") != std::string_view::npos) {
    return "two spaces in a row in the feast";
  }
  std::u32string word;
  bool anyLetter = false;
  // The loop runs one step past the end with a made-up space, so that the last word is checked
  // too.
  for (std::size_t i = 0; i <= points->size(); ++i) {
    const char32_t c = i < points->size() ? (*points)[i] : U' ';
    if (isGreekLetter(c)) {
      word += c;
      anyLetter = true;
      continue;
    }
    // After a comma and a space the word is empty, which wordFault accepts.
    if (auto fault = wordFault(word)) {
      return *fault + " in the feast";
    }
    word.clear();
    // Permitted punctuation and digits end a word just as a space does, so a final sigma may stand
    // before a comma or hyphen.
    if (c != U' ' && std::u32string_view(U",.()'-0123456789").find(c) ==
                         std::u32string_view::npos) {
      return describe(c) + " in the feast (Greek words only)";
    }
  }
  // Digits and punctuation alone, such as "25-12", get this far without a fault.
  if (!anyLetter) {
    return "the feast has no Greek word";
  }
  return std::nullopt;
}

}  // namespace diarkes::tablesource
