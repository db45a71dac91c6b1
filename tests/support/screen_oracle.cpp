#include "screen_oracle.hpp"

#include <algorithm>
#include <array>
#include <cstdio>

#include "text/cp737.hpp"

namespace diarkes::testing {
namespace {

// The character of UTF-8 text at `at`, which moves past it; a malformed
// sequence is one byte that reads "?".
char32_t nextCharacter(const std::string& utf8, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(utf8[at]);
  const std::size_t extra = lead < 0x80             ? 0
                            : (lead & 0xE0) == 0xC0 ? 1
                            : (lead & 0xF0) == 0xE0 ? 2
                            : (lead & 0xF8) == 0xF0 ? 3
                                                    : 4;
  char32_t code = extra == 0   ? lead
                  : extra == 1 ? lead & 0x1FU
                  : extra == 2 ? lead & 0x0FU
                               : lead & 0x07U;
  bool valid = extra < 4 && at + extra < utf8.size();
  for (std::size_t k = 1; valid && k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(utf8[at + k]);
    valid = (next & 0xC0) == 0x80;
    code = (code << 6) | (next & 0x3FU);
  }
  at += valid ? extra + 1 : 1;
  return valid ? code : U'?';
}

// The expected characters of the 80x25 screen's rows, rows and columns from
// 1, each row decoded when first asked for (a comparison that stops at the
// bottom row reads no other); blanks beyond the screen. A screen of more
// rows or cells than that is malformed.
class ExpectedCells {
 public:
  explicit ExpectedCells(const ExpectedScreen& expected)
      : expected_(expected),
        malformed_(expected.rows.size() >
                   static_cast<std::size_t>(screenRows)) {}

  // Once every row has been asked for.
  bool malformed() const { return malformed_; }

  // Row r's cells, from 1.
  const std::array<char32_t, screenColumns>& row(int r) {
    auto& cells = cells_[r - 1];
    if (!decoded_[r - 1]) {
      decoded_[r - 1] = true;
      cells.fill(U' ');
      if (r <= static_cast<int>(expected_.rows.size())) {
        const std::string& text = expected_.rows[r - 1];
        std::size_t at = 0;
        for (std::size_t column = 0; at < text.size(); ++column) {
          if (column == cells.size()) {
            malformed_ = true;
            break;
          }
          cells[column] = nextCharacter(text, at);
        }
      }
    }
    return cells;
  }

