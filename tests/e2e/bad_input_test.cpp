// Bad input from the keyboard, through the real terminal: long pastes,
// malformed UTF-8, characters the code page lacks, unknown escape sequences,
// every control character and a flood of keys. None may crash or hang the
// program, and no byte of it may reach the terminal raw.
#include <gtest/gtest.h>

#include <ostream>

#include <chrono>

#include "e2e_screens.hpp"
#include "pty_harness.hpp"

namespace diarkes::e2e {
namespace {

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// After bad input at the month prompt: the line still takes keys, Esc
// empties it, and the program goes on to the view of March 1924.
void expectStillWorking(PtySession& session) {
  // A visible character first, so that the Esc's effect can be seen: the
  // line empties only once the Esc has been told from a sequence.
  session.send("9");
  ASSERT_TRUE(session.waitFor([&] {
    return session.rowText(21).find('9') != std::string::npos;
  })) << session.screenText();
  session.send("\x1b");
  ASSERT_EQ(waitForScreen(session, notesWithMonthPrompt()), "")
      << "Esc did not empty the line";
  session.send("3\r");
  ASSERT_TRUE(session.waitForText(yearPrompt)) << session.screenText();
  session.send("1924\r");
  EXPECT_EQ(waitForScreen(session, march1924View()), "");
  EXPECT_EQ(describeRawControlBytes(session.output()), "");
}

struct Paste {
  const char* name;
  const char* character;  // as the terminal sends it, and as it shows

  friend void PrintTo(const Paste& c, std::ostream* out) { *out << c.name; }
};

class Pastes : public ::testing::TestWithParam<Paste> {};

TEST_P(Pastes, TenThousandCharactersKeepTheFirst255) {
  PtySession session;
  ASSERT_TRUE(reachMonthPrompt(session));
  const std::string c = GetParam().character;
  ASSERT_TRUE(session.send(repeated(c, 10000)));

  // 255 characters from row 21, column 27: 54 + 80 + 80 + 41 cells.
  ExpectedScreen pasted = notesWithMonthPrompt();
  pasted.rows[20] = std::string(monthPrompt) + repeated(c, 54);
  pasted.rows.push_back(repeated(c, 80));
  pasted.rows.push_back(repeated(c, 80));
  pasted.rows.push_back(repeated(c, 41));
  pasted.cursorRow = 24;
  pasted.cursorColumn = 42;
  ASSERT_EQ(waitForScreen(session, pasted), "");
  ASSERT_TRUE(session.settle());
  EXPECT_EQ(compareScreen(session, pasted), "");

  // Still answering: the reply is judged, and more keys are taken.
  session.send("\r");
  ASSERT_TRUE(session.waitForText(monthRangeMessage)) << session.screenText();
  session.send("3\r1924\r");
  EXPECT_EQ(waitForScreen(session, march1924View()), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, Pastes,
                         ::testing::Values(Paste{"Digits", "7"},
                                           Paste{"GreekLetters", "ω"}),
                         [](const auto& info) {
                           return std::string(info.param.name);
                         });

TEST(BadInput, MalformedUtf8IsNotEchoedRaw) {
  PtySession session;
  ASSERT_TRUE(reachMonthPrompt(session));
  // Stray continuation bytes, bytes never used by UTF-8, lead bytes cut
  // short by other lead bytes, an encoded surrogate, a five-byte form and
  // an overlong form.
  session.send(
      "\x80\xbf\xff\xfe\xce\xe2\xed\xa0\x80\xf8\x88\x80\x80\x80\xc0\xaf");
  ASSERT_TRUE(session.settle());
  EXPECT_EQ(describeRawControlBytes(session.output()), "");
  expectStillWorking(session);
}

TEST(BadInput, CharactersOutsideTheCodePageAreNotEchoedRaw) {
  PtySession session;
  ASSERT_TRUE(reachMonthPrompt(session));
  const char* const foreign[] = {"€", "中", "😀", "ё", "ß", "©", "À", "\u0301"};
  for (const char* text : foreign) session.send(text);
  ASSERT_TRUE(session.settle());
  for (const char* text : foreign) {
    EXPECT_EQ(session.output().find(text), std::string::npos) << text;
  }
  expectStillWorking(session);
}

TEST(BadInput, UnknownEscapeSequencesAreConsumedWhole) {
  PtySession session;
  ASSERT_TRUE(reachMonthPrompt(session));
  const std::string sequences[] = {
      "\x1b[99~",       "\x1b[123;45;67q", "\x1b[?1;2c",
      "\x1b[<0;10;10M", "\x1bO9",          "\x1b[" + std::string(40, '9') + "~",
  };
  for (const auto& s : sequences) session.send(s);
  ASSERT_TRUE(session.settle());
  // No loose character of any sequence is in the line: the two complete
  // ones of no meaning are keys without a character, each a blank; the
  // replies and the cut or overlong ones are nothing.
  EXPECT_EQ(compareScreen(session, notesWithMonthPrompt("  ")), "");
  expectStillWorking(session);
}

TEST(BadInput, EveryControlCharacterIsHarmless) {
  PtySession session;
  ASSERT_TRUE(reachMonthPrompt(session));
  const termios& modes = session.modesBefore();
  std::string controls;
  for (int c = 0; c < 32; ++c) {
    // Enter, line feed and Esc have meanings of their own; the interrupt,
    // quit and suspend characters end or stop the run.
    if (c == '\r' || c == '\n' || c == 0x1b || c == modes.c_cc[VINTR] ||
        c == modes.c_cc[VQUIT] || c == modes.c_cc[VSUSP]) {
      continue;
    }
    controls += static_cast<char>(c);
  }
  controls += '\x7f';
  ASSERT_TRUE(session.send(controls));
  ASSERT_TRUE(session.settle());
  EXPECT_TRUE(session.running());
  EXPECT_EQ(describeRawControlBytes(session.output()), "");
  // Ctrl+S was among them: output must still flow.
  expectStillWorking(session);
}

TEST(BadInput, AFloodOfStepsLeavesTheProgramResponsive) {
  PtySession session;
  ASSERT_TRUE(showMarch1924(session));
  ASSERT_TRUE(session.send(std::string(1000, '+')));
  ASSERT_TRUE(session.settle(Millis(300)));
  // Some later month is on screen, whole.
  EXPECT_EQ(session.rowText(23).rfind(menuLast, 0), 0u) << session.screenText();
  std::string title = session.rowText(1);
  EXPECT_NE(title.find(" ΙΟΥΛΙΑΝΟΥ ΗΜΕΡΟΛΟΓΙΟΥ"), std::string::npos) << title;

  auto start = std::chrono::steady_clock::now();
  session.send("\r");
  ASSERT_EQ(waitForScreen(session, notesWithMonthPrompt()), "");
  auto took = std::chrono::duration_cast<Millis>(
      std::chrono::steady_clock::now() - start);
  EXPECT_LE(took, Millis(500) * timeScale()) << "the notes came late";
}

}  // namespace
}  // namespace diarkes::e2e
