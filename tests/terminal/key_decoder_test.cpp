#include "terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "terminal/key_sequences.hpp"
#include "text/text_encoding.hpp"

namespace diarkes {

// Readable failures: "'a'" for a character key, "0+75" for a scan key.
void PrintTo(const Key& key, std::ostream* out) {
  if (key.code != 0) {
    *out << "code " << int{key.code};
  } else {
    *out << "0+" << int{key.scanCode};
  }
}

namespace {

constexpr Key ch(unsigned char code) { return Key{code, 0}; }
constexpr Key sc(unsigned char scanCode) { return Key{0, scanCode}; }
constexpr Key unknown = sc(scan::unknown);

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
  decoder.expire();
  return drain(decoder);
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<Key> keys;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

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
  for (const char byte : GetParam().bytes) {
    decoder.feed(std::string(1, byte));
  }
  decoder.expire();
  EXPECT_EQ(drain(decoder), GetParam().keys);
}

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
        Case{"ctrlF2", "\x1b[1;5Q", {sc(scan::f2)}},
        Case{"shiftF4", "\x1b[1;2S", {sc(scan::f4)}},
        Case{"shiftF1Ss3", "\x1bO2P", {sc(scan::f1)}},
        Case{"end", "\x1b[F", {sc(scan::end)}}, Case{"f4", "\x1bOS", {sc(62)}},
        Case{"f5", "\x1b[15~", {sc(63)}}, Case{"f6", "\x1b[17~", {sc(64)}},
        Case{"f9", "\x1b[20~", {sc(67)}},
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

INSTANTIATE_TEST_SUITE_P(
    LinuxConsole, Decodes,
    testing::Values(Case{"f1", "\x1b[[A", {sc(scan::f1)}},
                    Case{"f3", "\x1b[[C", {sc(61)}},
                    Case{"f5", "\x1b[[E", {sc(63)}},
                    Case{"f6", "\x1b[17~", {sc(64)}},
                    Case{"home", "\x1b[1~", {sc(scan::home)}},
                    Case{"end", "\x1b[4~", {sc(scan::end)}},
                    Case{"left", "\x1b[D", {sc(scan::left)}},
                    Case{"unknownBracket", "\x1b[[Zx", {unknown, ch('x')}}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Rxvt, Decodes,
    testing::Values(Case{"home", "\x1b[7~", {sc(scan::home)}},
                    Case{"end", "\x1b[8~", {sc(scan::end)}}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Vt100, Decodes,
    testing::Values(Case{"f1", "\x1bOP", {sc(scan::f1)}},
                    Case{"f2", "\x1bOQ", {sc(60)}},
                    Case{"f3", "\x1bOR", {sc(61)}},
                    Case{"up", "\x1bOA", {sc(scan::up)}},
                    Case{"left", "\x1bOD", {sc(scan::left)}}),
    caseName);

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
        Case{"notInCodePage", "a€b", {ch('a'), unknown, ch('b')}},
        Case{"fourByteNotInCodePage", "😀x", {unknown, ch('x')}},
        Case{"latinWithAccent", "é", {unknown}},
        Case{"cyrillic", "ж", {unknown}},
        Case{"combiningAccent", "a\u0301", {ch('a'), unknown}},
        // U+0085, a C1 control written in UTF-8, is no typed character.
        Case{"c1Control", "\xC2\x85x", {ch('x')}},
        Case{"brokenCharacter", "\xCE(", {ch('(')}},
        Case{"overlongSlash", "\xC0\xAF/", {ch('/')}},
        Case{"overlongThreeBytes", "\xE0\x80\xAFz", {ch('z')}},
        Case{"surrogate", "\xED\xA0\x80z", {ch('z')}},
        Case{"beyondUnicode", "\xF4\x90\x80\x80z", {ch('z')}},
        Case{"loneContinuation", "\x80\xBFz", {ch('z')}},
        Case{"cutOffCharacter", "a\xCE", {ch('a')}},
        Case{"characterCutByEsc", "\xCE\x1b[D", {sc(scan::left)}}),
    caseName);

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
        Case{"altPunctuation", "\x1b!x", {unknown, ch('x')}},
        Case{"pasteBracket", "\x1b[200~hi\x1b[201~", {ch('h'), ch('i')}},
        Case{"cutOffCsi", "\x1b[1;5", {}}, Case{"cutOffSs3", "\x1bO2", {}},
        Case{"csiBrokenByControl", "\x1b[1\rx", {ch(13), ch('x')}},
        Case{"csiBrokenByEsc", "\x1b[1\x1b[C", {sc(scan::right)}},
        Case{"runawayCsi", "\x1b[" + std::string(100, '1') + "Ax", {ch('x')}}),
    caseName);

