// Greek in every locale a terminal is started in: the C and POSIX locales
// and a locale that is not installed mean UTF-8; a legacy Greek locale
// (code page 737 itself) is written and read in its own bytes.
#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "child_process.hpp"
#include "e2e_config.hpp"
#include "e2e_screens.hpp"
#include "pty_harness.hpp"

namespace diarkes::e2e {
namespace {

// How the locale is given: LANG and LC_ALL as named, or only the entries of
// `environment`, with LOCPATH where it is not empty.
struct LocaleSetting {
  const char* name;
  std::vector<std::string> environment;
  std::string localePath;

  friend void PrintTo(const LocaleSetting& c, std::ostream* out) {
    *out << c.name;
  }
};

const LocaleSetting utf8Settings[] = {
    {"Unset", {}, ""},
    {"LangPosix", {"LANG=POSIX"}, ""},
    {"NotInstalledUtf8", {"LC_ALL=el_GR.UTF-8"}, config::noLocalePath},
};

std::vector<std::string> environmentOf(const LocaleSetting& setting) {
  std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=/",
                                  "TERM=xterm-256color"};
  env.insert(env.end(), setting.environment.begin(), setting.environment.end());
  if (!setting.localePath.empty()) {
    env.push_back("LOCPATH=" + setting.localePath);
  }
  return env;
}

// Code page 737 text as UTF-8, by iconv.
std::string cp737AsUtf8(const std::string& bytes) {
  iconv_t cd = iconv_open("UTF-8", "CP737");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string in = bytes;
  std::string out(4 * bytes.size(), '\0');
  char* inPtr = in.data();
  std::size_t inLeft = in.size();
  char* outPtr = out.data();
  std::size_t outLeft = out.size();
  EXPECT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft),
            static_cast<std::size_t>(-1));
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

// A printed answer of the program, in the given environment.
ChildRun printAnswer(const std::vector<std::string>& environment,
                     const std::vector<std::string>& arguments,
                     const std::string& stdoutPath = "") {
  ChildOptions options;
  options.command = {config::diarkesBinary};
  options.command.insert(options.command.end(), arguments.begin(),
                         arguments.end());
  options.environment = environment;
  options.stdoutPath = stdoutPath;
  return runChild(options);
}

// The reference: the same answer in a UTF-8 locale that every system has.
ChildRun utf8Answer(const std::vector<std::string>& arguments) {
  return printAnswer({"PATH=/usr/bin:/bin", "LC_ALL=C.UTF-8"}, arguments);
}

class Utf8Locales : public ::testing::TestWithParam<LocaleSetting> {};

TEST_P(Utf8Locales, StartScreenInGreek) {
  SpawnOptions options;
  options.locale = "";
  options.environment = GetParam().environment;
  options.localePath = GetParam().localePath;
  PtySession session(options);
  ASSERT_EQ(waitForScreen(session, startScreen()), "");
}

// Every printed form, on standard output and standard error: the month, a
// date, Easter, the help and an error.
TEST_P(Utf8Locales, PrintedAnswersInGreekUtf8) {
  const std::vector<std::string> forms[] = {
      {"3", "1924"}, {"--date", "1924-03-10"}, {"--easter", "2027"},
      {"--help"},    {"13", "1924"},
  };
  for (const auto& arguments : forms) {
    const std::string form = arguments[0];
    const ChildRun run = printAnswer(environmentOf(GetParam()), arguments);
    const ChildRun reference = utf8Answer(arguments);
    ASSERT_TRUE(run.status.exited) << form << ": " << run.status.describe();
    EXPECT_EQ(run.status.code, reference.status.code) << form;
    EXPECT_EQ(run.out + run.err, reference.out + reference.err) << form;
    EXPECT_EQ((run.out + run.err).find('?'), std::string::npos) << form;
    // Greek letters in UTF-8: the two-byte forms of U+0391..U+03CE.
    EXPECT_TRUE((run.out + run.err).find("\xCE") != std::string::npos ||
                (run.out + run.err).find("\xCF") != std::string::npos)
        << form;
  }
}

INSTANTIATE_TEST_SUITE_P(All, Utf8Locales, ::testing::ValuesIn(utf8Settings),
                         [](const auto& info) { return info.param.name; });

// Code page 737 as the locale's codeset: Α to Ω and α to θ are the bytes
// 0x80..0x9F, letters there, not controls. (Its screens and typed letters
// are in the table of terminals and locales.)
TEST(Cp737Locale, PrintedMonthToAFile) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("diarkes-cp737-" + std::to_string(::getpid()) + ".txt");
  const ChildRun run =
      printAnswer({"PATH=/usr/bin:/bin", "LC_ALL=el_GR.CP737",
                   std::string("LOCPATH=") + config::localePath},
                  {"3", "2000"}, file.string());
  ASSERT_TRUE(run.status.exited && run.status.code == 0)
      << run.status.describe() << run.err;
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)),
                          std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  EXPECT_EQ(bytes.find('?'), std::string::npos);
  // The file read as code page 737 is the month as a UTF-8 locale prints it.
  const ChildRun reference = utf8Answer({"3", "2000"});
  EXPECT_NE(reference.out.find("ΜΑΡΤΙΟΣ"), std::string::npos);
  EXPECT_EQ(cp737AsUtf8(bytes), reference.out);
}

}  // namespace
}  // namespace diarkes::e2e
