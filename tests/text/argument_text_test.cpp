#include "text/argument_text.hpp"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <string>

#include "text/text_encoding.hpp"

namespace diarkes {
namespace {

constexpr const char* standIn = "\xEF\xBF\xBD";

struct Case {
  const char* codeset;
  std::string argument;
  std::string utf8;
};

// Each codeset's bytes as a terminal of that codeset sends them.
TEST(ArgumentAsUtf8, ReadsTheCodesetsBytes) {
  const std::string s = standIn;
  const Case cases[] = {
      // Greek in ISO-8859-7: a month name, a name, a date with a month name.
      {"ISO-8859-7", "\xCC\xE1\xF1\xF4\xDF\xEF\xF5", "Μαρτίου"},
      {"ISO-8859-7", "\xC3\xE9\xFE\xF1\xE3\xEF\xF2", "Γιώργος"},
      {"ISO-8859-7", "10 \xCC\xE1\xF1\xF4\xDF\xEF\xF5 1924", "10 Μαρτίου 1924"},
      {"ISO-8859-7", "--name=\xD3\xF9\xF4\xE7\xF1\xDF\xE1", "--name=Σωτηρία"},
      {"ISO-8859-7", "\xA4", "€"},
      // Code page 737, whose letters include bytes 0x80 to 0x9F.
      {"CP737", "\x8B\x98\xA8\xAB\xE5\xA6\xAC", "Μαρτίου"},
      {"CP737", "\x82\xA0\xE9\xA8\x9A\xA6\xAA", "Γιώργος"},
      {"CP737", "\xE1\xE9\xF2", "άώ≥"},
      // A multibyte codeset.
      {"SHIFT_JIS", "\x82\xA0", "あ"},
      // ASCII is the same in all of them.
      {"ISO-8859-7", "--feasts", "--feasts"},
      {"CP737", "--date=25.3.1821", "--date=25.3.1821"},
      {"ISO-8859-7", "", ""},
      // Bytes the codeset leaves undefined (ISO-8859-7: 0xAE, 0xD2, 0xFF),
      // a sequence cut short: each one stand-in, nothing dropped.
      {"ISO-8859-7", "\xC1\xAE\xC2", "Α" + s + "Β"},
      {"ISO-8859-7", "\xD2\xFF", s + s},
      {"SHIFT_JIS", "a\x82", "a" + s},
      // Control characters, C0, DEL and C1 (0x80..0x9F in ISO-8859-7).
      {"ISO-8859-7", "\x1B[31m", s + "[31m"},
      {"ISO-8859-7", "a\tb\x7F", "a" + s + "b" + s},
      {"ISO-8859-7",
       "\x85\x9B"
       "1",
       s + s + "1"},
      {"CP737", "\n\x8B", s + "Μ"},
      // A codeset iconv does not know, or a name iconv would read more
      // from: ASCII kept.
      {"NO-SUCH-CODESET", "ab\xC1\x1B", "ab" + s + s},
      {"ISO-8859-7//TRANSLIT", "\xC1", s},
      {"", "\xC1", s},
      // UTF-8 under any spelling of its name: the bytes as they are.
      {"UTF-8", "Μαρτίου", "Μαρτίου"},
      {"utf8", "\xFF\x1B", "\xFF\x1B"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(argumentAsUtf8(c.argument, c.codeset), c.utf8)
        << c.codeset << " " << c.argument;
  }
}

TEST(ArgumentsAsUtf8, EachArgumentInItsPlace) {
  std::array<char, 8> month{"\xCC\xDC\xE7\xF2"};  // Μάης
  std::array<char, 9> feasts{"--feasts"};
  std::array<char, 5> year{"2027"};
  const std::array<char*, 3> argv{feasts.data(), month.data(), year.data()};
  const auto texts = argumentsAsUtf8(argv, "ISO-8859-7");
  ASSERT_EQ(texts.size(), 3U);
  EXPECT_EQ(texts[0], "--feasts");
  EXPECT_EQ(texts[1], "Μάης");
  EXPECT_EQ(texts[2], "2027");
}

// Through the real locale, as the program starts: the locales the
// end-to-end tests build, handed over with LOCPATH.
class LocaleArguments : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const char* name : {"LC_ALL", "LOCPATH"}) {
      unsetenv(name);
    }
    std::setlocale(LC_ALL, "C");
  }
};

TEST_F(LocaleArguments, TheLocalesCodeset) {
  setenv("LOCPATH", DIARKES_TEST_LOCALES, 1);
  const struct {
    const char* locale;
    std::string argument;
  } cases[] = {
      {"el_GR.ISO-8859-7", "\xCC\xE1\xF1\xF4\xDF\xEF\xF5"},
      {"el_GR.CP737", "\x8B\x98\xA8\xAB\xE5\xA6\xAC"},
      {"el_GR.UTF-8", "Μαρτίου"},
      {"C.UTF-8", "Μαρτίου"},
  };
  for (const auto& c : cases) {
    setenv("LC_ALL", c.locale, 1);
    EXPECT_EQ(argumentAsUtf8(c.argument, localeCodeset()), "Μαρτίου")
        << c.locale;
  }
  // The C locale says nothing of the terminal: the bytes as they are.
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(argumentAsUtf8("\xC1\x1B", localeCodeset()), "\xC1\x1B");
}

}  // namespace
}  // namespace diarkes
