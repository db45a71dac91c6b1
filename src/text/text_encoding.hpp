// The terminal's character encoding: how a code page 737 cell is written to
// the terminal, and how a typed byte of a single-byte encoding is read back.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace diarkes {

// The terminal's character encoding: UTF-8, or a single-byte legacy encoding
// such as ISO-8859-7 or CP737 (any codeset iconv knows, mapped once at start).
class TextEncoding {
 public:
  static TextEncoding utf8();
  // From a codeset name such as "UTF-8", "ISO-8859-7", "ANSI_X3.4-1968";
  // falls back to ASCII-only when iconv doesn't know it.
  static TextEncoding forCodeset(std::string_view codeset);

  bool isUtf8() const;

  // The bytes that show a code page 737 code. A control code (below 32, or
  // 127) and a character the encoding lacks give the one-byte stand-in "?";
  // so does a character whose byte the codeset itself calls a control (C1 in
  // ISO-8859-x). The renderer settles control codes itself before it asks.
  std::string_view cellBytes(unsigned char cp737Code) const;

  // The bytes that show a UTF-8 text, as the command line writes it: "\n"
  // kept; any other control character and a malformed sequence shown as
  // "?"; a character the encoding lacks shown as a letter it has where one
  // stands close (ΐ as ϊ or else ι, an accented vowel as the plain one),
  // else as "?".
  std::string textBytes(std::string_view utf8) const;
  // True when textBytes gives the text as it is: a UTF-8 output, and a
  // text of printable ASCII, line feeds and two-byte characters only. Told
  // far faster than textBytes reads the text, it spares a long answer both
  // the reading and the copy.
  bool passesAsIs(std::string_view utf8) const;

  // Single-byte encodings: the code page 737 code of an input byte >= 128,
  // or nothing.
  std::optional<unsigned char> cp737FromInputByte(unsigned char byte) const;

  // Single-byte encodings: the Unicode code point an input byte >= 128
  // stands for (a C1 control in ISO-8859-x, a letter code page 737 may
  // lack), or nothing where the codeset leaves the byte undefined.
  std::optional<char32_t> unicodeFromInputByte(unsigned char byte) const;

 private:
  TextEncoding() = default;

  // A single-byte encoding's byte for a character that is no control, a
  // stand-in's when it lacks the character, or "?".
  char byteFor(char32_t codePoint) const;

  // The bytes of one cell: the UTF-8 form of a code page 737 character
  // takes at most three. Fixed size, so that an encoding is copied and
  // made without an allocation or a constructor a cell.
  struct CellBytes {
    std::array<char, 3> bytes{};
    unsigned char length = 0;
  };
  // Sets a cell's bytes; "?" for bytes longer than a cell holds.
  void setCell(std::size_t code, std::string_view bytes);
  // The cells of UTF-8 output, made when the program is compiled.
  static constexpr std::array<CellBytes, 256> utf8Cells();

  bool utf8_ = false;
  // Output bytes of each code page 737 code.
  std::array<CellBytes, 256> cells_{};
  // Code page 737 code of each input byte; 0 where the byte means nothing.
  std::array<unsigned char, 256> input_{};
  // Code point of each input byte; 0 where the byte is undefined.
  std::array<char32_t, 256> inputUnicode_{};
};

// What the process's locale set-up saw, as plain values, so that the choice
// of encoding can be made without installed locales.
struct LocaleFacts {
  bool localeSet = false;    // setlocale(LC_CTYPE, "") succeeded
  std::string_view codeset;  // nl_langinfo(CODESET) after it
  // The environment's LC_ALL, LC_CTYPE and LANG; "" when unset or empty.
  std::string_view lcAll;
  std::string_view lcCtype;
  std::string_view lang;
};

// The codeset the terminal is written and read in:
// - the locale's codeset when the locale was set and names more than ASCII;
// - UTF-8 for the C and POSIX locales (ASCII says nothing of the terminal);
// - when the locale could not be set (not installed): the codeset named
//   after the dot of the first of LC_ALL, LC_CTYPE, LANG that is set, when
//   iconv knows it, else UTF-8.
std::string chooseCodeset(const LocaleFacts& facts);

// The locale name the character type is taken from: the first of LC_ALL,
// LC_CTYPE and LANG that is set and not empty; "" when none is.
std::string_view characterTypeLocaleName(const LocaleFacts& facts);

// True where the locale name alone settles the codeset as UTF-8, installed
// or not: none, C, POSIX, or a name whose codeset part names UTF-8
// ("el_GR.UTF-8", "C.utf8"). chooseCodeset gives UTF-8 for each of them.
bool nameSettlesUtf8(std::string_view localeName);

// Takes LC_CTYPE (and only it) from the environment and gives the codeset
// chooseCodeset picks ("UTF-8" where the name settles it: then the locale
// is not set at all).
std::string localeCodeset();

// The encoding of localeCodeset(); the screen and every printed answer use
// it.
TextEncoding localeEncoding();

}  // namespace diarkes
