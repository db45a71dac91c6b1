/*
 * Feeds terminal byte strings to KeyDecoder and compares the keys that come out, either characters
 * with a code or scan keys with code 0. Bytes go in through feed(), expire() stands for the end of
 * the wait after an unfinished sequence, and nextKey() is read until it has nothing more to give.
 * The tables of cases run twice, once in one piece and once byte by byte, so the result may not
 * depend on how reads split the input. The single tests after them cover what the decoder holds
 * between calls, the terminal's own key strings, the erase character and other encodings.
 */
#include "console/terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/terminal/text_encoding.hpp"

namespace diarkes {

// Readable failures: "'a'" for a character key, "0+75" for a scan key.
void PrintTo(const Key& key, std::ostream* out) {
  // googletest finds this function through the namespace of Key, so it must stay in diarkes. int{}
  // makes the stream write a number; an unsigned char would come out as a raw character. The
  // letter a prints as "code 97".
  if (key.code != 0) {
    *out << "code " << int{key.code};
  } else {
    *out << "0+" << int{key.scanCode};
  }
}

namespace {

constexpr Key ch(unsigned char code) { return Key{code, 0}; }
constexpr Key sc(unsigned char scanCode) { return Key{0, scanCode}; }

// Takes only the finished keys; an unfinished sequence stays in the decoder, and tests may look at
// holdsPartial() afterwards.
std::vector<Key> drain(KeyDecoder& decoder) {
  std::vector<Key> keys;
  while (const auto key = decoder.nextKey()) {
    keys.push_back(*key);
  }
  return keys;
}

// Feeds the bytes in one piece, lets the Esc wait pass, takes every key.
std::vector<Key> decodeAll(
    const std::string& bytes,
    const TextEncoding& encoding = TextEncoding::utf8(),
    std::vector<std::pair<std::string, Key>> terminalKeys = {},
    unsigned char eraseChar = 127) {
  KeyDecoder decoder(std::move(terminalKeys), eraseChar, encoding);
  decoder.feed(bytes);
  // Without this a trailing Esc would still be held and give no key, since more bytes could turn
  // it into a sequence.
  decoder.expire();
  return drain(decoder);
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<Key> keys;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// googletest allows only letters, digits and underscores here and wants each name once per suite,
// hence f1 and f1Vt220 under Xterm. The same name may return under another prefix, as f1 does.
std::string caseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

class Decodes : public testing::TestWithParam<Case> {};

TEST_P(Decodes, InOnePiece) {
  EXPECT_EQ(decodeAll(GetParam().bytes), GetParam().keys);
}

// The same bytes arriving one at a time, with no wait passing between them,
// must give the same keys.
TEST_P(Decodes, ByteByByte) {
  KeyDecoder decoder({}, 127, TextEncoding::utf8());
  // Keys are not taken out between the bytes, so finished ones must queue up in order inside the
  // decoder.
  for (const char byte : GetParam().bytes) {
    decoder.feed(std::string(1, byte));
  }
  decoder.expire();
  EXPECT_EQ(drain(decoder), GetParam().keys);
}

// A modifier parameter is ignored: "1;5D" is plain left and "3;2~" plain delete. The numbers
// before ~ have gaps, so no single offset gives the scan code: F5 is 15 + 48 = 63, but F6 is 17 +
// 47 = 64. The keypad finals lie 0x40 above their character: r is 0x72 and gives 0x32, the digit
// 2, and M is 0x4D and gives 13.
INSTANTIATE_TEST_SUITE_P(
    Xterm, Decodes,
    testing::Values(
        Case{"left", "\x1b[D", {sc(scan::left)}},
        Case{"leftApplication", "\x1bOD", {sc(scan::left)}},
        Case{"ctrlLeft", "\x1b[1;5D", {sc(scan::left)}},
        Case{"up", "\x1b[A", {sc(scan::up)}},
        Case{"down", "\x1b[B", {sc(scan::down)}},
        Case{"rightApplication", "\x1bOC", {sc(scan::right)}},
        Case{"home", "\x1b[H", {sc(scan::home)}},
        Case{"endApplication", "\x1bOF", {sc(scan::end)}},
        Case{"insert", "\x1b[2~", {sc(scan::insert)}},
        Case{"delete", "\x1b[3~", {sc(scan::del)}},
        Case{"shiftDelete", "\x1b[3;2~", {sc(scan::del)}},
        Case{"pageUp", "\x1b[5~", {sc(scan::pageUp)}},
        Case{"pageDown", "\x1b[6~", {sc(scan::pageDown)}},
        Case{"f1", "\x1bOP", {sc(scan::f1)}},
        Case{"f1Vt220", "\x1b[11~", {sc(scan::f1)}},
        Case{"shiftF1", "\x1b[1;2P", {sc(scan::f1)}},
        Case{"f4", "\x1bOS", {sc(62)}}, Case{"f5", "\x1b[15~", {sc(63)}},
        Case{"f6", "\x1b[17~", {sc(64)}}, Case{"f9", "\x1b[20~", {sc(67)}},
        Case{"f10", "\x1b[21~", {sc(scan::f10)}},
        Case{"f11", "\x1b[23~", {sc(scan::f11)}},
        Case{"f12", "\x1b[24~", {sc(scan::f12)}},
        Case{"keypadPlus", "\x1bOk", {ch('+')}},
        Case{"keypadMinus", "\x1bOm", {ch('-')}},
        Case{"keypadEnter", "\x1bOM", {ch(13)}},
        Case{"keypadDigit", "\x1bOr", {ch('2')}},
        Case{"keysBetweenLetters",
             "a\x1b[Db\x1bOPc",
             {ch('a'), sc(scan::left), ch('b'), sc(scan::f1), ch('c')}}),
    caseName);

// The second [ would end an ordinary CSI sequence, so this form needs one more byte: A, C and E
// give F1, F3 and F5. An unknown letter there is swallowed with the rest, and only the x after it
// is left.
INSTANTIATE_TEST_SUITE_P(
    LinuxConsole, Decodes,
    testing::Values(Case{"f1", "\x1b[[A", {sc(scan::f1)}},
                    Case{"f3", "\x1b[[C", {sc(61)}},
                    Case{"f5", "\x1b[[E", {sc(63)}},
                    Case{"f6", "\x1b[17~", {sc(64)}},
                    Case{"home", "\x1b[1~", {sc(scan::home)}},
                    Case{"end", "\x1b[4~", {sc(scan::end)}},
                    Case{"left", "\x1b[D", {sc(scan::left)}},
                    Case{"unknownBracket", "\x1b[[Zx", {ch('x')}}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Vt100, Decodes,
    testing::Values(Case{"f1", "\x1bOP", {sc(scan::f1)}},
                    Case{"f2", "\x1bOQ", {sc(60)}},
                    Case{"f3", "\x1bOR", {sc(61)}},
                    Case{"up", "\x1bOA", {sc(scan::up)}},
                    Case{"left", "\x1bOD", {sc(scan::left)}}),
    caseName);

// Expected codes are code page 737. Malformed UTF-8 gives no key, but must not take the next good
// character with it: after a lead byte 0xCE, the ( is still read. An Esc inside a character
// likewise drops the character and starts its own sequence. Enter and line feed stay distinct as
// 13 and 10.
INSTANTIATE_TEST_SUITE_P(
    Characters, Decodes,
    testing::Values(
        Case{"letter", "a", {ch('a')}}, Case{"enter", "\r", {ch(13)}},
        Case{"lineFeed", "\n", {ch(10)}}, Case{"tab", "\t", {ch(9)}},
        Case{"delAsBackspace", "\x7f", {ch(8)}},
        Case{"ctrlHAsBackspace", "\x08", {ch(8)}},
        Case{"ctrlC", "\x03", {ch(3)}}, Case{"ctrlS", "\x13", {ch(19)}},
        Case{"greekWithAccent", "ά", {ch(0xE1)}},
        Case{"capitalOmega", "Ω", {ch(0x97)}},
        Case{"greekWord", "Αβγ", {ch(0x80), ch(0x99), ch(0x9A)}},
        Case{"degreeSign", "°", {ch(0xF8)}},
        Case{"noBreakSpace", "\xC2\xA0", {ch(0xFF)}},
        Case{"notInCodePage", "a€b", {ch('a'), ch('b')}},
        Case{"fourByteNotInCodePage", "😀x", {ch('x')}},
        Case{"brokenCharacter", "\xCE(", {ch('(')}},
        Case{"overlongSlash", "\xC0\xAF/", {ch('/')}},
        Case{"overlongThreeBytes", "\xE0\x80\xAFz", {ch('z')}},
        Case{"surrogate", "\xED\xA0\x80z", {ch('z')}},
        Case{"beyondUnicode", "\xF4\x90\x80\x80z", {ch('z')}},
        Case{"loneContinuation", "\x80\xBFz", {ch('z')}},
        Case{"cutOffCharacter", "a\xCE", {ch('a')}},
        Case{"characterCutByEsc", "\xCE\x1b[D", {sc(scan::left)}}),
    caseName);

// Esc before a letter or digit is read as Alt and gives one scan key, the letter's case not
// mattering; before Enter or a Greek letter it stays a key of its own. Unknown sequences are
// swallowed up to their final byte, so only x remains. A control byte inside a sequence ends it
// and is still delivered. Some literals are split because a hex escape would otherwise take in a
// following a, 1 or 0.
INSTANTIATE_TEST_SUITE_P(
    Escape, Decodes,
    testing::Values(
        Case{"loneEsc", "\x1b", {ch(27)}},
        Case{"escEsc", "\x1b\x1b", {ch(27), ch(27)}},
        Case{"escThenSequence", "\x1b\x1b[D", {ch(27), sc(scan::left)}},
        Case{"escThenEnter", "\x1b\r", {ch(27), ch(13)}},
        Case{"escThenGreek", "\x1bά", {ch(27), ch(0xE1)}},
        Case{"altA",
             "\x1b"
             "a",
             {sc(30)}},
        Case{"altShiftQ", "\x1bQ", {sc(16)}}, Case{"altM", "\x1bm", {sc(50)}},
        Case{"alt1",
             "\x1b"
             "1",
             {sc(120)}},
        Case{"alt0",
             "\x1b"
             "0",
             {sc(129)}},
        Case{"altPunctuation", "\x1b!x", {ch('x')}},
        Case{"unknownTilde", "\x1b[99~x", {ch('x')}},
        Case{"hugeParameter", "\x1b[99999999999999999999~x", {ch('x')}},
        Case{"unknownFinal", "\x1b[1;5Zx", {ch('x')}},
        Case{"deviceReply", "\x1b[?1;2cx", {ch('x')}},
        Case{"mouseReport", "\x1b[<0;12;5Mx", {ch('x')}},
        Case{"pasteBracket", "\x1b[200~hi\x1b[201~", {ch('h'), ch('i')}},
        Case{"unknownSs3", "\x1bOzx", {ch('x')}},
        Case{"cutOffCsi", "\x1b[1;5", {}}, Case{"cutOffSs3", "\x1bO", {}},
        Case{"csiBrokenByControl", "\x1b[1\rx", {ch(13), ch('x')}},
        Case{"csiBrokenByEsc", "\x1b[1\x1b[C", {sc(scan::right)}},
        Case{"runawayCsi", "\x1b[" + std::string(100, '1') + "Ax", {ch('x')}}),
    caseName);

TEST(KeyDecoder, LoneEscWaitsForTheWaitToPass) {
  KeyDecoder decoder({}, 127, TextEncoding::utf8());
  decoder.feed("\x1b");
  EXPECT_TRUE(decoder.holdsPartial());
  EXPECT_EQ(decoder.nextKey(), std::nullopt);
  decoder.expire();
  EXPECT_FALSE(decoder.holdsPartial());
  EXPECT_EQ(drain(decoder), std::vector<Key>{ch(27)});
}

TEST(KeyDecoder, RestOfSequenceWithinTheWaitCompletesIt) {
  KeyDecoder decoder({}, 127, TextEncoding::utf8());
  decoder.feed("\x1b");
  ASSERT_TRUE(decoder.holdsPartial());
  decoder.feed("[D");
  EXPECT_FALSE(decoder.holdsPartial());
  EXPECT_EQ(drain(decoder), std::vector<Key>{sc(scan::left)});
}

// The second Esc proves that the first began no sequence, so the first needs no wait. The second
// is held in its turn.
TEST(KeyDecoder, EscBeforeEscIsDeliveredAtOnce) {
  KeyDecoder decoder({}, 127, TextEncoding::utf8());
  decoder.feed("\x1b\x1b");
  EXPECT_EQ(drain(decoder), std::vector<Key>{ch(27)});
  EXPECT_TRUE(decoder.holdsPartial());
}

TEST(KeyDecoder, PartialCharacterIsHeldUntilComplete) {
  KeyDecoder decoder({}, 127, TextEncoding::utf8());
  decoder.feed("\xCE");
  EXPECT_TRUE(decoder.holdsPartial());
  EXPECT_EQ(decoder.nextKey(), std::nullopt);
  // 0xCE 0xAC is ά, so the two reads together give the single code 0xE1.
  decoder.feed("\xAC");
  EXPECT_FALSE(decoder.holdsPartial());
  EXPECT_EQ(drain(decoder), std::vector<Key>{ch(0xE1)});
}

// What expire() drops must not come back as loose characters, and the
// decoder must read what follows normally.
TEST(KeyDecoder, ExpiredPartsLeaveNothingBehind) {
  // Each part would change the meaning of the x if it were kept: after ESC O, for instance, x
  // would be swallowed as an unknown final byte.
  for (const std::string partial :
       {"\x1b[1;5", "\x1bO", "\x1b[[", "\xE2\x94"}) {
    KeyDecoder decoder({}, 127, TextEncoding::utf8());
    decoder.feed(partial);
    EXPECT_TRUE(decoder.holdsPartial()) << testing::PrintToString(partial);
    decoder.expire();
    decoder.feed("x");
    EXPECT_EQ(drain(decoder), std::vector<Key>{ch('x')})
        << testing::PrintToString(partial);
    EXPECT_FALSE(decoder.holdsPartial());
  }
}

// A sequence that never ends is dropped once it grows too long, and the rest
// of it is swallowed as it arrives: no digit of it becomes a key.
TEST(KeyDecoder, RunawaySequenceAcrossReadsIsSwallowedWhole) {
  KeyDecoder decoder({}, 127, TextEncoding::utf8());
  decoder.feed("\x1b[");
  // 100 reads of 41 bytes make 4100 bytes of parameters. holdsPartial() must stay true throughout,
  // because the decoder is still inside the sequence even after dropping its text; A finally ends
  // it.
  for (int read = 0; read < 100; ++read) {
    decoder.feed(std::string(40, '1') + ";");
    EXPECT_TRUE(decoder.holdsPartial());
  }
  decoder.feed("Ax");
  EXPECT_EQ(drain(decoder), std::vector<Key>{ch('x')});
  EXPECT_FALSE(decoder.holdsPartial());
}

TEST(KeyDecoder, RunawaySequenceEndsAtTheWait) {
  KeyDecoder decoder({}, 127, TextEncoding::utf8());
  decoder.feed("\x1b[" + std::string(50, '2'));
  decoder.expire();
  // Were the decoder still skipping, this 5 would be taken as one more parameter digit and lost.
  decoder.feed("5");
  EXPECT_EQ(drain(decoder), std::vector<Key>{ch('5')});
}

TEST(KeyDecoder, EraseCharacterIsBackspace) {
  // 0x15 becomes Backspace only because it is passed as the erase character.
  EXPECT_EQ(decodeAll("\x15", TextEncoding::utf8(), {}, 0x15),
            std::vector<Key>{ch(8)});
  // 8 and 127 stay Backspace whatever VERASE says.
  EXPECT_EQ(decodeAll("\x08\x7f", TextEncoding::utf8(), {}, 0x15),
            (std::vector<Key>{ch(8), ch(8)}));
  // A disabled VERASE (0) does not turn Ctrl+@ into Backspace.
  EXPECT_EQ(decodeAll(std::string(1, '\0'), TextEncoding::utf8(), {}, 0),
            std::vector<Key>{ch(0)});
}

TEST(KeyDecoder, TerminalKeyStringsAreKnownAndComeFirst) {
  const std::vector<std::pair<std::string, Key>> terminalKeys = {
      {"\x1b[M", sc(scan::insert)},    // a CSI the usual tables lack
      {"\x1bOw", sc(scan::end)},       // before the keypad digit 7
      {"\x1b[[[A", sc(scan::pageUp)},  // longer than the usual sequences
      {"\x1b[11;7~", sc(scan::f12)},   // longer than a usual one it extends
  };
  // All strings arrive in one feed, so each match must also end at the right byte. The closing ESC
  // [ 11 ~ shares its start with the longer F12 entry and must still be F1.
  EXPECT_EQ(decodeAll("\x1b[M\x1bOw\x1b[[[A\x1b[11;7~\x1b[11~",
                      TextEncoding::utf8(), terminalKeys),
            (std::vector<Key>{sc(scan::insert), sc(scan::end), sc(scan::pageUp),
                              sc(scan::f12), sc(scan::f1)}));
}

TEST(KeyDecoder, EightBitTerminalKeyInSingleByteEncoding) {
  // The terminal's string is matched before bytes are read as characters, so 0x9B starts a key
  // here although it is not Esc. 0xC1 follows as an ordinary Α.
  const auto greek = TextEncoding::forCodeset("ISO-8859-7");
  EXPECT_EQ(decodeAll("\x9b"
                      "D\xC1",
                      greek,
                      {{"\x9b"
                        "D",
                        sc(scan::left)}}),
            (std::vector<Key>{sc(scan::left), ch(0x80)}));
}

TEST(KeyDecoder, SingleByteEncodingGivesCodePageCodes) {
  const auto greek = TextEncoding::forCodeset("ISO-8859-7");
  // ά, Ω, Α, σ, ς in ISO-8859-7; 0xAE and 0xFF are unassigned there.
  EXPECT_EQ(decodeAll("\xDC\xD9\xC1\xF3\xF2\xAE\xFFz", greek),
            (std::vector<Key>{ch(0xE1), ch(0x97), ch(0x80), ch(0xA9), ch(0xAA),
                              ch('z')}));
}

TEST(KeyDecoder, AsciiOnlyEncodingDropsEightBitBytes) {
  const auto ascii = TextEncoding::forCodeset("ANSI_X3.4-1968");
  EXPECT_EQ(decodeAll("a\xC1\xDC"
                      "b",
                      ascii),
            (std::vector<Key>{ch('a'), ch('b')}));
}

// The paste is 15000 bytes in a single feed and must give 10000 keys: the length limit on
// sequences does not apply to plain text.
TEST(KeyDecoder, LongPasteDecodesEveryCharacter) {
  std::string paste;
  std::vector<Key> expected;
  for (int i = 0; i < 5000; ++i) {
    paste += "aω";
    expected.push_back(ch('a'));
    expected.push_back(ch(0xE0));
  }
  EXPECT_EQ(decodeAll(paste), expected);
}

}  // namespace
}  // namespace diarkes
