// The 80x25 text screen as the program sees it: code page 737 cells, the
// cursor, the pending wrap and the cursor mark. Every placement rule acts on
// this model; a terminal back end only presents it.
#pragma once

#include <array>

namespace diarkes {

inline constexpr int screenRows = 25;
inline constexpr int screenColumns = 80;
// Rows 1 to 24 scroll; row 25 never does.
inline constexpr int scrollBottomRow = 24;

struct ScreenModel {
  // cells[row - 1][column - 1]: one code page 737 byte a cell. Every cell has
  // the attribute light grey on black, so none is stored.
  std::array<std::array<unsigned char, screenColumns>, screenRows> cells =
      blankCells();
  int cursorRow = 1;     // [1, 25]
  int cursorColumn = 1;  // [1, 80]
  // The last character went into column 80 of row 24; the scroll it calls
  // for waits for the next output. Meanwhile the cursor stays on that
  // character's cell, while the next output starts in column 1 of a new row.
  bool wrapPending = false;
  // The cursor mark is shown only while a line is typed and after the run.
  bool cursorVisible = false;

  static constexpr std::array<std::array<unsigned char, screenColumns>,
                              screenRows>
  blankCells() {
    std::array<std::array<unsigned char, screenColumns>, screenRows> blank{};
    for (auto& row : blank) {
      row.fill(' ');
    }
    return blank;
  }

  friend bool operator==(const ScreenModel&, const ScreenModel&) = default;
};

}  // namespace diarkes
