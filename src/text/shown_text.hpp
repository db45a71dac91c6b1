// Text that comes from outside the program (an argument, TERM, a path, a
// locale name) made safe to print inside a message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/cp737.hpp"

namespace diarkes {

// The one rule for outside text in a message: UTF-8 into code page 737, so
// that a character the code page lacks (among them the bidirectional marks
// and overrides and the line and paragraph separators, which would reorder
// or split the line), a malformed sequence and every control character
// become "?", and no byte of the text can act on the terminal the message
// is read on. A text of more than maxLength characters (60 unless said) is
// cut there and ends in "...", which keeps the message one readable line.
inline constexpr std::size_t shownTextLength = 60;
inline std::string shownText(std::string_view text,
                             std::size_t maxLength = shownTextLength) {
  std::string shown = cp737FromUtf8(text, '?');
  for (char& c : shown) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) {
      c = '?';
    }
  }
  if (shown.size() > maxLength) {
    shown.resize(maxLength);
    shown += "...";
  }
  return shown;
}

// The same stand-ins kept in UTF-8, for the texts of the command line: the
// message reads the same on every terminal the screen reads on.
inline std::string shownUtf8Text(std::string_view text,
                                 std::size_t maxLength = shownTextLength) {
  return utf8FromCp737(shownText(text, maxLength));
}

}  // namespace diarkes
