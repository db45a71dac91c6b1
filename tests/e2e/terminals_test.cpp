// The same Greek screen on every kind of terminal and locale the program
// meets: terminfo entries with and without colours or a hidden cursor, and
// UTF-8 as well as the legacy ISO-8859-7 and code page 737 encodings, in
// both directions.
#include <gtest/gtest.h>

#include <ostream>

#include <tuple>

#include "e2e_config.hpp"
#include "e2e_screens.hpp"
#include "pty_harness.hpp"

namespace diarkes::e2e {
namespace {

struct TerminalKind {
  const char* term;
  bool colours;       // has setaf/setab
  bool cursorMark;    // can hide and show the cursor
  const char* erase;  // what its Backspace key sends

  friend void PrintTo(const TerminalKind& c, std::ostream* out) {
    *out << c.term;
  }
};

struct LocaleKind {
  const char* name;
  const char* codeset;    // "" for UTF-8; otherwise a locale the tests build
  const char* alphaBeta;  // αβ as the terminal sends them in this locale

  friend void PrintTo(const LocaleKind& c, std::ostream* out) {
    *out << c.name;
  }
};

const TerminalKind terminals[] = {
    {"xterm-256color", true, true, "\x7f"},
    {"screen-256color", true, true, "\x7f"},
    {"linux", true, true, "\x7f"},
    {"vt100", false, false, "\b"},
};

const LocaleKind locales[] = {
    {"C.UTF-8", "", "αβ"},
    {"el_GR.ISO-8859-7", "ISO-8859-7", "\xE1\xE2"},
    {"el_GR.CP737", "CP737", "\x98\x99"},
};

class TerminalsAndLocales
    : public ::testing::TestWithParam<std::tuple<TerminalKind, LocaleKind>> {
 protected:
  SpawnOptions options() const {
    SpawnOptions o;
    o.term = std::get<0>(GetParam()).term;
    o.locale = std::get<1>(GetParam()).name;
    o.outputCodeset = std::get<1>(GetParam()).codeset;
    if (!o.outputCodeset.empty()) {
      o.localePath = config::localePath;
    }
    return o;
  }
  std::string alphaBeta() const { return std::get<1>(GetParam()).alphaBeta; }
};

TEST_P(TerminalsAndLocales, ShowTheSameGreekScreens) {
  const TerminalKind& terminal = std::get<0>(GetParam());
  PtySession session(options());
  ASSERT_EQ(waitForScreen(session, startScreen(), terminal.cursorMark), "");
  session.send("\r");
  ASSERT_EQ(waitForScreen(session, notesWithMonthPrompt(), terminal.cursorMark),
            "");
  EXPECT_EQ(checkLightGreyOnBlack(session, terminal.colours), "");

  // Greek letters typed in the locale's encoding are echoed as such, and
  // the terminal's Backspace key erases them.
  session.send(alphaBeta());
  ASSERT_EQ(
      waitForScreen(session, notesWithMonthPrompt("αβ"), terminal.cursorMark),
      "");
  session.send(terminal.erase);
  session.send(terminal.erase);
  ASSERT_EQ(waitForScreen(session, notesWithMonthPrompt(), terminal.cursorMark),
            "");

  session.send("3\r");
  ASSERT_TRUE(session.waitForText(yearPrompt)) << session.screenText();
  session.send("1924\r");
  ASSERT_EQ(waitForScreen(session, march1924View(), terminal.cursorMark), "");
  EXPECT_EQ(checkLightGreyOnBlack(session, terminal.colours), "");
  EXPECT_EQ(session.output().find("$<"), std::string::npos)
      << "terminfo padding written out as text";

  // In the month view the interrupt takes effect at the next key.
  ASSERT_TRUE(session.sendInterrupt());
  session.send("+");
  auto status = session.waitForExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->exited && status->code == 0) << status->describe();
  EXPECT_EQ(
      describeModeDifferences(session.modesBefore(), session.currentModes()),
      "");
  if (terminal.cursorMark) {
    EXPECT_TRUE(session.cursorVisible());
  }
}

INSTANTIATE_TEST_SUITE_P(All, TerminalsAndLocales,
                         ::testing::Combine(::testing::ValuesIn(terminals),
                                            ::testing::ValuesIn(locales)),
                         [](const auto& info) {
                           std::string name =
                               std::string(std::get<0>(info.param).term) + "_" +
                               std::get<1>(info.param).name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           }
                           return name;
                         });

// NO_COLOR set and not empty: on a terminal with colours, no cell of the
// start screen or the notes has a colour set, and no colour is sent at all.
// Set but empty, it asks for nothing: light grey on black as ever.
TEST(NoColour, DrawsInTheTerminalsDefaultPen) {
  struct Case {
    const char* environment;  // nullptr: NO_COLOR not set
    bool colours;
  };
  for (const Case c : {Case{"NO_COLOR=1", false}, Case{"NO_COLOR=", true},
                       Case{nullptr, true}}) {
    const std::string name = c.environment ? c.environment : "unset";
    SpawnOptions options;
    if (c.environment != nullptr) {
      options.environment.push_back(c.environment);
    }
    PtySession session(options);
    ASSERT_EQ(waitForScreen(session, startScreen(), true), "") << name;
    EXPECT_EQ(checkLightGreyOnBlack(session, c.colours), "") << name;
    session.send("\r");
    ASSERT_EQ(waitForScreen(session, notesWithMonthPrompt(), true), "") << name;
    EXPECT_EQ(checkLightGreyOnBlack(session, c.colours), "") << name;
    // xterm-256color's setaf and setab for light grey and black.
    EXPECT_EQ(session.output().find("\x1b[37m") == std::string::npos,
              !c.colours)
        << name;
    EXPECT_EQ(session.output().find("\x1b[40m") == std::string::npos,
              !c.colours)
        << name;
  }
}

}  // namespace
}  // namespace diarkes::e2e
