#include "text/text_encoding.hpp"

#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "text/utf8.hpp"

namespace diarkes {
namespace {

TEST(TextEncoding, Utf8ShowsEveryCellAsItsCharacter) {
  const auto utf8 = TextEncoding::utf8();
  EXPECT_TRUE(utf8.isUtf8());
  EXPECT_EQ(utf8.cellBytes('A'), "A");
  EXPECT_EQ(utf8.cellBytes(' '), " ");
  EXPECT_EQ(utf8.cellBytes(0x80), "Α");
  EXPECT_EQ(utf8.cellBytes(0xE1), "ά");
  EXPECT_EQ(utf8.cellBytes(0x97), "Ω");
  EXPECT_EQ(utf8.cellBytes(0xC4), "─");
  EXPECT_EQ(utf8.cellBytes(0xDB), "█");
  EXPECT_EQ(utf8.cellBytes(0xFF), "\xC2\xA0");
  EXPECT_EQ(utf8.cp737FromInputByte(0xC1), std::nullopt);
}

// The command line's UTF-8 texts as each kind of output writes them: kept
// whole where the codeset has the letter, narrowed to the closest letter it
// has where it lacks one, "?" for what has no stand-in, and never a control
// byte but the line feed.
TEST(TextEncoding, TextBytesNarrowOnlyWhatTheCodesetLacks) {
  struct TextCase {
    const char* codeset;
    std::string utf8;
    std::string bytes;
  };
  const TextCase cases[] = {
      {"UTF-8", "Κυριακή των Βαΐων\n", "Κυριακή των Βαΐων\n"},
      {"UTF-8", "a\x1b[2Jb\tc\x7f\xc2\x9b", "a?[2Jb?c??"},
      {"UTF-8", "\xff\xc0\x80\xe2\x82", "?????"},
      {"UTF-8", "\xed\xa0\x80", "???"},  // a surrogate
      // Two-byte characters at the edges of C1 and of the text.
      {"UTF-8", "\xc2\xa0\xdf\xbf\xc2\x9f\xcex\xce", "\xc2\xa0\xdf\xbf??x?"},
      // Code page 737 has ϊ but not ΐ, nor ΰ; it has ά.
      {"CP737", "Βαΐων", "\x81\x98\xe4\xe0\xa4"},
      {"CP737", "ΰά", "\xe8\xe1"},
      // ISO-8859-7 has ΐ (0xC0) itself.
      {"ISO-8859-7", "Βαΐων", "\xc2\xe1\xc0\xf9\xed"},
      {"ISO-8859-7", "\xc2\x85x", "?x"},  // C1 control
      {"ANSI_X3.4-1968", "Πάσχα 2027", "????? 2027"},
  };
  for (const TextCase& c : cases) {
    const auto encoding = c.codeset == std::string("UTF-8")
                              ? TextEncoding::utf8()
                              : TextEncoding::forCodeset(c.codeset);
    EXPECT_EQ(encoding.textBytes(c.utf8), c.bytes)
        << c.codeset << " " << c.utf8;
  }
}

// A text passes to a UTF-8 output as it is exactly when it is well-formed
// and every character is a line feed, printable ASCII or a two-byte one
// above the C1 controls: checked against the decoder over every text of up
// to four bytes drawn from the bytes at the edges of each kind.
TEST(TextEncoding, TextsPassAsTheyAreExactlyWhenNothingNeedsAStandIn) {
  const std::string edges =
      std::string("\x00\x0a\x1f\x20\x41\x7e\x7f\x80\x9f\xa0\xbf\xc0", 12) +
      "\xc1\xc2\xce\xdf\xe0\xe2\xed\xef\xf0\xf4\xf5\xff";
  const auto passes = [](std::string_view text) {
    while (!text.empty()) {
      const Utf8Char c = decodeUtf8Char(text);
      const bool plain = c.codePoint == U'\n' ||
                         (c.codePoint >= 0x20 && c.codePoint < 0x7F) ||
                         (c.codePoint >= 0xA0 && c.codePoint < 0x800);
      if (c.status != Utf8Status::complete || !plain) {
        return false;
      }
      text.remove_prefix(c.length);
    }
    return true;
  };
  const auto utf8 = TextEncoding::utf8();
  std::vector<std::string> texts = {""};
  for (std::size_t length = 1; length <= 4; ++length) {
    std::vector<std::string> longer;
    for (const std::string& text : texts) {
      for (const char byte : edges) {
        longer.push_back(text + byte);
      }
    }
    for (const std::string& text : longer) {
      ASSERT_EQ(utf8.passesAsIs(text), passes(text))
          << testing::PrintToString(text);
      if (passes(text)) {
        ASSERT_EQ(utf8.textBytes(text), text);
      }
    }
    texts = std::move(longer);
  }
  EXPECT_FALSE(TextEncoding::forCodeset("ISO-8859-7").passesAsIs("abc"));
}

TEST(TextEncoding, Utf8CodesetNames) {
  for (const char* name : {"UTF-8", "utf-8", "utf8", "UTF8"}) {
    EXPECT_TRUE(TextEncoding::forCodeset(name).isUtf8()) << name;
  }
  EXPECT_FALSE(TextEncoding::forCodeset("ISO-8859-7").isUtf8());
}

struct CellCase {
  unsigned char code;
  const char* bytes;
};

TEST(TextEncoding, Iso8859_7ShowsGreekAndStandsInForTheRest) {
  const auto greek = TextEncoding::forCodeset("ISO-8859-7");
  const CellCase cases[] = {
      {'A', "A"},     {'~', "~"},  {0x80, "\xC1"},  // Α
      {0x97, "\xD9"},                               // Ω
      {0x98, "\xE1"},                               // α
      {0xAA, "\xF2"},                               // ς
      {0xE1, "\xDC"},                               // ά
      {0xEA, "\xB6"},                               // Ά
      {0xF8, "\xB0"},                               // °
      {0xF1, "\xB1"},                               // ±
      {0xFF, "\xA0"},                               // no-break space
      {0xC4, "?"},    {0xB3, "?"}, {0xDB, "?"},     // box and block
      {0xF2, "?"},                                  // ≥
      {0xFB, "?"},                                  // √
  };
  for (const auto& c : cases) {
    EXPECT_EQ(greek.cellBytes(c.code), c.bytes) << "code " << int{c.code};
  }
}

TEST(TextEncoding, Iso8859_7InputBytes) {
  const auto greek = TextEncoding::forCodeset("ISO-8859-7");
  EXPECT_EQ(greek.cp737FromInputByte(0xC1), 0x80);          // Α
  EXPECT_EQ(greek.cp737FromInputByte(0xDC), 0xE1);          // ά
  EXPECT_EQ(greek.cp737FromInputByte(0xD9), 0x97);          // Ω
  EXPECT_EQ(greek.cp737FromInputByte(0xB0), 0xF8);          // °
  EXPECT_EQ(greek.cp737FromInputByte(0xA3), std::nullopt);  // £, not in 737
  EXPECT_EQ(greek.cp737FromInputByte(0xFF), std::nullopt);  // unassigned
  EXPECT_EQ(greek.cp737FromInputByte('A'), std::nullopt);  // ASCII is not asked
}

// What is typed in a single-byte encoding shows as the same byte again.
TEST(TextEncoding, InputAndOutputAgree) {
  for (const char* codeset : {"ISO-8859-7", "CP1253"}) {
    const auto encoding = TextEncoding::forCodeset(codeset);
    int mapped = 0;
    for (int byte = 0xA0; byte <= 0xFF; ++byte) {
      if (const auto code = encoding.cp737FromInputByte(byte)) {
        ++mapped;
        EXPECT_EQ(encoding.cellBytes(*code),
                  std::string(1, static_cast<char>(byte)))
            << codeset << " byte " << byte;
      }
    }
    EXPECT_GE(mapped, 70) << codeset;  // the Greek alphabet with its accents
  }
}

// Whatever the codeset, a cell is one byte on a single-byte terminal and
// never a control byte: not C0 or DEL, and not 0x80..0x9F where the codeset
// makes them C1 controls, which 8-bit terminals obey.
TEST(TextEncoding, CellsAreOneShowableByte) {
  struct Case {
    const char* codeset;
    bool c1Controls;  // bytes 0x80..0x9F are C1 controls in it
  };
  const Case cases[] = {
      {"ISO-8859-7", true},
      {"ISO-8859-1", true},
      {"CP1253", false},
      {"CP737", false},
      {"IBM869", false},
      {"ANSI_X3.4-1968", false},
      {"ISO-2022-JP", false},
      {"UTF-16", false},
      {"UTF-7", false},
      {"EUC-JP", false},
      {"no-such-codeset", false},
      {"", false},
      {"ISO-8859-7//TRANSLIT", true},
  };
  for (const auto& c : cases) {
    const auto encoding = TextEncoding::forCodeset(c.codeset);
    for (int code = 0x20; code <= 0xFF; ++code) {
      if (code == 0x7F) {
        continue;
      }
      const auto bytes = encoding.cellBytes(static_cast<unsigned char>(code));
      ASSERT_EQ(bytes.size(), 1u) << c.codeset << " code " << code;
      const auto byte = static_cast<unsigned char>(bytes[0]);
      EXPECT_TRUE(byte >= 0x20 && byte != 0x7F &&
                  !(c.c1Controls && byte >= 0x80 && byte <= 0x9F))
          << c.codeset << " code " << code << " byte " << int{byte};
    }
  }
}

// Code page 737 as the locale's codeset is the cells' own bytes, both ways,
// 0x80..0x9F (Α to Ω and α to θ) included.
TEST(TextEncoding, Cp737IsTheCellsOwnBytes) {
  const auto cp737 = TextEncoding::forCodeset("CP737");
  for (int code = 0x80; code <= 0xFF; ++code) {
    const auto byte = static_cast<unsigned char>(code);
    EXPECT_EQ(cp737.cellBytes(byte), std::string(1, static_cast<char>(byte)))
        << "code " << code;
    EXPECT_EQ(cp737.cp737FromInputByte(byte), byte) << "byte " << code;
  }
}

// IBM869 puts accented letters in 0x80..0x9F; they are letters there.
TEST(TextEncoding, Ibm869KeepsItsLettersBelowA0) {
  const auto ibm869 = TextEncoding::forCodeset("IBM869");
  const CellCase cases[] = {
      {0xE1, "\x9B"},  // ά
      {0xE2, "\x9D"},  // έ
      {0xE5, "\x9F"},  // ί
      {0xEA, "\x86"},  // Ά
      {0x80, "\xA4"},  // Α
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ibm869.cellBytes(c.code), c.bytes) << "code " << int{c.code};
    EXPECT_EQ(ibm869.cp737FromInputByte(static_cast<unsigned char>(c.bytes[0])),
              c.code)
        << "code " << int{c.code};
  }
}

TEST(TextEncoding, UnknownCodesetFallsBackToAscii) {
  const auto unknown = TextEncoding::forCodeset("no-such-codeset");
  EXPECT_FALSE(unknown.isUtf8());
  EXPECT_EQ(unknown.cellBytes('z'), "z");
  EXPECT_EQ(unknown.cellBytes(0x80), "?");
  EXPECT_EQ(unknown.cp737FromInputByte(0xC1), std::nullopt);
}

// The choice of codeset from what the locale set-up saw. "installed" rows
// are what setlocale and nl_langinfo give when the locale exists; the others
// are a failed setlocale, after which the codeset is the C locale's.
TEST(ChooseCodeset, FollowsTheLocaleOrTheNameItGives) {
  struct Case {
    const char* what;
    LocaleFacts facts;
    const char* codeset;
  };
  constexpr const char* ascii = "ANSI_X3.4-1968";
  const Case cases[] = {
      {"C", {true, ascii, "C", "", ""}, "UTF-8"},
      {"POSIX", {true, ascii, "", "", "POSIX"}, "UTF-8"},
      {"nothing set", {true, ascii, "", "", ""}, "UTF-8"},
      {"C.UTF-8", {true, "UTF-8", "C.UTF-8", "", ""}, "UTF-8"},
      {"el_GR.UTF-8 installed",
       {true, "UTF-8", "", "", "el_GR.UTF-8"},
       "UTF-8"},
      {"el_GR.UTF-8 not installed",
       {false, ascii, "el_GR.UTF-8", "", ""},
       "UTF-8"},
      {"el_GR.ISO-8859-7 installed",
       {true, "ISO-8859-7", "el_GR.ISO-8859-7", "", ""},
       "ISO-8859-7"},
      {"el_GR.ISO-8859-7 not installed",
       {false, ascii, "", "", "el_GR.ISO-8859-7"},
       "ISO-8859-7"},
      {"en_US.ISO-8859-1 installed",
       {true, "ISO-8859-1", "", "", "en_US.ISO-8859-1"},
       "ISO-8859-1"},
      {"en_US.ISO-8859-1 not installed",
       {false, ascii, "", "en_US.ISO-8859-1", ""},
       "ISO-8859-1"},
      {"el_GR.CP737 not installed",
       {false, ascii, "el_GR.CP737", "", ""},
       "CP737"},
      {"modifier after the codeset",
       {false, ascii, "el_GR.ISO-8859-7@euro", "", ""},
       "ISO-8859-7"},
      {"nonsense without a dot", {false, ascii, "nonsense", "", ""}, "UTF-8"},
      {"nonsense codeset", {false, ascii, "xx_YY.nonsense", "", ""}, "UTF-8"},
      {"empty codeset", {false, ascii, "el_GR.", "", ""}, "UTF-8"},
      {"conversion options",
       {false, ascii, "el_GR.ISO-8859-7//TRANSLIT", "", ""},
       "UTF-8"},
      {"ASCII named", {false, ascii, "en_US.US-ASCII", "", ""}, "UTF-8"},
      {"LC_ALL before LC_CTYPE and LANG",
       {false, ascii, "el_GR.ISO-8859-7", "en_US.ISO-8859-1", "C.UTF-8"},
       "ISO-8859-7"},
      {"LC_CTYPE before LANG",
       {false, ascii, "", "en_US.ISO-8859-1", "el_GR.ISO-8859-7"},
       "ISO-8859-1"},
      {"the first set decides, even when it names nothing",
       {false, ascii, "", "nonsense", "el_GR.ISO-8859-7"},
       "UTF-8"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chooseCodeset(c.facts), c.codeset) << c.what;
  }
}

// The names whose codeset start-up takes without reading the locale: each
// must be one chooseCodeset answers UTF-8 for, installed or not, so that
// the short way never changes the answer.
TEST(NameSettlesUtf8, OnlyWhereEveryWayGivesUtf8) {
  struct Case {
    const char* name;
    bool settles;
  };
  const Case cases[] = {
      {"", true},
      {"C", true},
      {"POSIX", true},
      {"C.UTF-8", true},
      {"C.utf8", true},
      {"el_GR.UTF-8", true},
      {"el_GR.utf8@euro", true},
      {"el_GR", false},  // its codeset is the installed locale's
      {"el_GR.ISO-8859-7", false},
      {"en_US.US-ASCII", false},
      {"el_GR.CP737", false},
      {"c", false},
      {"nonsense", false},
  };
  constexpr const char* ascii = "ANSI_X3.4-1968";
  for (const auto& c : cases) {
    EXPECT_EQ(nameSettlesUtf8(c.name), c.settles) << c.name;
    if (c.settles) {
      const LocaleFacts installed{true, "UTF-8", c.name, "", ""};
      const LocaleFacts cLocale{true, ascii, c.name, "", ""};
      const LocaleFacts missing{false, ascii, c.name, "", ""};
      EXPECT_EQ(chooseCodeset(installed), "UTF-8") << c.name;
      EXPECT_EQ(chooseCodeset(cLocale), "UTF-8") << c.name;
      EXPECT_EQ(chooseCodeset(missing), "UTF-8") << c.name;
    }
  }
}

TEST(CharacterTypeLocaleName, IsTheFirstVariableSet) {
  EXPECT_EQ(characterTypeLocaleName({false, "", "a", "b", "c"}), "a");
  EXPECT_EQ(characterTypeLocaleName({false, "", "", "b", "c"}), "b");
  EXPECT_EQ(characterTypeLocaleName({false, "", "", "", "c"}), "c");
  EXPECT_EQ(characterTypeLocaleName({false, "", "", "", ""}), "");
}

// The same choice through the real setlocale, with LOCPATH pointing at a
// folder of locales the test build made, or at none, for a locale that is
// not installed.
class LocaleEncoding : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG", "LOCPATH"}) {
      unsetenv(name);
    }
    std::setlocale(LC_ALL, "C");
  }
  static void set(const char* name, const char* value) {
    setenv(name, value, 1);
  }
};