// Complete sequences no table knows, and Alt with a key that has no Alt
// code: keys without a character, so that they get an answer.
INSTANTIATE_TEST_SUITE_P(
    Unknown, Decodes,
    testing::Values(
        Case{"shiftTab", "\x1b[Z", {unknown}},
        Case{"shiftF1OnLinux", "\x1b[25~", {unknown}},
        Case{"unknownTilde", "\x1b[99~x", {unknown, ch('x')}},
        Case{
            "hugeParameter", "\x1b[99999999999999999999~x", {unknown, ch('x')}},
        Case{"unknownFinal", "\x1b[1;5Zx", {unknown, ch('x')}},
        Case{"subParameters", "\x1b[1:2Ax", {unknown, ch('x')}},
        Case{"intermediate", "\x1b[1 qx", {unknown, ch('x')}},
        Case{"keypadBegin", "\x1b[E", {unknown}},
        Case{"unknownSs3", "\x1bOzx", {unknown, ch('x')}},
        // Esc and one character with nothing after it within the wait is
        // Alt with that key, even where the character could begin more.
        Case{"altBracket", "\x1b[", {unknown}},
        Case{"altShiftO", "\x1bO", {sc(24)}},
        Case{"altRightBracket", "\x1b]", {unknown}},
        Case{"altShiftP", "\x1bP", {sc(25)}},
        Case{"altShiftX", "\x1bX", {sc(45)}},
        Case{"altCaret", "\x1b^", {unknown}},
        Case{"altUnderscore", "\x1b_", {unknown}}),
    caseName);

