// Texts as typed names are compared: Greek and Latin letters without
// regard to case, accents, breathings, diaeresis or final sigma, so that
// "ΓΙΏΡΓΟΣ", "γιωργος", "Γιώργος" and the polytonic "Γεώργιος" of an old
// document, or "ΜΑΡΤΙΟΥ" and "Μαρτίου", fold alike; and Greek names as
// people write them in Latin letters ("Giorgos", "Yiorgos") brought to one
// loose Latin key with the Greek name's own.
#pragma once

#include <string>
#include <string_view>

namespace diarkes {

// A letter folded: small, without accent, breathing, iota subscript or
// diaeresis (the polytonic letters of the Greek Extended block and the
// accented Latin letters of Latin-1 too), σ for ς; any other code point
// unchanged.
char32_t foldedLetter(char32_t c);

// The code points of a UTF-8 text. Only the shortest form of a character is
// that character: a byte of a malformed, overlong or surrogate sequence
// stands for itself as U+DC00 plus the byte, which is no letter and folds
// to nothing else.
std::u32string codePoints(std::string_view utf8);

// A UTF-8 text folded letter by letter; the combining marks of a text
// written decomposed (U+0300 to U+036F) and the spacing accents and
// breathings of the Greek Extended block are left out.
std::u32string foldedText(std::string_view utf8);

// foldedText as UTF-8: the key a Greek name is found by.
std::string foldedKey(std::string_view utf8);

// True when the text holds a Latin letter (A-Z, a-z or a Latin-1 one).
bool hasLatinLetter(std::string_view utf8);

// The loose Latin key of a name written in Greek or in Latin letters: the
// Greek letters transliterated as ELOT 743 writes them, then the spellings
// people use for one Greek sound brought to one (γ before e or i as y or g,
// χ as ch, h or kh, ου as ou or u, μπ as b, mb or mp, ντ as d, nd or nt, γγ
// and γκ as g, ng or gk, ει, οι and υ as i, αι as ai or e, ω as o, θ as th
// or t, φ as f or ph, ξ as x or ks, ευ and αυ as ev, ef or eu, doubled
// letters as one). "Γιώργος", "Giorgos", "Yiorgos" and "Yorgos" have one
// key; ξ and χ keep theirs (x and h). Letters only: anything else is left
// out.
std::string latinKey(std::string_view utf8);

}  // namespace diarkes
