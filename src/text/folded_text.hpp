// Texts as typed names are compared: Greek and Latin letters without
// regard to case, accents, diaeresis or final sigma, so that "ΓΙΏΡΓΟΣ",
// "γιωργος" and "Γιώργος", or "ΜΑΡΤΙΟΥ" and "Μαρτίου", fold alike.
#pragma once

#include <string>
#include <string_view>

namespace diarkes {

// A letter folded: small, without accent or diaeresis, σ for ς; any other
// code point unchanged.
char32_t foldedLetter(char32_t c);

// The code points of a UTF-8 text. Only the shortest form of a character is
// that character: a byte of a malformed, overlong or surrogate sequence
// stands for itself as U+DC00 plus the byte, which is no letter and folds
// to nothing else.
std::u32string codePoints(std::string_view utf8);

// A UTF-8 text folded letter by letter; the combining acute accent and
// diaeresis of a text written decomposed are left out.
std::u32string foldedText(std::string_view utf8);

}  // namespace diarkes
