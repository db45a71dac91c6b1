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

#include "console/terminal.hpp"
#include "console/terminal/text_encoding.hpp"

namespace diarkes {

// A pure decoder: fed bytes and the passing of the short Esc wait, it gives
// keys.
//
// Esc followed by a letter or digit (Alt+key) gives code 0 and the PC Alt
// scan code (Alt+A 30, Alt+1 120, ...); Esc followed by any other printable
// character is consumed with no key.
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

  // True while bytes are held that may still become a key (a lone Esc, a
  // cut-off sequence, a partial UTF-8 character): the caller waits briefly
  // for more bytes and calls expire() when none came.
  bool holdsPartial() const;

  // The wait has passed: a lone Esc becomes the Esc key (27); a cut-off
  // sequence or partial character is dropped whole.
  void expire();

 private:
  // One decoded unit at the front of the held bytes: how many bytes it
  // takes (0: not complete yet) and the key it gives, if any.
  struct Step {
    std::size_t length = 0;
    std::optional<Key> key;
  };

  Step decodeAt(std::string_view bytes) const;
  // A match among the terminal's own key strings; Step{} while the bytes
  // are a prefix of one; nothing when none applies.
  std::optional<Step> decodeTerminalKey(std::string_view bytes) const;
  Step decodeEscape(std::string_view bytes) const;
  Step decodeUtf8(std::string_view bytes) const;

  std::vector<std::pair<std::string, Key>> terminalKeys_;
  unsigned char eraseChar_;
  bool utf8_;
  // Code page 737 code of each input byte of a single-byte encoding.
  std::array<unsigned char, 256> input_{};
  std::string pending_;
  // Set after an overlong sequence was dropped: its remaining parameter
  // bytes and final byte are swallowed as they arrive.
  bool skipping_ = false;
  std::deque<Key> keys_;
};

// How long a lone Esc waits for the rest of a sequence.
inline constexpr int escapeWaitMilliseconds = 25;

}  // namespace diarkes
