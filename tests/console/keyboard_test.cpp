// Line input, key polling and the interrupt, on a scripted terminal.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "support/screen_text.hpp"
#include "support/scripted_terminal.hpp"

namespace {

using diarkes::Console;
using diarkes::Key;
using diarkes::ScreenModel;
using diarkes::TonePlayer;
using diarkes::WakeOn;
using diarkes::testing::letters;
using diarkes::testing::rowText;
using diarkes::testing::rowWith;
using diarkes::testing::RunEnded;
using diarkes::testing::ScriptedTerminal;

namespace scan = diarkes::scan;

constexpr Key leftArrow{0, scan::left};
constexpr Key f1{0, scan::f1};

class KeyboardTest : public ::testing::Test {
 protected:
  KeyboardTest() {
    terminal.onWait = [this](const ScreenModel& screen) {
      waits.push_back(screen);
    };
  }

  // readLine to its end, or the end of the run.
  std::string read(std::string_view prompt, bool questionMark) {
    return diarkes::readLine(console, prompt, questionMark);
  }

  ScriptedTerminal terminal;
  TonePlayer tones{terminal, terminal};
  Console console{terminal, tones};
  std::vector<ScreenModel> waits;  // the screen shown at every key wait
};

TEST_F(KeyboardTest, PromptAndQuestionMarkThenTypingFromColumn57) {
  const std::string prompt = letters(54);
  terminal.type("12\r");
  EXPECT_EQ(read(prompt, true), "12");

  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(rowText(waits[0], 1), rowWith(1, prompt + "? "));
  EXPECT_TRUE(waits[0].cursorVisible);
  EXPECT_EQ(waits[0].cursorColumn, 57);

  EXPECT_EQ(rowText(console.screen, 1), rowWith(1, prompt + "? 12"));
  EXPECT_FALSE(console.screen.cursorVisible);
  EXPECT_EQ(console.screen.cursorRow, 2);
  EXPECT_EQ(console.screen.cursorColumn, 1);
}

TEST_F(KeyboardTest, EmptyPromptWritesNothingBeforeTheTyping) {
  diarkes::locate(console, 3, 10);
  terminal.type("ab\r");
  EXPECT_EQ(read("", false), "ab");
  EXPECT_EQ(rowText(console.screen, 3), rowWith(10, "ab"));
  EXPECT_EQ(waits.at(0).cursorRow, 3);
  EXPECT_EQ(waits.at(0).cursorColumn, 10);
}

// Which keys make which line; all keys typed at once.
TEST_F(KeyboardTest, EditingKeysMakeTheLine) {
  const struct {
    std::vector<Key> keys;
    std::string line;
  } cases[] = {
      {{{'a'}, {'b'}, {'c'}}, "abc"},
      {{{'a'}, {'b'}, {8}, {'c'}}, "ac"},
      {{{'a'}, {'b'}, leftArrow, leftArrow, {'z'}}, "z"},
      {{{8}, leftArrow, {'x'}}, "x"},
      {{{27}}, ""},
      {{{'a'}, {'b'}, {27}, {'c'}, {'d'}}, "cd"},
      // Ctrl+C is an ordinary character; a key without one is code 0.
      {{{'a'}, {3}, {'b'}},
       std::string("a\x03"
                   "b")},
      {{f1, {'x'}}, std::string("\0x", 2)},
      {{{0x80}, {0xE0}}, "\x80\xE0"},  // Greek capital alpha, small omega
  };
  for (const auto& c : cases) {
    ScriptedTerminal scripted;
    TonePlayer player{scripted, scripted};
    Console local{scripted, player};
    std::vector<Key> keys = c.keys;
    keys.push_back(Key{13});
    scripted.press(keys);
    EXPECT_EQ(diarkes::readLine(local, "", false), c.line);
  }
}

TEST_F(KeyboardTest, ControlCodesStayInTheLineButEchoAsBlanks) {
  terminal.press({{'a'}, {1}, {3}, {9}, {10}, {31}, {127}, f1, {'b'}, {13}});
  const std::string line = read("", false);
  EXPECT_EQ(line, std::string("a\x01\x03\t\n\x1f\x7f\0b", 9));
  EXPECT_EQ(rowText(console.screen, 1), rowWith(1, "a       b"));
}

TEST_F(KeyboardTest, BackspaceAcrossColumn80ReturnsToTheRowAbove) {
  diarkes::locate(console, 5, 79);
  terminal.type("ab").type("\b").type("\r");
  EXPECT_EQ(read("", false), "a");

  ASSERT_EQ(waits.size(), 3u);
  EXPECT_EQ(waits[1].cursorRow, 6);
  EXPECT_EQ(waits[1].cursorColumn, 1);
  EXPECT_EQ(rowText(waits[2], 5), rowWith(79, "a "));
  EXPECT_EQ(waits[2].cursorRow, 5);
  EXPECT_EQ(waits[2].cursorColumn, 80);
  EXPECT_FALSE(waits[2].wrapPending);
}

// In column 80 of row 24 the echo leaves the scroll waiting; Backspace must
// erase that last cell, not the one above it, and nothing scrolls.
TEST_F(KeyboardTest, BackspaceAfterEchoInTheBottomCorner) {
  diarkes::locate(console, 1, 1);
  diarkes::writeCharacters(console, "top");
  diarkes::locate(console, 24, 79);
  terminal.type("ab").type("\b").type("c").type("\r");
  EXPECT_EQ(read("", false), "ac");

  ASSERT_EQ(waits.size(), 4u);
  EXPECT_TRUE(waits[1].wrapPending);
  EXPECT_EQ(rowText(waits[2], 24), rowWith(79, "a "));
  EXPECT_EQ(rowText(waits[2], 1), rowWith(1, "top"));
  EXPECT_EQ(waits[2].cursorRow, 24);
  EXPECT_EQ(waits[2].cursorColumn, 80);
  EXPECT_FALSE(waits[2].wrapPending);
  EXPECT_EQ(rowText(waits[3], 24), rowWith(79, "ac"));
  EXPECT_TRUE(waits[3].wrapPending);
  // Enter: the waiting scroll, then the new row.
  EXPECT_EQ(rowText(console.screen, 22), rowWith(79, "ac"));
  EXPECT_EQ(console.screen.cursorRow, 24);
}

TEST_F(KeyboardTest, EscErasesEveryCharacterBackToWhereTypingBegan) {
  diarkes::locate(console, 7, 75);
  terminal.type(letters(12)).type("\x1b").type("\r");
  EXPECT_EQ(read("", false), "");

  ASSERT_EQ(waits.size(), 3u);
  EXPECT_EQ(waits[1].cursorRow, 8);
  EXPECT_EQ(waits[1].cursorColumn, 7);
  EXPECT_EQ(rowText(waits[2], 7), std::string(80, ' '));
  EXPECT_EQ(rowText(waits[2], 8), std::string(80, ' '));
  EXPECT_EQ(waits[2].cursorRow, 7);
  EXPECT_EQ(waits[2].cursorColumn, 75);
  EXPECT_EQ(console.screen.cursorRow, 8);
}

TEST_F(KeyboardTest, LineKeepsTheFirst255Characters) {
  const std::string typed = letters(300);
  terminal.type(typed + "\r");
  EXPECT_EQ(read("", false), typed.substr(0, 255));
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(rowText(console.screen, row),
              typed.substr(static_cast<std::size_t>(row - 1) * 80, 80));
  }
  EXPECT_EQ(rowText(console.screen, 4), rowWith(1, typed.substr(240, 15)));
  EXPECT_EQ(rowText(console.screen, 5), std::string(80, ' '));
  EXPECT_EQ(console.screen.cursorRow, 5);
}

