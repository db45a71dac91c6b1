// What the terminal can do, read once from its terminfo entry: the strings
// the renderer and the session send, its margin behaviour and its key
// strings. An empty string is an absent capability: the feature it serves
// is simply not used.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/terminal.hpp"

namespace diarkes {

enum class Capability {
  cursorAddress,    // cup: row, column (0-based)
  cursorHome,       // home
  clearScreen,      // clear: blank the window, cursor home
  clearToLineEnd,   // el
  repeatCharacter,  // rep: character, count
  cursorRight,      // cuf1
  cursorRightBy,    // cuf: count
  carriageReturn,   // cr
  cursorDown,       // cud1
  cursorHide,       // civis
  cursorShow,       // cnorm
  attributesOff,    // sgr0
  foreground,       // setaf: colour
  background,       // setab: colour
  keypadOn,         // smkx
  keypadOff,        // rmkx
  autoMarginsOn,    // smam
  autoMarginsOff,   // rmam
  bell,             // bel
  count
};

inline constexpr std::size_t capabilityCount =
    static_cast<std::size_t>(Capability::count);

// cup for every cell of the 80x25 screen, cuf for every count along a row
// and rep for every count, filled in once when the capabilities are loaded,
// so that moving the cursor or repeating a character formats nothing. Each
// table holds only while the capability it was made from is unchanged; an
// empty table is none.
struct PreparedMoves {
  static constexpr int rowCount = 25;
  static constexpr int columnCount = 80;

  std::string addressSource;  // cup as the table was made from it
  std::string rightBySource;  // cuf likewise
  std::string repeatSource;   // rep likewise
  std::string bytes;          // every string, one after the other
  // Where each string starts in bytes, one more for the end: cup of (row,
  // column), 0-based, at row * columnCount + column; cuf and rep of count k
  // at k - 1.
  std::vector<std::uint32_t> address;
  std::vector<std::uint32_t> rightBy;
  std::vector<std::uint32_t> repeat;
  // Where each rep string holds its character, which the table leaves
  // blank: rep is prepared only where the character is one field written
  // as itself.
  std::vector<std::uint8_t> repeatCharacterAt;
  // The shortest string of each table.
  std::size_t addressMinimum = 0;
  std::size_t rightByMinimum = 0;
  std::size_t repeatMinimum = 0;

  // (row, column) 0-based within the screen; count 1..columnCount.
  std::string_view cursorAddress(int row, int column) const {
    return entry(address, static_cast<std::size_t>(row * columnCount + column));
  }
  std::string_view cursorRightBy(int count) const {
    return entry(rightBy, static_cast<std::size_t>(count - 1));
  }
  // rep of count 1..columnCount with its character left blank, at
  // repeatCharacterAt[count - 1].
  std::string_view repeatTemplate(int count) const {
    return entry(repeat, static_cast<std::size_t>(count - 1));
  }
  // rep of character (1..255) and count 1..columnCount.
  std::string repeatOf(unsigned char character, int count) const {
    std::string text(repeatTemplate(count));
    text[repeatCharacterAt[static_cast<std::size_t>(count - 1)]] =
        static_cast<char>(character);
    return text;
  }

 private:
  std::string_view entry(const std::vector<std::uint32_t>& starts,
                         std::size_t index) const {
    return std::string_view(bytes).substr(starts[index],
                                          starts[index + 1] - starts[index]);
  }
};

struct TerminalCapabilities {
  // Padding ("$<5>") already removed; parameterised strings still hold
  // their parameters.
  std::array<std::string, capabilityCount> strings;
  bool autoMargins = false;    // am: writing the last column wraps
  bool newlineGlitch = false;  // xenl: the wrap waits for the next character
  int colors = 0;              // colors; 0 when absent
  // The terminal's own key strings with the key each gives.
  std::vector<std::pair<std::string, Key>> keys;
  PreparedMoves moves;

  const std::string& get(Capability capability) const {
    return strings[static_cast<std::size_t>(capability)];
  }
  bool has(Capability capability) const { return !get(capability).empty(); }
};

// Reads the terminfo entry of terminalType (nullptr: $TERM) for the terminal
// on fd. False and a one-line reason in error when there is no usable entry
// (unknown type, no database, a hard-copy terminal, no cursor addressing).
bool loadCapabilities(const char* terminalType, int fd,
                      TerminalCapabilities& capabilities, std::string& error);

// A parameterised capability with its parameters filled in, padding removed;
// the empty string for an absent one.
std::string parameterized(const std::string& capability, int first,
                          int second = 0);

// A parameterised capability of the plain shape nearly every terminal uses
// for cursor moves and repeats, filled in without the terminfo interpreter:
// literal text and fields, each field one parameter plus a constant ("%i"
// included) printed as a decimal number ("%d") or a character ("%c").
struct ParameterTemplate {
  static constexpr int maxPieces = 8;
  // Literal text, then the field, if any.
  struct Piece {
    std::string_view literal;
    int parameter = -1;  // 0: the first, 1: the second; -1: no field
    int offset = 0;
    bool character = false;
  };
  std::array<Piece, maxPieces> pieces{};
  int pieceCount = 0;
};

// The template of a capability, pointing into it; nothing when the
// capability is absent or of any other shape (it is then left to
// parameterized).
std::optional<ParameterTemplate> parameterTemplate(std::string_view capability);

// The length of the filled-in template; 0 where a character field's value
// is outside 1..255, which only the interpreter's rules settle.
std::size_t composedLength(const ParameterTemplate& shape, int first,
                           int second = 0);

// Appends the filled-in template to out; false, and out unchanged, where
// composedLength is 0.
bool appendComposed(std::string& out, const ParameterTemplate& shape, int first,
                    int second = 0);

}  // namespace diarkes
