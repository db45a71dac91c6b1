// The screen oracle: what the user must see, and whether a terminal shows
// it. The renderer tests, the renderer fuzzer, the benchmarks and the
// end-to-end tests all ask the one comparison here.
#pragma once

#include <string>
#include <vector>

#include "console/screen_model.hpp"
#include "text/text_encoding.hpp"

namespace diarkes::testing {

// An expected screen: up to 25 rows of up to 80 cells in UTF-8 (missing
// cells are blanks) in the window's top-left corner, every other cell of the
// window blank; and the cursor.
struct ExpectedScreen {
  std::vector<std::string> rows;
  int cursorRow = 1;
  int cursorColumn = 1;
  bool cursorVisible = false;
};

// What a terminal shows, cell by cell: libvterm's screen, or the model of a
// terminal that does what its terminfo entry says.
class ShownScreen {
 public:
  virtual ~ShownScreen() = default;
  virtual int rows() const = 0;
  virtual int columns() const = 0;
  // The character of the cell (1-based): a blank for an empty cell, 0 for a
  // cell that holds more than one code point (a letter and combining mark).
  virtual char32_t character(int row, int column) const = 0;
  // The characters of the row's first columns() cells, into cells.
  virtual void rowCharacters(int row, char32_t* cells) const;
  virtual int cursorRow() const = 0;
  virtual int cursorColumn() const = 0;
  virtual bool cursorVisible() const = 0;
  // Lines that scrolled off the top since the start.
  virtual int scrolledLines() const = 0;

 protected:
  ShownScreen() = default;
  ShownScreen(const ShownScreen&) = default;
  ShownScreen& operator=(const ShownScreen&) = default;
};

// What a comparison looks at besides the cells and the place of a visible
// cursor.
struct ScreenCheck {
  // The cursor mark shown exactly when the screen shows it.
  bool cursorMark = true;
  // Cell 25,80 compared; a renderer leaves it alone on an exactly 80x25
  // window with automatic margins, where writing it scrolls.
  bool bottomRightCell = true;
  // No line scrolled off the top.
  bool noScrolling = false;
};

// True when the terminal shows the screen. Looks at the cursor first and at
// the rows from the bottom up, so that a screen still coming in is told
// quickly (a frame is drawn from the top down).
bool shows(const ShownScreen& shown, const ExpectedScreen& expected,
           const ScreenCheck& check = {});

// "" when the terminal shows the screen; otherwise the differences (a dozen
// cells at most), then both screens.
std::string screenDifferences(const ShownScreen& shown,
                              const ExpectedScreen& expected,
                              const ScreenCheck& check = {});

// The characters of one expected row, one a cell (malformed UTF-8 a "?").
std::vector<char32_t> charactersOf(const std::string& utf8);

// The code page 737 code whose character a cell of the model shows: a blank
// for code 0, the stand-in "?" for any other control code.
unsigned char shownCode(unsigned char cp737Code);
// What the user sees of a cell of the model on a UTF-8 terminal.
char32_t shownCharacter(unsigned char cp737Code);
// The same on a terminal of the encoding, which may lack the character.
char32_t shownCharacter(unsigned char cp737Code, const TextEncoding& encoding);

// The screen a terminal of the encoding shows for the model.
ExpectedScreen expectedScreenOf(const ScreenModel& model);
ExpectedScreen expectedScreenOf(const ScreenModel& model,
                                const TextEncoding& encoding);

}  // namespace diarkes::testing