TEST_F(KeyboardTest, FullLineStillTakesBackspace) {
  terminal.type(letters(256) + "\bZ\r");
  EXPECT_EQ(read("", false), letters(254) + "Z");
}

TEST_F(KeyboardTest, KeysTypedAheadAreTakenWithoutWaiting) {
  terminal.typeAhead("7\r");
  EXPECT_EQ(read("", false), "7");
  EXPECT_TRUE(waits.empty());
}

TEST_F(KeyboardTest, InterruptWhileTypingEndsTheRunAtOnce) {
  diarkes::locate(console, 21, 1);
  terminal.type("abc").interrupt().type("d\r");
  try {
    read("month", true);
    FAIL() << "the run went on";
  } catch (const RunEnded& ended) {
    EXPECT_TRUE(ended.byEndRun);
    EXPECT_EQ(rowText(ended.screen, 21), rowWith(1, "month? abc"));
    EXPECT_TRUE(ended.screen.cursorVisible);
    EXPECT_EQ(ended.screen.cursorRow, 21);
    EXPECT_EQ(ended.screen.cursorColumn, 11);
  }
}

TEST_F(KeyboardTest, RunOfKeysEndsWhenTheScriptDoes) {
  terminal.type("ab");
  try {
    read("", false);
    FAIL() << "the run went on";
  } catch (const RunEnded& ended) {
    EXPECT_FALSE(ended.byEndRun);
    EXPECT_EQ(rowText(ended.screen, 1), rowWith(1, "ab"));
  }
}