TEST_F(LocaleEncoding, CLocaleMeansUtf8) {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    unsetenv(name);
  }
  EXPECT_TRUE(localeEncoding().isUtf8());
  set("LANG", "POSIX");
  EXPECT_TRUE(localeEncoding().isUtf8());
}

// A UTF-8 name leaves the process in the C locale: its files are never
// read. A legacy name still sets the character type (below).
TEST_F(LocaleEncoding, Utf8NameReadsNoLocale) {
  set("LOCPATH", DIARKES_TEST_LOCALES);
  for (const char* name : {"C.UTF-8", "el_GR.UTF-8"}) {
    set("LC_ALL", name);
    EXPECT_TRUE(localeEncoding().isUtf8()) << name;
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C") << name;
  }
}

TEST_F(LocaleEncoding, LocaleNotInstalled) {
  set("LOCPATH", "/nonexistent");
  set("LC_ALL", "el_GR.UTF-8");
  EXPECT_TRUE(localeEncoding().isUtf8());
  set("LC_ALL", "el_GR.ISO-8859-7");
  const auto greek = localeEncoding();
  EXPECT_FALSE(greek.isUtf8());
  EXPECT_EQ(greek.cellBytes(0x80), "\xC1");  // Α
}

TEST_F(LocaleEncoding, InstalledLegacyLocaleAndOnlyItsCharacterType) {
  set("LOCPATH", DIARKES_TEST_LOCALES);
  set("LC_ALL", "el_GR.ISO-8859-7");
  const auto greek = localeEncoding();
  EXPECT_STREQ(nl_langinfo(CODESET), "ISO-8859-7");  // really installed
  EXPECT_EQ(greek.cellBytes(0x80), "\xC1");          // Α
  EXPECT_EQ(greek.cp737FromInputByte(0xC1), 0x80);
  // Only the character type is taken from the environment.
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_STREQ(std::setlocale(LC_TIME, nullptr), "C");
}

}  // namespace
}  // namespace diarkes
