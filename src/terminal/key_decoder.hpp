// Turns the bytes a terminal sends into key presses: characters become their
// code page 737 codes, key sequences become code 0 and a PC scan code.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/key.hpp"
#include "text/text_encoding.hpp"

namespace diarkes {

// A pure decoder: fed bytes and the passing of the short Esc wait, it gives
// keys.
//
// Every key the terminal sends gets an answer: a key sequence the decoder
// does not know, and a character code page 737 lacks, give code 0 and
// scan::unknown. Esc followed by a character within the wait is Alt with
// that key: a letter or digit gives the PC Alt scan code (Alt+A 30, Alt+1
// 120, ...), any other character scan::unknown.
//
// What the terminal sends of its own and no key makes is consumed whole and
// gives no key: ECMA-48 control strings (OSC, DCS, APC, PM, SOS, in their
// 7-bit forms and as C1 controls, one byte in ISO-8859-x or a character in
// UTF-8) up to their terminator, mouse reports (X10 "CSI M" and three bytes,
// SGR "CSI < ..."), cursor-position reports ("CSI row ; column R"), device
// replies
// ("CSI ? ...") and the bracketed-paste markers. A cut or malformed
// sequence gives no key either.
//
// The terminal's own key strings come before all of these rules, so a
// terminal whose Shift+F3 is "CSI 1 ; 2 R" has that key rather than a
// cursor-position report.
class KeyDecoder {
 public:
  // terminalKeys: the terminal's own key strings (from terminfo: kcuu1,
  // kcub1, kf1, khome, ...) with their Key; the usual xterm, Linux console
  // and VT100 sequences are always known besides them.
  // eraseChar: termios VERASE (Backspace arrives as 8 whether the terminal
  // sends 8, 127 or VERASE).
  KeyDecoder(std::vector<std::pair<std::string, Key>> terminalKeys,
             unsigned char eraseChar, const TextEncoding& encoding);

  void feed(std::string_view bytes);

  // The next complete key, if any.
  std::optional<Key> nextKey();

  // True while bytes are held that may still become a key or belong to a
  // control string (a lone Esc, a cut-off sequence, a partial UTF-8
  // character, an open control string): the caller waits briefly for more
  // bytes and calls expire() when none came.
  bool holdsPartial() const;

  // The wait has passed: a lone Esc becomes the Esc key (27), and Esc with
  // one character the Alt key, even when that character could begin a
  // sequence ("Esc [", "Esc O", "Esc ]", "Esc P", ...); anything else held,
  // a cut-off sequence, a partial character or an open control string, is
  // dropped whole.
  void expire();

 private:
  // What a single input byte of the encoding stands for.
  enum class ByteMeaning : unsigned char {
    undefined,  // no character: dropped
    character,  // a code page 737 character
    foreign,    // a character code page 737 lacks
    control,    // a C1 control (ISO-8859-x bytes 0x80..0x9F)
  };

  // How a control string ends.
  enum class StringEnd : unsigned char {
    none,    // not a control string
    st,      // at ST only
    stOrBel  // at ST or BEL (OSC)
  };

  // One decoded unit at the front of the held bytes: how many bytes it
  // takes (0: not complete yet), the key it gives, if any, and whether it
  // opens a control string.
  struct Step {
    std::size_t length = 0;
    std::optional<Key> key;
    StringEnd opens = StringEnd::none;
  };

  // An open control string. Its bytes are dropped as they arrive, so it
  // holds no memory; it ends at its terminator, at CAN or SUB, at an Esc
  // that begins something else, when the wait passes, or after
  // maxControlStringLength bytes.
  struct ControlString {
    StringEnd end = StringEnd::none;
    std::size_t length = 0;  // bytes taken after the introducer
    // The character after Esc of a 7-bit introducer: if nothing follows
    // within the wait, the two bytes were Alt with that key.
    unsigned char altCharacter = 0;
  };

  Step decodeAt(std::string_view bytes) const;
  // A match among the terminal's own key strings; Step{} while the bytes
  // are a prefix of one; nothing when none applies.
  std::optional<Step> decodeTerminalKey(std::string_view bytes) const;
  static Step decodeEscape(std::string_view bytes);
  static Step decodeC1(std::string_view bytes, std::size_t introducer,
                       char32_t control);
  static Step decodeUtf8(std::string_view bytes);
  // The bytes that one byte of an open control string takes: 0 when it is
  // an Esc, or the first byte of a UTF-8 character, whose next byte has not
  // come yet. Closes the string at its end.
  std::size_t takeStringByte(std::string_view bytes);
  bool isControlByte(unsigned char byte) const;
  // The control string that the byte after Esc (or a C1 byte less 0x40)
  // opens, if any.
  static StringEnd stringOpenedBy(unsigned char c);

  std::vector<std::pair<std::string, Key>> terminalKeys_;
  unsigned char eraseChar_;
  bool utf8_;
  // Single-byte encodings: what each input byte >= 128 stands for, and its
  // code page 737 code where it is a character, its C1 control where it is
  // one.
  std::array<ByteMeaning, 256> meaning_{};
  std::array<unsigned char, 256> input_{};
  std::string pending_;
  // Set after an overlong sequence was dropped: its remaining parameter
  // bytes and final byte are swallowed as they arrive.
  bool skipping_ = false;
  ControlString string_;
  std::deque<Key> keys_;
};

// The most bytes an unterminated control string may swallow while they keep
// coming; what follows is read as keys again. Far more than any reply a
// terminal sends.
inline constexpr std::size_t maxControlStringLength = 4096;

// How long a lone Esc waits for the rest of a sequence.
inline constexpr int escapeWaitMilliseconds = 25;

}  // namespace diarkes