// What a terminal sends of its own, asked or not: no key, and no byte of it
// read as a character.
INSTANTIATE_TEST_SUITE_P(
    Reports, Decodes,
    testing::Values(
        Case{"oscColourAtBel", "\x1b]11;rgb:0000/0000/0000\x07x", {ch('x')}},
        Case{"oscColourAtSt", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\x", {ch('x')}},
        Case{"oscTitleInGreek",
             "\x1b]l\xCE\xA4\xCE\xAF\xCF\x84\xCE\xBB\xCE\xBF\xCF\x82\x1b\\x",
             {ch('x')}},
        Case{"dcsReply", "\x1bP1$r0m\x1b\\x", {ch('x')}},
        Case{"dcsNotEndedByBel",
             "\x1bP+q54\x07"
             "43\x1b\\x",
             {ch('x')}},
        Case{"apc", "\x1b_Gi=1;OK\x1b\\x", {ch('x')}},
        Case{"pm", "\x1b^12\x1b\\x", {ch('x')}},
        Case{"sos", "\x1bX+-\x1b\\x", {ch('x')}},
        Case{"emptyOsc", "\x1b]\x07x", {ch('x')}},
        Case{"oscCancelled", "\x1b]0;ab\x18x", {ch('x')}},
        Case{"oscSubstituted", "\x1b]0;ab\x1ax", {ch('x')}},
        // An Esc that does not begin ST ends the string and begins a key.
        Case{"oscCutByKey", "\x1b]0;ab\x1b[Dx", {sc(scan::left), ch('x')}},
        Case{"oscCutByEsc", "\x1b]0;ab\x1b\x1b", {ch(27), ch(27)}},
        Case{"x10Mouse", "\x1b[M !!x", {ch('x')}},
        Case{"x10MouseFarRight", "\x1b[M#\xFF\xFFx", {ch('x')}},
        Case{"x10MouseCutByEnter", "\x1b[M !\rx", {ch(13), ch('x')}},
        Case{"sgrMousePressRelease", "\x1b[<0;12;5M\x1b[<0;12;5mx", {ch('x')}},
        Case{"cursorPosition", "\x1b[12;40Rx", {ch('x')}},
        // Shift+F3 of some terminals; a report unless the terminal's own
        // key strings name it.
        Case{"cursorPositionLikeShiftF3", "\x1b[1;2Rx", {ch('x')}},
        // The 8-bit forms as UTF-8 characters: CSI U+009B, OSC U+009D, ST
        // U+009C; a degree sign inside the string does not end it.
        Case{"cursorPositionUtf8Csi",
             "\xC2\x9B"
             "12;40Rx",
             {ch('x')}},
        Case{"leftUtf8Csi",
             "\xC2\x9B"
             "D",
             {sc(scan::left)}},
        Case{"oscUtf8",
             "\xC2\x9D"
             "0;20\xC2\xB0\xC2\x9Cx",
             {ch('x')}},
        Case{"oscUtf8CutSt", "\x1b]0;\xC2", {}},
        Case{"deviceAttributes", "\x1b[?1;2cx", {ch('x')}},
        Case{"secondaryAttributes", "\x1b[>41;350;0cx", {ch('x')}}),
    caseName);

// Every entry of the fixed table is reached: its 7-bit form, and the 8-bit
// CSI or SS3 as a UTF-8 character in place of "Esc [" or "Esc O", give the
// entry's key, and the reports and replies the decoder reads first hide
// none of them.
TEST(KeyDecoder, EveryFixedSequenceGivesItsKey) {
  for (const key_sequences::FixedKey& entry : key_sequences::fixedKeyTable()) {
    const std::string_view afterEsc = entry.afterEsc();
    const Key key = entry.key;
    std::vector<std::string> forms = {std::string("\x1b").append(afterEsc)};
    if (afterEsc.size() > 1 && afterEsc[0] == '[') {
      forms.push_back(std::string("\xC2\x9B").append(afterEsc.substr(1)));
    } else if (afterEsc.size() > 1 && afterEsc[0] == 'O') {
      forms.push_back(std::string("\xC2\x8F").append(afterEsc.substr(1)));
    }
    for (const std::string& bytes : forms) {
      EXPECT_EQ(decodeAll(std::string(bytes).append("x")),
                (std::vector<Key>{key, ch('x')}))
          << testing::PrintToString(bytes);
    }
  }
}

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
  decoder.feed("\xAC");
  EXPECT_FALSE(decoder.holdsPartial());
  EXPECT_EQ(drain(decoder), std::vector<Key>{ch(0xE1)});
}