 private:
  const ExpectedScreen& expected_;
  std::array<std::array<char32_t, screenColumns>, screenRows> cells_;
  std::array<bool, screenRows> decoded_{};
  bool malformed_;
};

bool isBottomRight(int row, int column) {
  return row == screenRows && column == screenColumns;
}

// Calls differs(row, column, expected, shown) for each cell that differs,
// from the bottom row up, while it returns true.
template <typename Differs>
void compareCells(const ShownScreen& shown, ExpectedCells& cells,
                  const ScreenCheck& check, Differs differs) {
  const int columns = shown.columns();
  std::vector<char32_t> row(static_cast<std::size_t>(columns));
  for (int r = shown.rows(); r >= 1; --r) {
    shown.rowCharacters(r, row.data());
    const std::array<char32_t, screenColumns>* expected =
        r <= screenRows ? &cells.row(r) : nullptr;
    for (int column = 1; column <= columns; ++column) {
      if (!check.bottomRightCell && isBottomRight(r, column)) {
        continue;
      }
      const char32_t want = expected != nullptr && column <= screenColumns
                                ? (*expected)[column - 1]
                                : U' ';
      const char32_t got = row[column - 1];
      if (want != got && !differs(r, column, want, got)) {
        return;
      }
    }
  }
}

bool cursorPlaceDiffers(const ShownScreen& shown,
                        const ExpectedScreen& expected) {
  return expected.cursorVisible &&
         (shown.cursorRow() != expected.cursorRow ||
          shown.cursorColumn() != expected.cursorColumn);
}

std::string quoted(char32_t character) {
  std::string text = "'";
  if (character == 0) {
    text += "(several code points)";
  } else {
    appendUtf8(text, character);
  }
  char code[16];
  std::snprintf(code, sizeof code, "' U+%04X",
                static_cast<unsigned>(character));
  return text + code;
}

std::string cursorLine(int row, int column, bool visible) {
  return "cursor " + std::to_string(row) + "," + std::to_string(column) +
         (visible ? " visible\n" : " hidden\n");
}

std::string numbered(int row, const std::string& text) {
  char number[16];
  std::snprintf(number, sizeof number, "%02d|", row);
  return number + text + "|\n";
}

std::string expectedText(const ExpectedScreen& expected, int rows) {
  std::string text = cursorLine(expected.cursorRow, expected.cursorColumn,
                                expected.cursorVisible);
  for (int row = 1; row <= rows; ++row) {
    text += numbered(row, row <= static_cast<int>(expected.rows.size())
                              ? expected.rows[row - 1]
                              : "");
  }
  return text;
}

std::string shownText(const ShownScreen& shown) {
  std::string text = cursorLine(shown.cursorRow(), shown.cursorColumn(),
                                shown.cursorVisible());
  for (int row = 1; row <= shown.rows(); ++row) {
    std::string cells;
    for (int column = 1; column <= shown.columns(); ++column) {
      const char32_t character = shown.character(row, column);
      appendUtf8(cells, character == 0 ? U'?' : character);
    }
    text += numbered(row, cells);
  }
  return text;
}

}  // namespace

bool shows(const ShownScreen& shown, const ExpectedScreen& expected,
           const ScreenCheck& check) {
  if (cursorPlaceDiffers(shown, expected) ||
      (check.cursorMark && shown.cursorVisible() != expected.cursorVisible) ||
      (check.noScrolling && shown.scrolledLines() != 0)) {
    return false;
  }
  ExpectedCells cells(expected);
  bool same = true;
  compareCells(shown, cells, check, [&](int, int, char32_t, char32_t) {
    same = false;
    return false;
  });
  return same && !cells.malformed();
}

std::string screenDifferences(const ShownScreen& shown,
                              const ExpectedScreen& expected,
                              const ScreenCheck& check) {
  struct Differing {
    int row;
    int column;
    char32_t want;
    char32_t got;
  };
  ExpectedCells expectedCells(expected);
  std::vector<Differing> cells;
  compareCells(shown, expectedCells, check,
               [&](int row, int column, char32_t want, char32_t got) {
                 cells.push_back({row, column, want, got});
                 return true;
               });
  if (expectedCells.malformed()) {
    return "the expected screen has more than 25 rows or 80 cells a row\n";
  }
  std::sort(cells.begin(), cells.end(),
            [](const Differing& a, const Differing& b) {
              return a.row != b.row ? a.row < b.row : a.column < b.column;
            });
  constexpr std::size_t listed = 12;
  std::string out;
  for (std::size_t k = 0; k < cells.size() && k < listed; ++k) {
    out += "row " + std::to_string(cells[k].row) + " column " +
           std::to_string(cells[k].column) + ": expected " +
           quoted(cells[k].want) + ", shows " + quoted(cells[k].got) + "\n";
  }
  if (cells.size() > listed) {
    out += "(";
    out += std::to_string(cells.size() - listed);
    out += " more cells differ)\n";
  }
  if (cursorPlaceDiffers(shown, expected)) {
    out += "cursor at " + std::to_string(shown.cursorRow()) + "," +
           std::to_string(shown.cursorColumn()) + ", expected " +
           std::to_string(expected.cursorRow) + "," +
           std::to_string(expected.cursorColumn) + "\n";
  }
  if (check.cursorMark && shown.cursorVisible() != expected.cursorVisible) {
    out += std::string("cursor mark ") +
           (shown.cursorVisible() ? "shown" : "hidden") + ", expected " +
           (expected.cursorVisible ? "shown" : "hidden") + "\n";
  }
  if (check.noScrolling && shown.scrolledLines() != 0) {
    out +=
        std::to_string(shown.scrolledLines()) + " lines scrolled off the top\n";
  }
  if (out.empty()) {
    return out;
  }
  return out + "expected:\n" + expectedText(expected, shown.rows()) +
         "shown:\n" + shownText(shown);
}

std::vector<char32_t> charactersOf(const std::string& utf8) {
  std::vector<char32_t> cells;
  for (std::size_t at = 0; at < utf8.size();) {
    cells.push_back(nextCharacter(utf8, at));
  }
  return cells;
}

void ShownScreen::rowCharacters(int row, char32_t* cells) const {
  for (int column = 1; column <= columns(); ++column) {
    cells[column - 1] = character(row, column);
  }
}

unsigned char shownCode(unsigned char cp737Code) {
  if (cp737Code == 0) {
    return ' ';
  }
  return cp737Code < 0x20 || cp737Code == 0x7F ? '?' : cp737Code;
}

char32_t shownCharacter(unsigned char cp737Code) {
  return cp737ToUnicode[shownCode(cp737Code)];
}

char32_t shownCharacter(unsigned char cp737Code, const TextEncoding& encoding) {
  if (encoding.isUtf8()) {
    return shownCharacter(cp737Code);
  }
  const std::string_view bytes = encoding.cellBytes(shownCode(cp737Code));
  if (bytes.size() != 1) {
    return U'?';
  }
  const auto byte = static_cast<unsigned char>(bytes[0]);
  return byte < 0x80 ? byte
                     : encoding.unicodeFromInputByte(byte).value_or(U'?');
}

namespace {

// The screen of the model, each code's character given by the table.
ExpectedScreen screenOf(const ScreenModel& model,
                        const std::array<std::string, 256>& shown) {
  ExpectedScreen screen;
  screen.rows.reserve(screenRows);
  for (const auto& cells : model.cells) {
    std::string& row = screen.rows.emplace_back();
    row.reserve(3 * cells.size());  // three bytes at most a cell
    for (const unsigned char code : cells) {
      row += shown[code];
    }
  }
  screen.cursorRow = model.cursorRow;
  screen.cursorColumn = model.cursorColumn;
  screen.cursorVisible = model.cursorVisible;
  return screen;
}

template <typename Shown>
std::array<std::string, 256> tableOf(Shown shown) {
  std::array<std::string, 256> table;
  for (int code = 0; code < 256; ++code) {
    appendUtf8(table[code], shown(static_cast<unsigned char>(code)));
  }
  return table;
}

}  // namespace

ExpectedScreen expectedScreenOf(const ScreenModel& model) {
  static const std::array<std::string, 256> utf8 =
      tableOf([](unsigned char code) { return shownCharacter(code); });
  return screenOf(model, utf8);
}

ExpectedScreen expectedScreenOf(const ScreenModel& model,
                                const TextEncoding& encoding) {
  if (encoding.isUtf8()) {
    return expectedScreenOf(model);
  }
  return screenOf(model, tableOf([&](unsigned char code) {
                    return shownCharacter(code, encoding);
                  }));
}

}  // namespace diarkes::testing
