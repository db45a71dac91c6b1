// Every key the terminal sends gets an answer, and nothing the terminal
// sends of its own is taken for a key: through the real program in a
// terminal emulator, in the month view and at a prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_config.hpp"
#include "e2e_screens.hpp"
#include "pty_harness.hpp"

namespace diarkes::e2e {
namespace {

// Longer than one warning tone (0.247 s), so that the next beep starts from
// silence and rings the bell again.
const Millis toneOver(400);

struct Sent {
  const char* name;
  std::string bytes;
};

// Keys the decoder knows no meaning for: a key without a character each.
const std::vector<Sent> unknownKeys = {
    {"Shift+Tab", "\x1b[Z"},
    {"CSI 25 ~", "\x1b[25~"},
    {"e acute", "é"},
    {"zhe", "ж"},
    // xterm's Shift+F3, by its terminfo entry; it has the form of a
    // cursor-position report.
    {"Shift+F3", "\x1b[1;2R"},
};

// What a terminal sends of its own: control strings, mouse and
// cursor-position reports. "+" and digits inside them must not count.
const std::vector<Sent> reports = {
    {"OSC colour at BEL", "\x1b]11;rgb:0000/0000/0000\x07"},
    {"OSC colour at ST", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\"},
    {"OSC title in Greek", "\x1b]lΜάρτιος +\x1b\\"},
    {"DCS", "\x1bP1+r11=+\x1b\\"},
    {"APC", "\x1b_Gi=31;OK+\x1b\\"},
    {"PM", "\x1b^+3\x1b\\"},
    {"SOS", "\x1bX+3\x1b\\"},
    {"X10 mouse click", "\x1b[M !!"},
    {"X10 mouse with plus", "\x1b[M#++"},
    {"SGR mouse press and release", "\x1b[<0;12;5M\x1b[<0;12;5m"},
    {"cursor position", "\x1b[12;40R"},
    {"device attributes", "\x1b[?1;2c"},
};

TEST(Keys, UnknownKeysInTheMonthViewBeepOnceAndChangeNothing) {
  PtySession session;
  ASSERT_TRUE(showMarch1924(session));
  ASSERT_TRUE(session.settle(toneOver));
  for (const Sent& key : unknownKeys) {
    const int bellsBefore = session.bells();
    ASSERT_TRUE(session.send(key.bytes));
    EXPECT_TRUE(session.waitFor([&] { return session.bells() > bellsBefore; }))
        << key.name << " did not beep";
    ASSERT_TRUE(session.settle(toneOver));
    EXPECT_EQ(session.bells(), bellsBefore + 1) << key.name;
    EXPECT_EQ(compareScreen(session, march1924View()), "") << key.name;
  }
  session.send("+");
  EXPECT_EQ(waitForScreen(session, april1924View()), "");
}

TEST(Keys, UnknownKeysInAReplyEchoAsBlanksAndTheReplyIsRejected) {
  PtySession session;
  ASSERT_TRUE(reachMonthPrompt(session));
  std::string blanks;
  for (const Sent& key : unknownKeys) {
    ASSERT_TRUE(session.send(key.bytes));
    blanks += ' ';
    ASSERT_EQ(waitForScreen(session, notesWithMonthPrompt(blanks)), "")
        << key.name;
  }
  const int bellsBefore = session.bells();
  session.send("\r");
  const ExpectedScreen rejected = monthRejected();
  ASSERT_EQ(waitForScreen(session, rejected), "");
  EXPECT_TRUE(session.waitFor([&] { return session.bells() > bellsBefore; }));
  // No byte of the keys was echoed.
  for (const Sent& key : unknownKeys) {
    EXPECT_EQ(session.output().find(key.bytes), std::string::npos) << key.name;
  }
  EXPECT_EQ(describeRawControlBytes(session.output()), "");
}

TEST(Keys, ReportsInTheMonthViewAreNoKeys) {
  PtySession session;
  ASSERT_TRUE(showMarch1924(session));
  ASSERT_TRUE(session.settle(toneOver));
  const int bellsBefore = session.bells();
  for (const Sent& report : reports) {
    ASSERT_TRUE(session.send(report.bytes)) << report.name;
    ASSERT_TRUE(session.settle()) << report.name;
    EXPECT_EQ(session.bells(), bellsBefore) << report.name << " beeped";
    EXPECT_EQ(compareScreen(session, march1924View()), "") << report.name;
  }
  session.send("+");
  EXPECT_EQ(waitForScreen(session, april1924View()), "");
}

TEST(Keys, ReportsAtAPromptAreNotEchoed) {
  PtySession session;
  ASSERT_TRUE(reachMonthPrompt(session));
  for (const Sent& report : reports) {
    ASSERT_TRUE(session.send(report.bytes)) << report.name;
  }
  ASSERT_TRUE(session.settle());
  EXPECT_EQ(compareScreen(session, notesWithMonthPrompt()), "");
  EXPECT_EQ(describeRawControlBytes(session.output()), "");
  // The reply still begins where it began: nothing was typed into it.
  session.send("3\r");
  ASSERT_TRUE(session.waitForText(yearPrompt)) << session.screenText();
  session.send("1924\r");
  EXPECT_EQ(waitForScreen(session, march1924View()), "");
}

// A control string that never ends swallows what comes while it keeps
// coming, but once the terminal pauses the keys count again.
TEST(Keys, AnUnterminatedControlStringDoesNotSwallowLaterKeys) {
  PtySession session;
  ASSERT_TRUE(reachMonthPrompt(session));
  ASSERT_TRUE(session.send("\x1b]52;c;" + std::string(3000, 'Q')));
  ASSERT_TRUE(session.settle());
  EXPECT_EQ(compareScreen(session, notesWithMonthPrompt()), "");
  session.send("3\r");
  ASSERT_TRUE(session.waitForText(yearPrompt)) << session.screenText();
  session.send("1924\r");
  EXPECT_EQ(waitForScreen(session, march1924View()), "");
}

// The bytes 0x80..0x9F are C1 controls in ISO-8859-7 (the 8-bit forms of
// OSC, CSI, DCS and ST) but letters in code page 737.
struct EightBit {
  const char* name;
  const char* locale;
  const char* codeset;
  std::string sent;
  const char* typed;  // what the reply shows afterwards
};

class EightBitBytes : public ::testing::TestWithParam<EightBit> {};

TEST_P(EightBitBytes, AreReportsOrLettersAsTheCodesetSays) {
  SpawnOptions options;
  options.locale = GetParam().locale;
  options.outputCodeset = GetParam().codeset;
  options.localePath = config::localePath;
  PtySession session(options);
  ASSERT_TRUE(reachMonthPrompt(session));
  ASSERT_TRUE(session.send(GetParam().sent));
  EXPECT_EQ(waitForScreen(session, notesWithMonthPrompt(GetParam().typed)), "");
  ASSERT_TRUE(session.settle());
  EXPECT_EQ(compareScreen(session, notesWithMonthPrompt(GetParam().typed)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Locales, EightBitBytes,
    ::testing::Values(EightBit{"Iso88597", "el_GR.ISO-8859-7", "ISO-8859-7",
                               "\x9d"
                               "11;rgb:0000/0000/0000\x9c\x9b"
                               "12;40R\x90"
                               "1$r+\x9c\xe1",
                               "α"},
                      EightBit{"CodePage737", "el_GR.CP737", "CP737",
                               "\x9d\x9b\x9c", "ζδε"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace diarkes::e2e
