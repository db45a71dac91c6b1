// The placement rules of the screen: fit, wrap after column 80, scrolling of
// rows 1 to 24, tab and the two-column day number field. They act on the
// screen model only; the terminal shows it at the next wait.
#include <algorithm>
#include <string>
#include <string_view>

#include "console/console.hpp"

namespace diarkes {

namespace {

// Moves rows 2 to 24 up by one and blanks row 24; row 25 stays.
void scrollWindow(ScreenModel& screen) {
  for (int row = 1; row < scrollBottomRow; ++row) {
    screen.cells[row - 1] = screen.cells[row];
  }
  screen.cells[scrollBottomRow - 1].fill(' ');
}

// Does the scroll a last character in column 80 of the bottom row left
// waiting; the cursor goes to the start of the new bottom row.
void finishPendingWrap(ScreenModel& screen) {
  if (!screen.wrapPending) {
    return;
  }
  scrollWindow(screen);
  screen.cursorRow = scrollBottomRow;
  screen.cursorColumn = 1;
  screen.wrapPending = false;
}

// The column the next character goes to: 1 while a wrap waits.
int effectiveColumn(const ScreenModel& screen) {
  return screen.wrapPending ? 1 : screen.cursorColumn;
}

}  // namespace

void clearScreen(Console& console) {
  ScreenModel& screen = console.screen;
  screen.cells = ScreenModel::blankCells();
  screen.cursorRow = 1;
  screen.cursorColumn = 1;
  screen.wrapPending = false;
}

void locate(Console& console, int row, int column) {
  ScreenModel& screen = console.screen;
  // The calendar passes only positions on the screen; anything else is held
  // at the nearest edge rather than written outside the cells.
  screen.cursorRow = std::clamp(row, 1, screenRows);
  screen.cursorColumn = std::clamp(column, 1, screenColumns);
  screen.wrapPending = false;
}

// While a wrap waits the cursor stays on the cell of the last character
// (column 80), where a terminal leaves it too.
void writeCharacters(Console& console, std::string_view text) {
  ScreenModel& screen = console.screen;
  if (text.empty()) {
    return;
  }
  finishPendingWrap(screen);
  for (std::size_t at = 0; at < text.size(); ++at) {
    screen.cells[screen.cursorRow - 1][screen.cursorColumn - 1] =
        static_cast<unsigned char>(text[at]);
    if (screen.cursorColumn < screenColumns) {
      ++screen.cursorColumn;
      continue;
    }
    if (screen.cursorRow < scrollBottomRow) {
      ++screen.cursorRow;
      screen.cursorColumn = 1;
    } else if (at + 1 < text.size()) {
      // Rows 24 and 25 both wrap onto a fresh row 24.
      scrollWindow(screen);
      screen.cursorRow = scrollBottomRow;
      screen.cursorColumn = 1;
    } else {
      screen.wrapPending = true;
    }
  }
}

void printText(Console& console, std::string_view text) {
  checkBreak(console);
  if (text.empty()) {
    return;
  }
  // A text longer than a row never starts one; it begins at the cursor.
  const auto length =
      static_cast<int>(std::min<std::size_t>(text.size(), screenColumns + 1));
  const int column = effectiveColumn(console.screen);
  if (length <= screenColumns && column + length - 1 > screenColumns) {
    newLine(console);
  }
  writeCharacters(console, text);
}

void newLine(Console& console) {
  ScreenModel& screen = console.screen;
  finishPendingWrap(screen);
  if (screen.cursorRow >= scrollBottomRow) {
    scrollWindow(screen);
    screen.cursorRow = scrollBottomRow;
  } else {
    ++screen.cursorRow;
  }
  screen.cursorColumn = 1;
}

void tabTo(Console& console, int column) {
  const int target =
      column >= 1 && column <= 256 ? (column - 1) % screenColumns + 1 : 1;
  finishPendingWrap(console.screen);
  if (target < console.screen.cursorColumn) {
    newLine(console);
  }
  const int blanks = target - console.screen.cursorColumn;
  writeCharacters(console, std::string(static_cast<std::size_t>(blanks), ' '));
}

void printDayNumber(Console& console, int value) {
  const std::string digits = std::to_string(value);
  std::string field;
  if (value >= 0 && value <= 9) {
    field.append(" ").append(digits);
  } else if (value >= -9 && value <= 99) {
    field = digits;
  } else {
    // Too wide for the field: marked, printed whole, then a blank.
    field.append("%").append(digits).append(" ");
  }
  printText(console, field);
}

std::string formatYear4(int year) {
  const long long shifted = static_cast<long long>(year) + 10000;
  std::string text(shifted < 0 ? "-" : " ");
  text.append(std::to_string(shifted < 0 ? -shifted : shifted));
  return text.substr(text.size() > 4 ? text.size() - 4 : 0);
}

}  // namespace diarkes
