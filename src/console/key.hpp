// One key press as the keyboard delivers it, and the keys the program names.
// A key keeps this type from the terminal's decoder to the screen that acts
// on it: it is compared with the named keys below, never spelt as text.
#pragma once

namespace diarkes {

// One key press. A key with a character has its code page 737 code (Enter
// 13, Backspace 8, Esc 27) and scan code 0; a key without one (arrows,
// function keys, Home, Alt combinations, ...) has code 0 and its PC scan
// code. No key has both.
struct Key {
  unsigned char code = 0;
  unsigned char scanCode = 0;

  friend bool operator==(const Key&, const Key&) = default;
};

// The key of a character: its code page 737 code.
constexpr Key characterKey(unsigned char code) { return Key{code, 0}; }
// A key without a character: its PC scan code.
constexpr Key scanCodeKey(unsigned char scanCode) { return Key{0, scanCode}; }

// PC scan codes of the keys without a character.
namespace scan {
inline constexpr unsigned char f1 = 59;
inline constexpr unsigned char f2 = 60;
inline constexpr unsigned char f3 = 61;
inline constexpr unsigned char f4 = 62;
inline constexpr unsigned char f5 = 63;
inline constexpr unsigned char f6 = 64;
inline constexpr unsigned char f7 = 65;
inline constexpr unsigned char f8 = 66;
inline constexpr unsigned char f9 = 67;
inline constexpr unsigned char f10 = 68;
inline constexpr unsigned char home = 71;
inline constexpr unsigned char up = 72;
inline constexpr unsigned char pageUp = 73;
inline constexpr unsigned char left = 75;
inline constexpr unsigned char right = 77;
inline constexpr unsigned char end = 79;
inline constexpr unsigned char down = 80;
inline constexpr unsigned char pageDown = 81;
inline constexpr unsigned char insert = 82;
inline constexpr unsigned char del = 83;
inline constexpr unsigned char f11 = 133;
inline constexpr unsigned char f12 = 134;
// A key without a character that no PC key stands for: a complete key
// sequence the decoder does not know, Alt with a key that has no Alt code,
// a character code page 737 lacks. No PC key has this scan code, so such a
// key meets every rule for keys without a meaning.
inline constexpr unsigned char unknown = 255;
}  // namespace scan

// The keys that line input and the screens act on.
namespace keys {
inline constexpr Key enter = characterKey(13);
inline constexpr Key backspace = characterKey(8);
inline constexpr Key escape = characterKey(27);
inline constexpr Key leftArrow = scanCodeKey(scan::left);
inline constexpr Key plus = characterKey('+');
inline constexpr Key minus = characterKey('-');
}  // namespace keys

}  // namespace diarkes