// What expire() drops must not come back as loose characters, and the
// decoder must read what follows normally.
TEST(KeyDecoder, ExpiredPartsLeaveNothingBehind) {
  for (const std::string partial :
       {"\x1b[1;5", "\x1bO2", "\x1b[[", "\xE2\x94", "\x1b]0;ab", "\x1bP1$",
        "\x1b]0;ab\x1b", "\x1b[M!",
        "\xC2\x9D"
        "0;\xC2"}) {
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
  decoder.feed("5");
  EXPECT_EQ(drain(decoder), std::vector<Key>{ch('5')});
}

// A terminal's reply may come in several reads; no byte of its tail may be
// read as keys.
TEST(KeyDecoder, ControlStringAcrossReadsIsConsumedWhole) {
  KeyDecoder decoder({}, 127, TextEncoding::utf8());
  for (const char* read : {"\x1b]11;rgb:", "0000/00", "00/0000", "\x1b"}) {
    decoder.feed(read);
    EXPECT_TRUE(decoder.holdsPartial()) << read;
    EXPECT_EQ(decoder.nextKey(), std::nullopt) << read;
  }
  decoder.feed("\\x");
  EXPECT_EQ(drain(decoder), std::vector<Key>{ch('x')});
  EXPECT_FALSE(decoder.holdsPartial());
}

// A string that stops coming without its terminator ends at the wait: the
// keys typed afterwards are keys again.
TEST(KeyDecoder, OpenControlStringEndsAtTheWait) {
  KeyDecoder decoder({}, 127, TextEncoding::utf8());
  decoder.feed("\x1bP1$r");
  decoder.expire();
  EXPECT_FALSE(decoder.holdsPartial());
  decoder.feed("+");
  EXPECT_EQ(drain(decoder), std::vector<Key>{ch('+')});
}

// A string that never ends but keeps coming swallows a bounded number of
// bytes, however it is cut into reads, and holds none of them.
TEST(KeyDecoder, EndlessControlStringSwallowsABoundedAmount) {
  constexpr std::size_t sent = 3 * maxControlStringLength;
  for (const std::size_t read : {std::size_t{1}, std::size_t{512}, sent}) {
    KeyDecoder decoder({}, 127, TextEncoding::utf8());
    decoder.feed("\x1b]52;c;");
    const std::string body(sent, 'A');
    for (std::size_t at = 0; at < sent; at += read) {
      decoder.feed(std::string_view(body).substr(at, read));
    }
    const std::vector<Key> keys = drain(decoder);
    // The introducer's parameters count as bytes of the string.
    EXPECT_EQ(keys.size(), sent + 5 - maxControlStringLength - 1) << read;
    EXPECT_EQ(keys.back(), ch('A'));
  }
}

// Where the terminal's own strings name "CSI 1 ; 2 R" (Shift+F3 on xterm) it
// is that key; any other cursor-position report is still no key. A terminal
// whose F1 is "Esc P" has F1 at once, with no control string begun.
TEST(KeyDecoder, TerminalKeyStringsComeBeforeReports) {
  EXPECT_EQ(decodeAll("\x1b[1;2R\x1b[12;40R", TextEncoding::utf8(),
                      {{"\x1b[1;2R", sc(61)}}),
            std::vector<Key>{sc(61)});
  KeyDecoder vt52({{"\x1bP", sc(scan::f1)}}, 127, TextEncoding::utf8());
  vt52.feed("\x1bPa");
  EXPECT_EQ(drain(vt52), (std::vector<Key>{sc(scan::f1), ch('a')}));
  EXPECT_FALSE(vt52.holdsPartial());
}

// In ISO-8859-7 the bytes 0x80..0x9F are the C1 controls: the 8-bit forms
// of CSI, OSC, DCS and ST.
TEST(KeyDecoder, EightBitControlsInIso88597) {
  const auto greek = TextEncoding::forCodeset("ISO-8859-7");
  EXPECT_EQ(decodeAll("\x9d"
                      "0;title\x07\xC1\x90"
                      "1$r\x9c\xC2\x9b"
                      "12;40R\x9b"
                      "D\x9b"
                      "Z\x9c\xC3",
                      greek),
            (std::vector<Key>{ch(0x80), ch(0x81), sc(scan::left), unknown,
                              ch(0x82)}));
}

// In code page 737 itself the same bytes are Greek letters.
TEST(KeyDecoder, EightBitBytesOfCodePage737AreLetters) {
  const auto cp737 = TextEncoding::forCodeset("CP737");
  EXPECT_EQ(decodeAll("\x9d\x90\x9b\x9c", cp737),
            (std::vector<Key>{ch(0x9d), ch(0x90), ch(0x9b), ch(0x9c)}));
}

TEST(KeyDecoder, SingleByteCharacterTheCodePageLacksIsUnknown) {
  const auto latin1 = TextEncoding::forCodeset("ISO-8859-1");
  // é, ß, then the ASCII letter.
  EXPECT_EQ(decodeAll("\xE9\xDFz", latin1),
            (std::vector<Key>{unknown, unknown, ch('z')}));
}

TEST(KeyDecoder, EraseCharacterIsBackspace) {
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
  EXPECT_EQ(decodeAll("\x1b[M\x1bOw\x1b[[[A\x1b[11;7~\x1b[11~",
                      TextEncoding::utf8(), terminalKeys),
            (std::vector<Key>{sc(scan::insert), sc(scan::end), sc(scan::pageUp),
                              sc(scan::f12), sc(scan::f1)}));
}

TEST(KeyDecoder, EightBitTerminalKeyInSingleByteEncoding) {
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
