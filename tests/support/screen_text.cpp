#include "support/screen_text.hpp"

#include <algorithm>
#include <string>

#include "text/cp737.hpp"

namespace diarkes::testing {

namespace {

std::string glyph(unsigned char cell) {
  std::string out;
  appendUtf8(out, cp737ToUnicode[cell]);
  return out;
}

std::string twoDigits(int value) {
  std::string out(value < 10 ? "0" : "");
  return out.append(std::to_string(value));
}

std::string cursorLine(const ScreenModel& screen) {
  std::string out("cursor ");
  out.append(std::to_string(screen.cursorRow))
      .append(",")
      .append(std::to_string(screen.cursorColumn))
      .append(screen.cursorVisible ? " visible" : " hidden")
      .append(screen.wrapPending ? " wrap" : "");
  return out;
}

}  // namespace

std::string letters(int length) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    text += static_cast<char>('A' + i % 26);
  }
  return text;
}

std::string rowWith(int column, const std::string& text) {
  std::string row(80, ' ');
  row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return row;
}

std::string rowText(const ScreenModel& screen, int row) {
  std::string out;
  for (const unsigned char cell : screen.cells.at(row - 1)) {
    out += glyph(cell);
  }
  return out;
}

std::string screenToText(const ScreenModel& screen) {
  std::string out = cursorLine(screen);
  out.append("\n");
  for (int row = 1; row <= screenRows; ++row) {
    out.append(twoDigits(row)).append("|").append(rowText(screen, row));
    out.append("|\n");
  }
  return out;
}

ScreenModel screenFromRows(const std::vector<std::string>& utf8Rows,
                           int cursorRow, int cursorColumn,
                           bool cursorVisible) {
  ScreenModel screen;
  const std::size_t rows = std::min<std::size_t>(utf8Rows.size(), screenRows);
  for (std::size_t row = 0; row < rows; ++row) {
    const std::string cells = cp737FromUtf8(utf8Rows[row]);
    const std::size_t columns =
        std::min<std::size_t>(cells.size(), screenColumns);
    for (std::size_t column = 0; column < columns; ++column) {
      screen.cells[row][column] = static_cast<unsigned char>(cells[column]);
    }
  }
  screen.cursorRow = cursorRow;
  screen.cursorColumn = cursorColumn;
  screen.cursorVisible = cursorVisible;
  return screen;
}

std::string describeDifferences(const ScreenModel& expected,
                                const ScreenModel& actual) {
  std::string out;
  for (int row = 1; row <= screenRows; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      const unsigned char want = expected.cells[row - 1][column - 1];
      const unsigned char got = actual.cells[row - 1][column - 1];
      if (want != got) {
        out.append("row ")
            .append(std::to_string(row))
            .append(", column ")
            .append(std::to_string(column))
            .append(": expected '")
            .append(glyph(want))
            .append("' (")
            .append(std::to_string(want))
            .append("), actual '")
            .append(glyph(got))
            .append("' (")
            .append(std::to_string(got))
            .append(")\n");
      }
    }
  }
  if (cursorLine(expected) != cursorLine(actual)) {
    out.append("expected ")
        .append(cursorLine(expected))
        .append(", actual ")
        .append(cursorLine(actual))
        .append("\n");
  }
  return out;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace diarkes::testing
