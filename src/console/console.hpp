// The Console: the one text screen, keyboard and speaker of the program.
// Screens draw and read through these operations alone; the rules of
// placement (fit, wrap, tab, scroll) and of line input live here and act on
// the screen model, which the terminal presents before every wait.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/key.hpp"
#include "console/screen_model.hpp"
#include "console/terminal.hpp"
#include "console/tone.hpp"

namespace diarkes {

struct Console {
  Terminal& terminal;
  TonePlayer& tones;
  ScreenModel screen{};
};

// All texts are code page 737 bytes, one byte a cell.

// --- Screen output -------------------------------------------------------

// Blanks rows 1 to 25; cursor to row 1, column 1; no pending wrap.
void clearScreen(Console& console);
// Moves the cursor to row [1, 25], column [1, 80]; cancels a pending wrap.
void locate(Console& console, int row, int column);
// Break check, then the fit rule: a text of at most 80 cells that does not
// fit the rest of the row starts a new row; then writeCharacters.
void printText(Console& console, std::string_view text);
// Cursor to column 1 of the next row, scrolling rows 1 to 24 at the bottom.
void newLine(Console& console);
// Writes blanks up to the column (mapped into [1, 80]), after a new row when
// the cursor is already past it.
void tabTo(Console& console, int column);
// Prints value right-aligned in two columns through printText; "%" and the
// digits and a blank for a value that needs more.
void printDayNumber(Console& console, int value);
// The year [1, 2599] as four digits with leading zeros.
std::string formatYear4(int year);
// The character writer: wraps after column 80 and scrolls rows 1 to 24,
// leaving the scroll pending after a last character in column 80 of row 24.
void writeCharacters(Console& console, std::string_view text);

// --- Keyboard and sound --------------------------------------------------

// Writes the prompt (and "? "), shows the cursor mark and collects a line
// of at most 255 characters with Backspace, Left arrow and Esc, up to Enter;
// then hides the mark and starts a new row.
std::string readLine(Console& console, std::string_view prompt,
                     bool questionMark);
// The next waiting key, taken away, as the keyboard delivered it (a code,
// or code 0 and the scan code); nothing, at once, when none waits.
std::optional<Key> pollKey(Console& console);
// Takes the next key; when none waits, shows the screen and blocks until one
// is typed. The key wait of a view: keys already waiting are the caller's to
// discard first. The interrupt requested meanwhile ends the run at that key.
Key waitForKey(Console& console);
// The reading rule for numeric replies: decimal with sign, fraction and
// exponent, or "&H", "&O", "&Q", "&B" and "&" forms; 0 for no number.
long double parseNumber(std::string_view text);
// Queues the warning tone and returns at once.
void beep(Console& console);
// Ends the run when the interrupt key has been pressed.
void checkBreak(Console& console);
// Waits for the last tone, shows the cursor mark and ends the process.
[[noreturn]] void endRun(Console& console);

}  // namespace diarkes
