// The placement rules on the screen model: fit, wrap, pending scroll,
// new row, tab, day number field and the year text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.hpp"
#include "support/screen_text.hpp"
#include "support/scripted_terminal.hpp"

namespace {

using diarkes::Console;
using diarkes::ScreenModel;
using diarkes::TonePlayer;
using diarkes::WakeOn;
using diarkes::testing::describeDifferences;
using diarkes::testing::letters;
using diarkes::testing::rowText;
using diarkes::testing::rowWith;
using diarkes::testing::RunEnded;
using diarkes::testing::ScriptedTerminal;

// Every row labelled by its number, so that a scroll shows where each went.
void labelRows(Console& console) {
  // Leaves the cursor on row 25 just after the label, so a test that needs another position calls
  // locate afterwards. The labels are far shorter than a row, so writing them neither wraps nor
  // scrolls.
  for (int row = 1; row <= 25; ++row) {
    diarkes::locate(console, row, 1);
    diarkes::writeCharacters(console, "row " + std::to_string(row));
  }
}

// The members are built in the order written and each refers to the ones above it, so that order
// must stay. The one scripted terminal fills both of the tone player's parameters.
class ScreenOutputTest : public ::testing::Test {
 protected:
  ScriptedTerminal terminal;
  TonePlayer tones{terminal, terminal};
  Console console{terminal, tones};
};

struct FitCase {
  int startColumn;
  int length;
  int textRow;  // where the text begins
  int textColumn;
  int cursorRow;  // where the cursor ends
  int cursorColumn;
};

class FitRuleTest : public ScreenOutputTest,
                    public ::testing::WithParamInterface<FitCase> {};

// The expected screen is built from an empty model and compared as a whole, so a character written
// outside the text's own cells fails the case as well as a misplaced one.
TEST_P(FitRuleTest, PlacesTheTextAndTheCursor) {
  const FitCase c = GetParam();
  diarkes::locate(console, 5, c.startColumn);
  const std::string text = letters(c.length);
  diarkes::printText(console, text);

  ScreenModel expected;
  // Walks the cells as the text should fill them, going on in column 1 of the next row after
  // column 80. For 81 letters from column 40, 41 fill row 5 and the other 40 reach column 40 of
  // row 6, so the cursor ends in column 41.
  int row = c.textRow;
  int column = c.textColumn;
  for (const char ch : text) {
    expected.cells[row - 1][column - 1] = static_cast<unsigned char>(ch);
    if (++column > 80) {
      column = 1;
      ++row;
    }
  }
  expected.cursorRow = c.cursorRow;
  expected.cursorColumn = c.cursorColumn;
  EXPECT_EQ(describeDifferences(expected, console.screen), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitRuleTest,
    ::testing::Values(
        // Exactly fills the rest of the row: stays, cursor wraps.
        FitCase{55, 26, 5, 55, 6, 1},
        // One column short of room: a new row first.
        FitCase{56, 26, 6, 1, 6, 27}, FitCase{80, 1, 5, 80, 6, 1},
        FitCase{80, 2, 6, 1, 6, 3}, FitCase{1, 80, 5, 1, 6, 1},
        // Longer than a row: begins at the cursor whatever the column.
        FitCase{1, 81, 5, 1, 6, 2}, FitCase{40, 81, 5, 40, 6, 41},
        FitCase{80, 81, 5, 80, 7, 1}));

// The x in column 80 has already moved the cursor to column 1 of row 4. The copy is taken after
// that, so any further movement or new row caused by the empty text shows as a difference.
TEST_F(ScreenOutputTest, EmptyTextChangesNothingAndStartsNoRow) {
  diarkes::locate(console, 3, 80);
  diarkes::printText(console, "x");
  const ScreenModel before = console.screen;
  diarkes::printText(console, "");
  EXPECT_EQ(describeDifferences(before, console.screen), "");
}

// The 80 letters alone put the cursor in column 1 of row 2. The new line then moves on from there
// to row 3, which is why row 2 stays blank.
TEST_F(ScreenOutputTest, FullRowThenNewLineLeavesOneEmptyRow) {
  diarkes::printText(console, letters(80));
  diarkes::newLine(console);
  diarkes::printText(console, "next");
  EXPECT_EQ(rowText(console.screen, 1), letters(80));
  EXPECT_EQ(rowText(console.screen, 2), std::string(80, ' '));
  EXPECT_EQ(rowText(console.screen, 3), rowWith(1, "next"));
}

TEST_F(ScreenOutputTest, ClearScreenBlanksAllRowsAndHomesTheCursor) {
  labelRows(console);
  diarkes::clearScreen(console);
  EXPECT_EQ(describeDifferences(ScreenModel{}, console.screen), "");
  diarkes::printText(console, "ab");
  EXPECT_EQ(rowText(console.screen, 1), rowWith(1, "ab"));
}

// Row and column are limited separately: -7,40 becomes 1,40 with its column kept, while 26,81
// becomes 25,80.
TEST_F(ScreenOutputTest, LocateHoldsPositionsOffTheScreenAtTheEdge) {
  const struct {
    int row, column, wantRow, wantColumn;
  } cases[] = {{0, 0, 1, 1},     {-7, 40, 1, 40}, {26, 81, 25, 80},
               {1000, 5, 25, 5}, {12, -1, 12, 1}, {25, 80, 25, 80}};
  for (const auto& c : cases) {
    diarkes::locate(console, c.row, c.column);
    EXPECT_EQ(console.screen.cursorRow, c.wantRow) << c.row << "," << c.column;
    EXPECT_EQ(console.screen.cursorColumn, c.wantColumn)
        << c.row << "," << c.column;
  }
}

// Row 25 lies outside the scrolled area. Each of rows 1 to 23 takes the label of the row below,
// the old row 1 is lost, row 24 becomes blank, and the starting column 10 is given up for column
// 1.
TEST_F(ScreenOutputTest, NewLineOnRow24ScrollsRowsOneToTwentyFourOnly) {
  labelRows(console);
  diarkes::locate(console, 24, 10);
  diarkes::newLine(console);
  for (int row = 1; row <= 23; ++row) {
    EXPECT_EQ(rowText(console.screen, row),
              rowWith(1, "row " + std::to_string(row + 1)));
  }
  EXPECT_EQ(rowText(console.screen, 24), std::string(80, ' '));
  EXPECT_EQ(rowText(console.screen, 25), rowWith(1, "row 25"));
  EXPECT_EQ(console.screen.cursorRow, 24);
  EXPECT_EQ(console.screen.cursorColumn, 1);
}

// There is no row below 25 to go to, so rows 1 to 24 scroll and the cursor goes up to the blank
// row 24. Finding label 24 on row 23 shows that the scroll took place.
TEST_F(ScreenOutputTest, NewLineOnRow25ScrollsAndReturnsToRow24) {
  labelRows(console);
  diarkes::locate(console, 25, 7);
  diarkes::newLine(console);
  EXPECT_EQ(rowText(console.screen, 23), rowWith(1, "row 24"));
  EXPECT_EQ(rowText(console.screen, 25), rowWith(1, "row 25"));
  EXPECT_EQ(console.screen.cursorRow, 24);
  EXPECT_EQ(console.screen.cursorColumn, 1);
}

// The a takes the last cell of row 25 and stays there, because that row does not scroll. The b
// comes after the wrap and so begins the freshly blanked row 24.
TEST_F(ScreenOutputTest, WrapFromRow25GoesOnInRow24) {
  labelRows(console);
  diarkes::locate(console, 25, 80);
  diarkes::writeCharacters(console, "ab");
  EXPECT_EQ(rowText(console.screen, 23), rowWith(1, "row 24"));
  EXPECT_EQ(rowText(console.screen, 24), rowWith(1, "b"));
  std::string row25 = rowWith(1, "row 25");
  row25[79] = 'a';
  EXPECT_EQ(rowText(console.screen, 25), row25);
  EXPECT_EQ(console.screen.cursorRow, 24);
  EXPECT_EQ(console.screen.cursorColumn, 2);
}

// A text ending in column 80 of row 24 leaves the scroll waiting; what comes
// next decides whether it happens.
struct PendingCase {
  const char* name;
  // A plain function pointer, so the lambdas given for it cannot capture; they reach the screen
  // through their parameter alone.
  void (*next)(Console&);
  int textRow;  // where the 80 characters stand afterwards
  std::string row24;
  int cursorRow;
  int cursorColumn;
};

class PendingWrapTest : public ScreenOutputTest,
                        public ::testing::WithParamInterface<PendingCase> {};

// The two assertions fix the starting point: the wrap is pending and row 1 still has its own
// label, so nothing has scrolled yet. Without that, the positions checked after the next operation
// would prove nothing.
TEST_P(PendingWrapTest, NextOperationDecidesTheScroll) {
  const PendingCase& c = GetParam();
  labelRows(console);
  diarkes::locate(console, 24, 1);
  diarkes::printText(console, letters(80));
  ASSERT_TRUE(console.screen.wrapPending);
  ASSERT_EQ(rowText(console.screen, 1), rowWith(1, "row 1"));

  c.next(console);
  EXPECT_FALSE(console.screen.wrapPending);
  if (c.textRow > 0) {
    EXPECT_EQ(rowText(console.screen, c.textRow), letters(80));
  }
  EXPECT_EQ(rowText(console.screen, 24), c.row24);
  EXPECT_EQ(rowText(console.screen, 25), rowWith(1, "row 25"));
  EXPECT_EQ(console.screen.cursorRow, c.cursorRow);
  EXPECT_EQ(console.screen.cursorColumn, c.cursorColumn);
}

// Printing or tabbing first carries out the waiting scroll, which lifts the letters to row 23. A
// new line adds its own scroll to that one, hence row 22. Locate drops the waiting scroll, so the
// letters stay on row 24.
INSTANTIATE_TEST_SUITE_P(
    Cases, PendingWrapTest,
    ::testing::Values(
        PendingCase{"PrintText",
                    [](Console& c) { diarkes::printText(c, "XY"); }, 23,
                    rowWith(1, "XY"), 24, 3},
        PendingCase{"NewLine", [](Console& c) { diarkes::newLine(c); }, 22,
                    std::string(80, ' '), 24, 1},
        PendingCase{"TabTo", [](Console& c) { diarkes::tabTo(c, 5); }, 23,
                    std::string(80, ' '), 24, 5},
        PendingCase{"TabToColumn1", [](Console& c) { diarkes::tabTo(c, 1); },
                    23, std::string(80, ' '), 24, 1},
        PendingCase{"PrintDayNumber",
                    [](Console& c) { diarkes::printDayNumber(c, 7); }, 23,
                    rowWith(1, " 7"), 24, 3},
        PendingCase{"Locate", [](Console& c) { diarkes::locate(c, 3, 3); }, 24,
                    letters(80), 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Scrolling leaves row 25 alone, so its label would survive a clear that worked by scrolling.
// Comparing with a fresh model catches that, and a cursor left away from home.
TEST_F(ScreenOutputTest, ClearScreenAfterPendingWrapBlanksRow25Too) {
  labelRows(console);
  diarkes::locate(console, 24, 1);
  diarkes::printText(console, letters(80));
  diarkes::clearScreen(console);
  EXPECT_EQ(describeDifferences(ScreenModel{}, console.screen), "");
}

struct TabCase {
  int startColumn;
  // The column asked for, which may lie outside 1 to 80; the column field holds where it leads.
  int n;
  bool newRow;
  int column;  // the cursor column afterwards
};

class TabToTest : public ScreenOutputTest,
                  public ::testing::WithParamInterface<TabCase> {};

// Both rows are filled with x first, so that cells overwritten with blanks can be told from cells
// merely passed over.
TEST_P(TabToTest, WritesBlanksUpToTheColumn) {
  const TabCase c = GetParam();
  const std::string filled(80, 'x');
  for (int row = 5; row <= 6; ++row) {
    diarkes::locate(console, row, 1);
    diarkes::writeCharacters(console, filled);
  }
  diarkes::locate(console, 5, c.startColumn);
  diarkes::tabTo(console, c.n);

  const int row = c.newRow ? 6 : 5;
  const int from = c.newRow ? 1 : c.startColumn;
  EXPECT_EQ(console.screen.cursorRow, row);
  EXPECT_EQ(console.screen.cursorColumn, c.column);
  std::string want = filled;
  // The blanks stop one cell before the target column. From column 1 to 29 that is 28 of them;
  // from 10 with n 85 it is 4 at the start of row 6; from 29 to 29 it is none, and the row stays
  // as it was.
  want.replace(static_cast<std::size_t>(from - 1),
               static_cast<std::size_t>(c.column - from),
               std::string(static_cast<std::size_t>(c.column - from), ' '));
  EXPECT_EQ(rowText(console.screen, row), want);
  if (c.newRow) {
    EXPECT_EQ(rowText(console.screen, 5), filled);
  }
}

// Within 1 to 256, columns above 80 count on in steps of 80: 85 gives 5, and 256 gives 16 after
// taking off 240. The values tested outside that range, 0, -3, 257 and 300, all give column 1. A
// target left of the cursor is reached on the next row.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabToTest,
    ::testing::Values(TabCase{29, 29, false, 29}, TabCase{1, 29, false, 29},
                      // After a day number in columns 47 and 48.
                      TabCase{49, 29, true, 29}, TabCase{1, 85, false, 5},
                      TabCase{10, 85, true, 5}, TabCase{1, 0, false, 1},
                      TabCase{5, 0, true, 1}, TabCase{1, 300, false, 1},
                      TabCase{1, -3, false, 1}, TabCase{1, 256, false, 16},
                      TabCase{1, 257, false, 1}, TabCase{1, 80, false, 80},
                      TabCase{1, 81, false, 1}, TabCase{2, 81, true, 1}));

// Values that fit two characters are set to the right in them; others get a leading percent sign
// and take the width they need. The blank at the end of each field looks like the empty row around
// it, so only the cursor check proves it was written: for 100 the cursor must stand at 47 + 5 =
// 52.
TEST_F(ScreenOutputTest, DayNumberFields) {
  const struct {
    int value;
    const char* field;
  } cases[] = {{1, " 1"},      {0, " 0"},      {9, " 9"},         {10, "10"},
               {31, "31"},     {99, "99"},     {-1, "-1"},        {-9, "-9"},
               {100, "%100 "}, {-10, "%-10 "}, {12345, "%12345 "}};
  for (const auto& c : cases) {
    diarkes::clearScreen(console);
    diarkes::locate(console, 2, 47);
    diarkes::printDayNumber(console, c.value);
    const std::string field = c.field;
    EXPECT_EQ(rowText(console.screen, 2), rowWith(47, field)) << c.value;
    EXPECT_EQ(console.screen.cursorColumn, 47 + static_cast<int>(field.size()))
        << c.value;
  }
}

// One column is left on row 2 but the field needs two, so it moves whole to row 3, its leading
// blank included.
TEST_F(ScreenOutputTest, DayNumberFollowsTheFitRule) {
  diarkes::locate(console, 2, 80);
  diarkes::printDayNumber(console, 5);
  EXPECT_EQ(rowText(console.screen, 3), rowWith(1, " 5"));
}

TEST(FormatYear4, FourDigitsWithLeadingZeros) {
  const struct {
    int year;
    const char* text;
  } cases[] = {{1, "0001"},   {5, "0005"},    {10, "0010"},   {100, "0100"},
               {999, "0999"}, {1582, "1582"}, {1924, "1924"}, {2599, "2599"}};
  for (const auto& c : cases) {
    EXPECT_EQ(diarkes::formatYear4(c.year), c.text) << c.year;
  }
}

// The interrupt ends the run at the next printed text, before any of it.
TEST(PrintingAfterInterrupt, EndsTheRunBeforePrinting) {
  const std::vector<void (*)(Console&)> printers = {
      [](Console& c) { diarkes::printText(c, "late"); },
      [](Console& c) { diarkes::printDayNumber(c, 12); }};
  // Each printer gets its own terminal and console, because the first one's run is over once it
  // throws. A printer that fails to throw is recorded without stopping the loop, so the other is
  // still tried.
  for (const auto print : printers) {
    ScriptedTerminal terminal;
    TonePlayer tones{terminal, terminal};
    Console console{terminal, tones};
    diarkes::printText(console, "early");
    terminal.interrupt();
    terminal.deliverBatch();  // delivers the interrupt
    try {
      print(console);
      ADD_FAILURE() << "the run went on";
    } catch (const RunEnded& ended) {
      EXPECT_TRUE(ended.byEndRun);
      EXPECT_EQ(rowText(ended.screen, 1), rowWith(1, "early"));
      EXPECT_TRUE(ended.screen.cursorVisible);
      // The five letters of the earlier text leave the cursor in column 6; any output after the
      // interrupt would have moved it on.
      EXPECT_EQ(ended.screen.cursorColumn, 6);
    }
  }
}

}  // namespace
