/*
 * Checks TextEncoding in both directions: cellBytes() turns a code page 737 cell into the bytes
 * sent to the terminal, and cp737FromInputByte() turns a typed byte above ASCII into such a code.
 * The encoding is chosen by utf8() or by codeset name, and an unknown name falls back to ASCII.
 * Cells the terminal can't show become a question mark, and input without a counterpart gives
 * nullopt.
 */
#include "console/terminal/text_encoding.hpp"

#include <gtest/gtest.h>

#include <string>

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
  // In UTF-8 a single high byte is no character by itself, so this lookup has no answer for it.
  EXPECT_EQ(utf8.cp737FromInputByte(0xC1), std::nullopt);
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

// A cell without a byte in the codeset still fills its one column with ?, so the layout of the row
// holds.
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
    // The loop starts at 0xA0 because cells are never sent as 0x80 to 0x9F, so a round trip can't
    // be expected there.
    for (int byte = 0xA0; byte <= 0xFF; ++byte) {
      if (const auto code = encoding.cp737FromInputByte(byte)) {
        ++mapped;
        EXPECT_EQ(encoding.cellBytes(*code),
                  std::string(1, static_cast<char>(byte)))
            << codeset << " byte " << byte;
      }
    }
    // Without a minimum, an encoding that mapped nothing would pass, as the check above would not
    // run.
    EXPECT_GE(mapped, 70) << codeset;  // the Greek alphabet with its accents
  }
}

// Whatever the codeset, a cell is one byte on a single-byte terminal and
// never a control byte (C0, DEL, or C1, which 8-bit terminals obey).
TEST(TextEncoding, CellsAreOneShowableByte) {
  // The list mixes single-byte, multi-byte and shift-based codesets with an unknown name; the rule
  // holds for all of them.
  for (const char* codeset :
       {"ISO-8859-7", "CP1253", "ANSI_X3.4-1968", "CP737", "ISO-2022-JP",
        "UTF-16", "UTF-7", "EUC-JP", "no-such-codeset", ""}) {
    const auto encoding = TextEncoding::forCodeset(codeset);
    for (int code = 0x20; code <= 0xFF; ++code) {
      if (code == 0x7F) {
        continue;
      }
      const auto bytes = encoding.cellBytes(static_cast<unsigned char>(code));
      // ASSERT, because bytes[0] is read next.
      ASSERT_EQ(bytes.size(), 1u) << codeset << " code " << code;
      const auto byte = static_cast<unsigned char>(bytes[0]);
      EXPECT_TRUE(byte >= 0x20 && byte != 0x7F &&
                  !(byte >= 0x80 && byte <= 0x9F))
          << codeset << " code " << code << " byte " << int{byte};
    }
  }
}

// ASCII still passes through, while the Greek cell 0x80 becomes ? and high input bytes give no
// key.
TEST(TextEncoding, UnknownCodesetFallsBackToAscii) {
  const auto unknown = TextEncoding::forCodeset("no-such-codeset");
  EXPECT_FALSE(unknown.isUtf8());
  EXPECT_EQ(unknown.cellBytes('z'), "z");
  EXPECT_EQ(unknown.cellBytes(0x80), "?");
  EXPECT_EQ(unknown.cp737FromInputByte(0xC1), std::nullopt);
}

}  // namespace
}  // namespace diarkes
