// The judges of the renderer tests judged: the screen oracle's comparison
// must tell every kind of difference from libvterm's screen, and the model
// terminal of the terminfo entries must refuse what a terminal would not do
// as asked.
#include "support/screen_oracle.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/vterm_screen.hpp"
#include "terminal/terminal_capabilities.hpp"
#include "terminfo_screen.hpp"

namespace diarkes {
namespace {

struct OracleCase {
  const char* name;
  int rows;
  int columns;
  std::string fed;  // to libvterm after a reset
  testing::ExpectedScreen expected;
  testing::ScreenCheck check;
  const char* reportHas;  // "" when the screen is shown
};

testing::ScreenCheck with(bool cursorMark, bool bottomRightCell,
                          bool noScrolling) {
  testing::ScreenCheck check;
  check.cursorMark = cursorMark;
  check.bottomRightCell = bottomRightCell;
  check.noScrolling = noScrolling;
  return check;
}

const testing::ScreenCheck defaults;
const testing::ScreenCheck lenient = with(false, true, false);

TEST(ScreenOracle, TellsEveryKindOfDifference) {
  const std::string hidden = "\x1b[?25l";
  const OracleCase cases[] = {
      {"the same text",
       25,
       80,
       hidden + "\x1b[3;5HΔιαρκές",
       {{"", "", "    Διαρκές"}},
       defaults,
       ""},
      {"one letter other",
       25,
       80,
       hidden + "\x1b[3;5HΔιαρκεσ",
       {{"", "", "    Διαρκές"}},
       defaults,
       "row 3 column 11"},
      {"a letter and a combining mark for one letter",
       25,
       80,
       hidden + "\x1b[1;1He\xcc\x81",
       {{"é"}},
       defaults,
       "several code points"},
      {"a text beyond the screen in a larger window",
       30,
       100,
       hidden + "\x1b[28;90Hx",
       {},
       defaults,
       "row 28 column 90"},
      {"a visible cursor elsewhere",
       25,
       80,
       "\x1b[4;7H",
       {{}, 4, 8, true},
       defaults,
       "cursor at 4,7, expected 4,8"},
      {"a hidden cursor's place is not looked at",
       25,
       80,
       hidden + "\x1b[4;7H",
       {{}, 20, 20, false},
       defaults,
       ""},
      {"the mark shown where it is hidden",
       25,
       80,
       "",
       {},
       defaults,
       "cursor mark shown, expected hidden"},
      {"the mark left alone", 25, 80, "", {}, lenient, ""},
      {"the bottom-right cell differs",
       25,
       80,
       hidden + "\x1b[25;80H#",
       {},
       defaults,
       "row 25 column 80"},
      {"the bottom-right cell passed over",
       25,
       80,
       hidden + "\x1b[25;80H#",
       {},
       with(true, false, false),
       ""},
      {"a scrolled line",
       25,
       80,
       hidden + "\x1b[25;1H\n",
       {},
       with(true, true, true),
       "1 lines scrolled off the top"},
      {"a row of more than 80 cells",
       25,
       80,
       hidden,
       {{std::string(81, ' ')}},
       defaults,
       "more than 25 rows or 80 cells"},
  };
  for (const OracleCase& c : cases) {
    harness::VtermScreen screen(c.rows, c.columns);
    screen.feed(c.fed);
    const std::string report =
        testing::screenDifferences(screen, c.expected, c.check);
    EXPECT_EQ(testing::shows(screen, c.expected, c.check), report.empty())
        << c.name;
    if (*c.reportHas == '\0') {
      EXPECT_EQ(report, "") << c.name;
    } else {
      EXPECT_NE(report.find(c.reportHas), std::string::npos) << c.name << ":\n"
                                                             << report;
    }
  }
}

struct FaultCase {
  const char* name;
  WindowSize window;
  std::string fed;  // after an address of the cursor to 1,1
  const char* faultHas;
};

TEST(TerminfoScreen, RecordsWhatATerminalWouldNotDoAsAsked) {
  TerminalCapabilities xterm;
  std::string error;
  ASSERT_TRUE(loadCapabilities("xterm-256color", STDOUT_FILENO, xterm, error))
      << error;
  const std::string row25 = "\x1b[25;1H";
  const FaultCase cases[] = {
      {"text and moves by the entry's strings",
       {25, 80},
       "ab\x1b[5Cc\r\n\x1b[Kd",
       ""},
      {"a sequence of no string of the entry",
       {25, 80},
       "\x1b[2A",
       "control byte 0x1B"},
      {"text past the last column",
       {25, 80},
       std::string(81, 'x'),
       "text where the cursor's place is unknown"},
      {"a return past the last column",
       {25, 80},
       std::string(80, 'x') + "\r",
       "a relative move from an unknown place"},
      {"the bottom-right cell of an exact window",
       {25, 80},
       row25 + std::string(80, 'x'),
       "the bottom-right cell written"},
      {"the bottom-right cell of the screen in a larger window",
       {26, 81},
       row25 + std::string(80, 'x'),
       ""},
      {"a line feed on the last row", {25, 80}, row25 + "\n", "it scrolls"},
      {"a move right off the window",
       {25, 80},
       "\x1b[80C",
       "a move right off the window"},
  };
  for (const FaultCase& c : cases) {
    testing::TerminfoScreen screen(xterm, TextEncoding::utf8(), c.window);
    screen.feed("\x1b[H" + c.fed);
    if (*c.faultHas == '\0') {
      EXPECT_EQ(screen.faults(), "") << c.name;
    } else {
      EXPECT_NE(screen.faults().find(c.faultHas), std::string::npos)
          << c.name << ": " << screen.faults();
    }
  }
  // What the first case shows.
  testing::TerminfoScreen screen(xterm, TextEncoding::utf8(), {25, 80});
  screen.feed("\x1b[H\x1b[2Jab\x1b[5Cc\r\n\x1b[Kd");
  EXPECT_EQ(testing::screenDifferences(screen, {{"ab     c", "d"}, 2, 2, true},
                                       lenient),
            "");
}

}  // namespace
}  // namespace diarkes
