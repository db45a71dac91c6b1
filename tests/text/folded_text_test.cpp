// Typed names folded: the spellings a user may type of one name fold alike,
// and nothing malformed folds into a letter.
#include "text/folded_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace diarkes {
namespace {

struct Spelling {
  std::string_view typed;
  std::u32string_view folded;
};

TEST(FoldedText, SpellingsOfOneNameFoldAlike) {
  const Spelling spellings[] = {
      {"Γιώργος", U"γιωργοσ"},
      {"ΓΙΏΡΓΟΣ", U"γιωργοσ"},
      {"γιωργος", U"γιωργοσ"},
      {"Γιώργοσ", U"γιωργοσ"},
      // Written decomposed: the combining acute and diaeresis fall away.
      {"Γιω\u0301ργος", U"γιωργοσ"},
      {"Μαι\u0308ου", U"μαιου"},
      {"ΜΑΪΟΥ", U"μαιου"},
      {"Μαΐου", U"μαιου"},
      {"Ευτυχία", U"ευτυχια"},
      {"MARCH", U"march"},
  };
  for (const Spelling& spelling : spellings) {
    EXPECT_EQ(foldedText(spelling.typed), spelling.folded) << spelling.typed;
  }
}

TEST(FoldedName, IgnoresCaseAccentsDiaeresisAndFinalSigma) {
  const std::u32string plain = foldedText("γεωργιοσ");
  for (const char* typed : {"Γεώργιος", "ΓΕΩΡΓΙΟΣ", "ΓΕΏΡΓΙΟΣ", "γεωργιος"}) {
    EXPECT_EQ(foldedText(typed), plain) << typed;
  }
  EXPECT_EQ(foldedText("Βαΐα"), foldedText("ΒΑΪΑ"));
  EXPECT_EQ(foldedText("Βαΐα"), foldedText("βαια"));
  EXPECT_NE(foldedText("Γεώργιος"), foldedText("Γεωργία"));
  EXPECT_EQ(foldedText("Maria"), foldedText("MARIA"));
}

TEST(FoldedText, MalformedBytesAreNoLetters) {
  // An overlong "α" (U+03B1 in three bytes), a surrogate, a stray
  // continuation byte and a cut sequence.
  for (const std::string_view typed :
       {"\xE0\x8E\xB1", "\xED\xA0\x80", "\xB1", "\xCE"}) {
    for (const char32_t c : foldedText(typed)) {
      EXPECT_GE(c, 0xDC00U) << "a byte of " << typed.size();
      EXPECT_LE(c, 0xDCFFU);
    }
  }
}

}  // namespace
}  // namespace diarkes
