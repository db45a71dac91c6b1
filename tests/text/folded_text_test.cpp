// Typed names folded: the spellings a user may type of one name fold alike,
// and nothing malformed folds into a letter.
#include "text/folded_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

TEST(FoldedText, PolytonicLettersFoldLikeAnyAccent) {
  const Spelling spellings[] = {
      // Breathings, grave and circumflex of the Greek Extended block.
      {"Ἰωάννης", U"ιωαννησ"},
      {"ἸΩΆΝΝΗΣ", U"ιωαννησ"},
      {"Γε\u1F7Dργιος", U"γεωργιοσ"},
      {"Ἀθανὰσιος", U"αθανασιοσ"},
      {"Παναγιῶτα", U"παναγιωτα"},
      {"Ἑλένη", U"ελενη"},
      {"Ῥαφαήλ", U"ραφαηλ"},
      // Iota subscript and adscript.
      {"ᾍδης", U"αδησ"},
      {"Ἁγίᾳ", U"αγια"},
      // Written decomposed: breathing, perispomeni and ypogegrammeni as
      // combining marks, and the spacing psili before a capital.
      {"Ι\u0313ωάννης", U"ιωαννησ"},
      {"Παναγιω\u0342τα", U"παναγιωτα"},
      {"Ἁγία\u0345", U"αγια"},
      {"\u1FBFΙωάννης", U"ιωαννησ"},
  };
  for (const Spelling& spelling : spellings) {
    EXPECT_EQ(foldedText(spelling.typed), spelling.folded) << spelling.typed;
  }
  EXPECT_EQ(foldedKey("Ἰωάννης"), "ιωαννησ");
}

// The spellings of one Greek name in Latin letters, with the name itself
// first, have one key; the names of different people keep theirs apart.
TEST(LatinKey, TheSpellingsOfANameInLatinLettersMeetTheGreekName) {
  const std::vector<std::vector<std::string_view>> names = {
      {"Γιώργος", "Giorgos", "Yiorgos", "Yorgos", "GIORGOS", "Giórgos"},
      {"Γεώργιος", "Georgios", "Yeoryios", "Ge\u0301orgios"},
      {"Γιάννης", "Giannis", "Yiannis", "Yannis", "Gianis"},
      {"Ιωάννης", "Ioannis", "Ἰωάννης"},
      {"Κώστας", "Kostas", "Costas", "Kwstas"},
      {"Δημήτρης", "Dimitris", "Dhimitris"},
      {"Ελένη", "Eleni"},
      {"Μαρία", "Maria"},
      {"Κατερίνα", "Katerina", "Katherina", "Caterina"},
      {"Αικατερίνη", "Aikaterini", "Ekaterini"},
      {"Χαράλαμπος", "Charalampos", "Haralambos", "Charalabos", "Kharalampos"},
      {"Παναγιώτης", "Panagiotis", "Panayiotis", "Panayotis"},
      {"Ευάγγελος", "Evangelos", "Evaggelos", "Euangelos"},
      {"Ελευθέριος", "Eleftherios", "Eleutherios", "Elefterios"},
      {"Σπύρος", "Spyros", "Spiros"},
      {"Φώτης", "Fotis", "Photis"},
      {"Ντίνος", "Ntinos", "Dinos"},
      {"Μπάμπης", "Babis", "Mpampis", "Bampis"},
      {"Ξένια", "Xenia", "Ksenia"},
      {"Αγγελική", "Angeliki", "Aggeliki"},
      {"Θεόδωρος", "Theodoros", "Teodoros"},
      {"Ευστράτιος", "Efstratios", "Evstratios"},
      {"Σταυρούλα", "Stavroula", "Stavrula"},
      {"Ειρήνη", "Eirini", "Irini"},
      {"Κυριάκος", "Kyriakos", "Kiriakos"},
      {"Ψυχάρης", "Psycharis", "Psiharis"},
  };
  for (const auto& spellings : names) {
    const std::string key = latinKey(spellings.front());
    EXPECT_FALSE(key.empty()) << spellings.front();
    for (const std::string_view spelling : spellings) {
      EXPECT_EQ(latinKey(spelling), key)
          << spelling << " and " << spellings.front();
    }
  }
  const std::pair<std::string_view, std::string_view> apart[] = {
      {"Γεώργιος", "Γεωργία"},   {"Μαρία", "Μάριος"},
      {"Ευθυμία", "Ευφημία"},    {"Χρήστος", "Χριστίνα"},
      {"Αλέξανδρος", "Αλέξιος"}, {"Ξένια", "Χένια"},
  };
  for (const auto& [one, other] : apart) {
    EXPECT_NE(latinKey(one), latinKey(other)) << one << " and " << other;
  }
  EXPECT_TRUE(hasLatinLetter("Γιώργος K"));
  EXPECT_TRUE(hasLatinLetter("Giórgos"));
  EXPECT_FALSE(hasLatinLetter("Γιώργος 2"));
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