// pollKey hands on each key as the keyboard delivered it, with and without
// a character, and takes it away; the named keys have the PC's codes.
TEST_F(KeyboardTest, PollKeyGivesTheKeyPressed) {
  const struct {
    Key pressed;
    int code;
    int scanCode;
  } cases[] = {{diarkes::keys::enter, 13, 0},
               {diarkes::keys::leftArrow, 0, 75},
               {f1, 0, 59},
               {{3}, 3, 0},
               {diarkes::keys::plus, '+', 0},
               {{0x8A}, 0x8A, 0},
               {{0, 13}, 0, 13}};
  for (const auto& c : cases) {
    terminal.press({c.pressed});
    terminal.deliverBatch();
    const std::optional<Key> key = diarkes::pollKey(console);
    ASSERT_TRUE(key.has_value()) << c.code << "/" << c.scanCode;
    EXPECT_EQ(key->code, c.code);
    EXPECT_EQ(key->scanCode, c.scanCode);
    EXPECT_FALSE(terminal.keyWaiting());
  }
  EXPECT_EQ(terminal.presentCount(), 0);
  EXPECT_FALSE(console.screen.cursorVisible);
}

TEST_F(KeyboardTest, PollKeyWithNoKeyReturnsAtOnceAndWaitsForNothing) {
  terminal.type("x");
  EXPECT_EQ(diarkes::pollKey(console), std::nullopt);
  EXPECT_TRUE(waits.empty());  // the scripted key was not asked for
}

TEST_F(KeyboardTest, PollKeyIgnoresTheInterruptWhileNoKeyWaits) {
  terminal.interrupt();
  terminal.deliverBatch();
  ASSERT_TRUE(terminal.breakRequested());
  EXPECT_EQ(diarkes::pollKey(console), std::nullopt);
}

// The key wait of the month view: the interrupt changes nothing until the
// next key, which ends the run and is thrown away with the rest.
TEST_F(KeyboardTest, InterruptDuringKeyWaitTakesEffectAtTheNextKey) {
  diarkes::printText(console, "view");
  terminal.interrupt().type("+-\r");
  try {
    diarkes::waitForKey(console);
    FAIL() << "the run went on";
  } catch (const RunEnded& ended) {
    EXPECT_TRUE(ended.byEndRun);
    EXPECT_EQ(rowText(ended.screen, 1), rowWith(1, "view"));
  }
  EXPECT_FALSE(terminal.keyWaiting());
}

// The view's key wait goes on waiting for a key once the interrupt stands
// (a wait that returned for it would have to loop, burning the processor),
// while a line being typed asks to be woken by the interrupt itself.
TEST_F(KeyboardTest, OnlyTheLineWaitIsWokenByTheInterrupt) {
  terminal.interrupt().interrupt().type("+");
  EXPECT_THROW(diarkes::waitForKey(console), RunEnded);
  EXPECT_EQ(
      terminal.waitsFor(),
      (std::vector<WakeOn>{WakeOn::keyOnly, WakeOn::keyOnly, WakeOn::keyOnly}));

  ScriptedTerminal lineTerminal;
  TonePlayer lineTones{lineTerminal, lineTerminal};
  Console lineConsole{lineTerminal, lineTones};
  lineTerminal.interrupt();
  EXPECT_THROW(diarkes::readLine(lineConsole, "", false), RunEnded);
  EXPECT_EQ(lineTerminal.waitsFor(),
            std::vector<WakeOn>{WakeOn::keyOrInterrupt});
}

TEST_F(KeyboardTest, CheckBreakDiscardsWaitingKeys) {
  terminal.interrupt();
  terminal.deliverBatch();
  terminal.typeAhead("abc");
  EXPECT_THROW(diarkes::checkBreak(console), RunEnded);
  EXPECT_FALSE(terminal.keyWaiting());
}

TEST_F(KeyboardTest, CheckBreakWithoutInterruptChangesNothing) {
  terminal.typeAhead("abc");
  diarkes::checkBreak(console);
  EXPECT_EQ(diarkes::pollKey(console), Key{'a'});
}

// One wait a key: the screen presented once before the wait, the key it
// returns taken away.
TEST_F(KeyboardTest, WaitForKeyPresentsThenReturnsTheKey) {
  diarkes::printText(console, "drawn");
  terminal.type("+-");
  EXPECT_EQ(diarkes::waitForKey(console), Key{'+'});
  EXPECT_EQ(rowText(terminal.lastPresented(), 1), rowWith(1, "drawn"));
  EXPECT_FALSE(terminal.lastPresented().cursorVisible);
  EXPECT_EQ(terminal.presentCount(), 1);
  EXPECT_EQ(diarkes::pollKey(console), Key{'-'});
}

TEST_F(KeyboardTest, EndRunWaitsForTheToneAndShowsTheCursor) {
  // The second beep is queued while the first sounds, so they sound as one.
  terminal.holdTones();
  diarkes::beep(console);
  diarkes::beep(console);
  terminal.releaseTones();
  try {
    diarkes::endRun(console);
  } catch (const RunEnded& ended) {
    EXPECT_TRUE(ended.byEndRun);
    EXPECT_TRUE(ended.screen.cursorVisible);
  }
  EXPECT_EQ(terminal.tonesPlayed(), 2);
  EXPECT_EQ(terminal.soundStarts(), 1);
}

}  // namespace
