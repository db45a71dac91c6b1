// The command line under the legacy Greek locales, through the built
// program: arguments typed in the locale's codeset read as the same words
// typed in UTF-8 are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.hpp"
#include "text/text_encoding.hpp"

namespace diarkes {
namespace {

struct Locale {
  const char* name;
  const char* codeset;
};

constexpr Locale legacyLocales[] = {{"el_GR.ISO-8859-7", "ISO-8859-7"},
                                    {"el_GR.CP737", "CP737"}};

// The words of a question in the codeset's bytes, as its terminal sends
// them: the same conversion as the program's output, which has every
// letter of these words.
std::vector<std::string> typedIn(const std::vector<std::string>& words,
                                 const TextEncoding& encoding) {
  std::vector<std::string> typed;
  for (const std::string& word : words) {
    typed.push_back(encoding.textBytes(word));
  }
  return typed;
}

// Runs once the program reads its arguments in the locale's codeset.
TEST(LocaleArguments, GreekArgumentsInALegacyLocale) {
  const std::vector<std::vector<std::string>> questions = {
      {"--name", "Γιώργος", "2027"},
      {"--name=Σωτηρία", "2027"},
      {"--feasts", "5", "2027"},
  };
  for (const Locale& locale : legacyLocales) {
    const TextEncoding encoding = TextEncoding::forCodeset(locale.codeset);
    for (const auto& question : questions) {
      const RunResult utf8 = runProgram(question, {"LC_ALL=C.UTF-8"});
      ASSERT_EQ(utf8.status, 0) << joined(question) << utf8.err;
      const RunResult legacy =
          runProgram(typedIn(question, encoding),
                     {std::string("LC_ALL=") + locale.name,
                      std::string("LOCPATH=") + DIARKES_TEST_LOCALES});
      EXPECT_EQ(legacy.status, 0) << locale.name << joined(question);
      EXPECT_EQ(legacy.out, encoding.textBytes(utf8.out))
          << locale.name << joined(question);
      EXPECT_EQ(legacy.err, "") << locale.name << joined(question);
    }
  }
}

// A refused argument is echoed in the locale's letters, and a byte the
// codeset leaves undefined or a control byte as "?".
TEST(LocaleArguments, ARefusedArgumentEchoedInTheLocalesLetters) {
  for (const Locale& locale : legacyLocales) {
    const TextEncoding encoding = TextEncoding::forCodeset(locale.codeset);
    const RunResult utf8 = runProgram({"--name", "Ζήνων\x1B"});
    const RunResult legacy =
        runProgram({"--name", encoding.textBytes("Ζήνων") + "\x1B"},
                   {std::string("LC_ALL=") + locale.name,
                    std::string("LOCPATH=") + DIARKES_TEST_LOCALES});
    EXPECT_EQ(legacy.status, utf8.status) << locale.name;
    EXPECT_EQ(legacy.out, "");
    EXPECT_EQ(legacy.err, encoding.textBytes(utf8.err)) << locale.name;
    EXPECT_EQ(legacy.err.find('\x1B'), std::string::npos) << locale.name;
  }
}

}  // namespace
}  // namespace diarkes
