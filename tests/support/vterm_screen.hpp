// A terminal emulator nobody here wrote (libvterm), fed a program's output
// and read back cell by cell, as a user would see the screen. The pty
// harness, the renderer tests, the fuzzer and the benchmarks all look
// through it, and compare what it shows with the screen oracle.
#pragma once

#include <vterm.h>

#include <functional>
#include <string>
#include <string_view>

#include "screen_oracle.hpp"

namespace diarkes::harness {

// One cell as the emulator shows it.
struct Cell {
  std::string text;  // UTF-8; a blank for an empty cell
  VTermColor fg{};
  VTermColor bg{};
  VTermScreenCellAttrs attrs{};
};

class VtermScreen : public testing::ShownScreen {
 public:
  VtermScreen(int rows, int columns);
  ~VtermScreen() override;
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  // Bytes as the program wrote them (UTF-8).
  void feed(std::string_view bytes);
  // Where the emulator's answers to queries (device attributes, cursor
  // position) go; a terminal sends them back to the program.
  void onReply(std::function<void(std::string_view)> reply);
  void resize(int rows, int columns);

  // Rows and columns are 1-based; a cell outside the window reads as "?".
  int rows() const override { return rows_; }
  int columns() const override { return columns_; }
  Cell cell(int row, int column) const;
  // The cell's character: a blank for an empty cell, 0 for a cell of more
  // than one code point, "?" outside the window.
  char32_t character(int row, int column) const override;
  // All the window's cells of the row.
  std::string rowText(int row) const;
  // The cursor line and the numbered rows, for failure messages.
  std::string screenText() const;

  int cursorRow() const override;
  int cursorColumn() const override;
  bool cursorVisible() const override { return cursorVisible_; }
  int bells() const { return bells_; }
  // Lines that scrolled off the top since the start.
  int scrolledLines() const override { return scrolledLines_; }
  // True when the emulator's current attributes are its defaults (no
  // colour, bold, underline, blink or reverse), as after a reset.
  bool penIsDefault() const;
  // True when the colour is entry index of the emulator's palette, given as
  // an index or as its RGB value; false for a default colour.
  bool isPaletteColour(const VTermColor& colour, int index) const;
  // True when the colour is palette entry index given as an index (what a
  // program's setaf/setab of a colour terminal gives).
  static bool isIndexed(const VTermColor& colour, int index);

 private:
  static int onTermProp(VTermProp prop, VTermValue* val, void* user);
  static int onBell(void* user);
  static int onPushLine(int columns, const VTermScreenCell* cells, void* user);
  static void onOutput(const char* bytes, size_t length, void* user);

  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int rows_ = 0;
  int columns_ = 0;
  bool cursorVisible_ = true;
  int bells_ = 0;
  int scrolledLines_ = 0;
  std::function<void(std::string_view)> reply_;
};

// "" when every cell of the 80x25 screen is light grey on black with no
// other attribute: palette colours 7 on 0 on a colour terminal, the
// terminal's default colours on one without colours; otherwise the cells
// that are not (ten at most). Cell 25,80 is passed over unless
// bottomRightCell (see ScreenCheck).
std::string lightGreyOnBlackDifferences(const VtermScreen& screen,
                                        bool colourTerminal,
                                        bool bottomRightCell = true);

// The number of UTF-8 characters of a text.
int utf8Length(std::string_view text);

}  // namespace diarkes::harness
