// The renderer checked by its effect: its bytes are replayed into libvterm
// and the emulator's screen must show the model, cell by cell, after any
// sequence of frames, for several terminal types and window sizes.
#include "terminal/renderer.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "support/terminfo_entries.hpp"
#include "support/vterm_screen.hpp"
#include "terminal/terminal_capabilities.hpp"
#include "terminal/tty_terminal.hpp"
#include "text/cp737.hpp"
#include "text/text_encoding.hpp"

namespace diarkes {
namespace {

TerminalCapabilities capabilitiesOf(const char* type) {
  TerminalCapabilities capabilities;
  std::string error;
  EXPECT_TRUE(loadCapabilities(type, STDOUT_FILENO, capabilities, error))
      << type << ": " << error;
  return capabilities;
}

// A libvterm screen of the window's size, fed the renderer's bytes.
struct Emulator : harness::VtermScreen {
  Emulator(WindowSize window) : VtermScreen(window.rows, window.columns) {}
};

char32_t expectedCharacter(unsigned char code) {
  if (code == 0) {
    return U' ';
  }
  if (code < 0x20 || code == 0x7F) {
    return U'?';
  }
  return cp737ToUnicode[code];
}

bool bottomRightIsOffLimits(const TerminalCapabilities& capabilities,
                            WindowSize window) {
  return capabilities.autoMargins && window.rows == screenRows &&
         window.columns == screenColumns;
}

// The differences between what the emulator shows and the model, one line
// each (at most a dozen), or "" when it shows the model exactly.
std::string differences(const Emulator& emulator, const ScreenModel& model,
                        const TerminalCapabilities& capabilities,
                        WindowSize window) {
  std::string out;
  int count = 0;
  auto report = [&](std::string line) {
    if (++count <= 12) {
      out += line + "\n";
    }
  };
  for (int row = 1; row <= window.rows; ++row) {
    for (int column = 1; column <= window.columns; ++column) {
      const bool onScreen = row <= screenRows && column <= screenColumns;
      if (onScreen && row == screenRows && column == screenColumns &&
          bottomRightIsOffLimits(capabilities, window)) {
        continue;
      }
      const char32_t expected =
          onScreen ? expectedCharacter(model.cells[row - 1][column - 1]) : U' ';
      const char32_t actual = emulator.character(row, column);
      if (actual != expected) {
        report("cell " + std::to_string(row) + "," + std::to_string(column) +
               ": expected U+" + std::to_string(expected) + " shows U+" +
               std::to_string(actual));
      }
      if (onScreen && capabilities.colors >= 8) {
        const harness::Cell cell = emulator.cell(row, column);
        if (!Emulator::isIndexed(cell.fg, 7) ||
            !Emulator::isIndexed(cell.bg, 0)) {
          report("cell " + std::to_string(row) + "," + std::to_string(column) +
                 ": not light grey on black");
        }
      }
    }
  }
  if (model.cursorVisible) {
    if (emulator.cursorRow() != model.cursorRow ||
        emulator.cursorColumn() != model.cursorColumn) {
      report("cursor at " + std::to_string(emulator.cursorRow()) + "," +
             std::to_string(emulator.cursorColumn()) + ", expected " +
             std::to_string(model.cursorRow) + "," +
             std::to_string(model.cursorColumn));
    }
    if (!emulator.cursorVisible()) {
      report("cursor hidden, expected visible");
    }
  } else if (capabilities.has(Capability::cursorHide) &&
             emulator.cursorVisible()) {
    report("cursor visible, expected hidden");
  }
  if (emulator.scrolledLines() != 0) {
    report("the terminal scrolled " + std::to_string(emulator.scrolledLines()) +
           " times");
  }
  return out;
}

// --- Building screens --------------------------------------------------

struct Text {
  int row;
  int column;
  std::string utf8;
};

void put(ScreenModel& screen, int row, int column, std::string_view cp737) {
  for (const char byte : cp737) {
    if (column > screenColumns) {
      break;
    }
    screen.cells[row - 1][column - 1] = static_cast<unsigned char>(byte);
    ++column;
  }
}

ScreenModel screenOf(const std::vector<Text>& texts, int cursorRow = 1,
                     int cursorColumn = 1, bool cursorVisible = false) {
  ScreenModel screen;
  for (const Text& text : texts) {
    put(screen, text.row, text.column, cp737FromUtf8(text.utf8));
  }
  screen.cursorRow = cursorRow;
  screen.cursorColumn = cursorColumn;
  screen.cursorVisible = cursorVisible;
  return screen;
}

// Month names padded to 12 cells.
const char* const monthNames[] = {
    "ΙΑΝΟΥΑΡΙΟΣ  ", "ΦΕΒΡΟΥΑΡΙΟΣ ", "ΜΑΡΤΙΟΣ     ", "ΑΠΡΙΛΙΟΣ    ",
    "ΜΑΙΟΣ       ", "ΙΟΥΝΙΟΣ     ", "ΙΟΥΛΙΟΣ     ", "ΑΥΓΟΥΣΤΟΣ   ",
    "ΣΕΠΤΕΜΒΡΙΟΣ ", "ΟΚΤΩΒΡΙΟΣ   ", "ΝΟΕΜΒΡΙΟΣ   ", "ΔΕΚΕΜΒΡΙΟΣ  "};

// A month block from row top as the program lays it out: the title, the
// weekday header from column 29, the day numbers under their weekday
// (1 = Sunday) and a separator of 78 hyphens; the row after it is returned.
int putGrid(ScreenModel& screen, int top, int month, int year, int firstDay,
            int days, const char* suffix) {
  put(screen, top, 1,
      cp737FromUtf8(std::string(monthNames[month - 1]) + std::to_string(year) +
                    suffix));
  put(screen, top + 1, 29, cp737FromUtf8("Κυ Δε Τρ Τε Πέ Πα Σά"));
  int row = top + 2;
  int weekday = firstDay;
  for (int day = 1; day <= days; ++day) {
    std::string number = std::to_string(day);
    if (day < 10) {
      number.insert(number.begin(), ' ');
    }
    put(screen, row, 3 * weekday + 26, number);
    if (++weekday == 8 && day < days) {
      weekday = 1;
      ++row;
    }
  }
  put(screen, row + 1, 1, std::string(78, '-'));
  return row + 2;
}

// A month view: both blocks, the difference and the key menu.
ScreenModel monthView(int month, int year, int julianFirst, int gregorianFirst,
                      int days) {
  ScreenModel screen;
  putGrid(screen, 1, month, year, julianFirst, days, " ΙΟΥΛΙΑΝΟΥ ΗΜΕΡΟΛΟΓΙΟΥ");
  const int next = putGrid(screen, 10, month, year, gregorianFirst, days,
                           " ΓΡΗΓΟΡΙΑΝΟΥ ΗΜΕΡΟΛΟΓΙΟΥ");
  put(screen, 19, 1,
      cp737FromUtf8("Η διαφορά των δύο ημερολογίων είναι 13 ημέρες"));
  put(screen, next < 20 ? 21 : next, 1,
      cp737FromUtf8("+ επόμενος μήνας   - προηγούμενος μήνας   Enter νέα "
                    "ημερομηνία"));
  return screen;
}

ScreenModel march1924() { return monthView(3, 1924, 6, 7, 31); }
ScreenModel april1924() { return monthView(4, 1924, 2, 3, 30); }
ScreenModel may1924() { return monthView(5, 1924, 4, 5, 31); }

ScreenModel fullRows(char first) {
  ScreenModel screen;
  for (int row = 1; row <= 24; ++row) {
    for (int column = 1; column <= screenColumns; ++column) {
      screen.cells[row - 1][column - 1] =
          static_cast<unsigned char>(first + (row + column) % 26);
    }
  }
  return screen;
}

ScreenModel everyCode() {
  ScreenModel screen;
  for (int code = 0; code < 256; ++code) {
    screen.cells[2 + code / 64][8 + code % 64] =
        static_cast<unsigned char>(code);
  }
  return screen;
}

ScreenModel scrolledUp(ScreenModel screen) {
  for (int row = 1; row < 24; ++row) {
    screen.cells[row - 1] = screen.cells[row];
  }
  screen.cells[23].fill(' ');
  return screen;
}

struct FrameCase {
  const char* name;
  std::vector<ScreenModel> frames;
};

std::vector<FrameCase> frameCases() {
  ScreenModel prompt =
      screenOf({{21, 1, "Δώστε τον μήνα (1 έως 12)? "}}, 21, 28, true);
  ScreenModel typed =
      screenOf({{21, 1, "Δώστε τον μήνα (1 έως 12)? 12"}}, 21, 30, true);
  ScreenModel wrappedTyping =
      screenOf({{24, 1, std::string(79, 'x') + "y"}}, 24, 80, true);
  ScreenModel lastRow = screenOf({{25, 1, std::string(79, '=')}}, 25, 80, true);
  ScreenModel shortLines =
      screenOf({{1, 1, "Σύντομο"}, {2, 40, "κείμενο"}, {24, 1, "τέλος"}});
  ScreenModel controls;
  for (int code = 0; code < 32; ++code) {
    controls.cells[4][code] = static_cast<unsigned char>(code);
  }
  controls.cells[4][40] = 0x7F;
  controls.cells[5] = controls.cells[4];

  return {
      {"blank screen", {ScreenModel{}}},
      {"text appears and changes",
       {screenOf({{1, 1, "ΔΙΑΡΚΕΣ ΗΜΕΡΟΛΟΓΙΟ"}}),
        screenOf({{1, 1, "ΔΙΑΡΚΕΣ ημερολόγιο"}, {3, 5, "νέα γραμμή"}})}},
      {"month to month", {march1924(), april1924(), may1924(), april1924()}},
      {"lines shrink to a short text", {fullRows('a'), shortLines}},
      {"every row filled to column 80",
       {fullRows('A'), fullRows('a'), fullRows('A')}},
      {"screen emptied", {may1924(), ScreenModel{}}},
      {"screen scrolled by one row",
       {fullRows('A'), scrolledUp(fullRows('A')),
        scrolledUp(scrolledUp(fullRows('A')))}},
      {"typed line with the cursor mark",
       {prompt, typed, prompt,
        screenOf({{21, 1, "Δώστε τον μήνα (1 έως 12)? "}}, 22, 1, false)}},
      {"typing wraps at column 80 of row 24", {wrappedTyping}},
      {"cursor mark in the last cell of row 25", {lastRow}},
      {"control codes show stand-ins", {controls, ScreenModel{}, controls}},
      {"every code page 737 code", {everyCode(), march1924(), everyCode()}},
  };
}

struct TerminalCase {
  const char* type;
  WindowSize window;
  // Only cursor addressing, carriage return and the attributes left: every
  // fallback of the renderer in use.
  bool bare = false;
};

const TerminalCase terminalCases[] = {
    {"xterm-256color", {25, 80}},
    {"xterm-256color", {30, 100}},
    {"vt100", {25, 80}},
    {"linux", {25, 80}},
    {"screen", {25, 80}},
    {"screen", {26, 81}},
    {"xterm-256color", {25, 80}, true},
};

TerminalCapabilities capabilitiesOf(const TerminalCase& terminal) {
  TerminalCapabilities capabilities = capabilitiesOf(terminal.type);
  if (terminal.bare) {
    for (const Capability absent :
         {Capability::clearScreen, Capability::clearToLineEnd,
          Capability::repeatCharacter, Capability::cursorRightBy,
          Capability::cursorRight, Capability::cursorHome,
          Capability::cursorDown, Capability::cursorHide}) {
      capabilities.strings[static_cast<std::size_t>(absent)].clear();
    }
  }
  return capabilities;
}

std::string where(const TerminalCase& terminal) {
  return std::string(terminal.type) + (terminal.bare ? " (bare) " : " ") +
         std::to_string(terminal.window.rows) + "x" +
         std::to_string(terminal.window.columns);
}

TEST(Renderer, EmulatorShowsEveryFrameOfEveryNamedCase) {
  const TextEncoding utf8 = TextEncoding::utf8();
  for (const TerminalCase& terminal : terminalCases) {
    const TerminalCapabilities capabilities = capabilitiesOf(terminal);
    for (const FrameCase& frameCase : frameCases()) {
      Emulator emulator(terminal.window);
      ShownFrame shown;
      int index = 0;
      for (const ScreenModel& frame : frameCase.frames) {
        emulator.feed(
            renderFrame(shown, frame, capabilities, utf8, terminal.window));
        EXPECT_EQ(differences(emulator, frame, capabilities, terminal.window),
                  "")
            << where(terminal) << ", " << frameCase.name << ", frame " << index;
        ++index;
      }
    }
  }
}

// Random screens built from the program's kinds of change: texts of any
// codes, blanked row ends, scrolls, clears, cursor moves; and now and then
// foreign output followed by a full repaint.
TEST(Renderer, EmulatorShowsEveryFrameOfARandomSequence) {
  const TextEncoding utf8 = TextEncoding::utf8();
  for (const TerminalCase& terminal : terminalCases) {
    const TerminalCapabilities capabilities = capabilitiesOf(terminal);
    std::mt19937 random(20240229);
    auto below = [&](int n) {
      return static_cast<int>(random() % static_cast<unsigned>(n));
    };
    Emulator emulator(terminal.window);
    ShownFrame shown;
    ScreenModel model;
    for (int frame = 0; frame < 400; ++frame) {
      const int changes = 1 + below(4);
      for (int k = 0; k < changes; ++k) {
        const int row = 1 + below(screenRows);
        const int column = 1 + below(screenColumns);
        switch (below(8)) {
          case 0:
          case 1:
          case 2: {  // a text of printable codes, Greek ones included
            const int length = 1 + below(40);
            for (int c = column; c < column + length && c <= screenColumns;
                 ++c) {
              model.cells[row - 1][c - 1] =
                  static_cast<unsigned char>(32 + below(224));
            }
            break;
          }
          case 3: {  // a run of one character
            const auto code = static_cast<unsigned char>(
                below(2) != 0 ? '-' : 32 + below(224));
            for (int c = column; c <= screenColumns && c < column + 60; ++c) {
              model.cells[row - 1][c - 1] = code;
            }
            break;
          }
          case 4:  // a blanked row end
            for (int c = column; c <= screenColumns; ++c) {
              model.cells[row - 1][c - 1] = ' ';
            }
            break;
          case 5:
            model = scrolledUp(model);
            break;
          case 6:  // any code, controls included
            model.cells[row - 1][column - 1] =
                static_cast<unsigned char>(below(256));
            break;
          default:
            if (below(6) == 0) {
              model.cells = ScreenModel::blankCells();
            }
            break;
        }
      }
      model.cursorRow = 1 + below(screenRows);
      model.cursorColumn = 1 + below(screenColumns);
      model.cursorVisible = below(3) == 0;
      if (below(50) == 0) {
        emulator.feed("\x1b[3;7Hforeign output\x1b[0m");
        invalidate(shown);
      }
      emulator.feed(
          renderFrame(shown, model, capabilities, utf8, terminal.window));
      const std::string found =
          differences(emulator, model, capabilities, terminal.window);
      ASSERT_EQ(found, "") << where(terminal) << ", frame " << frame;
    }
  }
}

TEST(Renderer, MonthToMonthSendsOnlyTheChanges) {
  const TextEncoding utf8 = TextEncoding::utf8();
  const TerminalCapabilities capabilities = capabilitiesOf("xterm-256color");
  const WindowSize window{25, 80};
  const ScreenModel months[] = {march1924(), april1924(), may1924(),
                                april1924()};
  ShownFrame shown;
  const std::size_t fullRepaint =
      renderFrame(shown, months[0], capabilities, utf8, window).size();
  for (int step = 1; step < 4; ++step) {
    const std::size_t sent =
        renderFrame(shown, months[step], capabilities, utf8, window).size();
    EXPECT_LT(sent * 2, fullRepaint) << "step " << step;
  }
  // An unchanged frame sends nothing at all.
  EXPECT_EQ(renderFrame(shown, months[3], capabilities, utf8, window), "");
}

TEST(Renderer, RepeatsARunOfOneCharacter) {
  const TextEncoding utf8 = TextEncoding::utf8();
  const TerminalCapabilities capabilities = capabilitiesOf("xterm-256color");
  ASSERT_TRUE(capabilities.has(Capability::repeatCharacter));
  ShownFrame shown;
  renderFrame(shown, ScreenModel{}, capabilities, utf8, {25, 80});
  const std::string bytes =
      renderFrame(shown, screenOf({{23, 2, std::string(78, '-')}}),
                  capabilities, utf8, {25, 80});
  EXPECT_LT(bytes.size(), 20u) << bytes;
}

// Control codes of cells go out exactly as their stand-ins would, so no
// byte below 32 or 127 of a cell ever reaches the terminal.
TEST(Renderer, ControlCodesGoOutAsTheirStandIns) {
  const TextEncoding utf8 = TextEncoding::utf8();
  ScreenModel controls;
  ScreenModel standIns;
  for (int row = 0; row < screenRows; ++row) {
    for (int column = 0; column < screenColumns; ++column) {
      const int code = (row * screenColumns + column) % 33;
      const auto cell = static_cast<unsigned char>(code == 32 ? 0x7F : code);
      controls.cells[row][column] = cell;
      standIns.cells[row][column] = cell == 0 ? ' ' : '?';
    }
  }
  for (const TerminalCase& terminal : terminalCases) {
    const TerminalCapabilities capabilities = capabilitiesOf(terminal);
    ShownFrame first;
    ShownFrame second;
    const std::string sent =
        renderFrame(first, controls, capabilities, utf8, terminal.window);
    EXPECT_EQ(sent, renderFrame(second, standIns, capabilities, utf8,
                                terminal.window))
        << where(terminal);
    EXPECT_EQ(sent.find('\x7f'), std::string::npos) << where(terminal);
  }
}

TEST(Renderer, NeverWritesTheBottomRightCellOfAnExactWindow) {
  const TextEncoding utf8 = TextEncoding::utf8();
  const TerminalCapabilities capabilities = capabilitiesOf("xterm-256color");
  ASSERT_TRUE(capabilities.autoMargins);
  ScreenModel model = screenOf({{25, 1, std::string(80, '#')}});
  {
    Emulator emulator({25, 80});
    ShownFrame shown;
    emulator.feed(renderFrame(shown, model, capabilities, utf8, {25, 80}));
    EXPECT_EQ(emulator.character(25, 79), U'#');
    EXPECT_EQ(emulator.character(25, 80), U' ');
    EXPECT_EQ(emulator.scrolledLines(), 0);
    // The cell stays unwritten frame after frame, costing nothing.
    EXPECT_EQ(renderFrame(shown, model, capabilities, utf8, {25, 80}), "");
  }
  {  // In a taller window row 25 is not the last: the cell is written.
    Emulator emulator({26, 80});
    ShownFrame shown;
    emulator.feed(renderFrame(shown, model, capabilities, utf8, {26, 80}));
    EXPECT_EQ(emulator.character(25, 80), U'#');
    EXPECT_EQ(emulator.scrolledLines(), 0);
  }
}

TEST(Renderer, LegacyEncodingSendsItsOwnBytes) {
  const TextEncoding greek = TextEncoding::forCodeset("ISO-8859-7");
  const TerminalCapabilities capabilities = capabilitiesOf("xterm-256color");
  ShownFrame shown;
  const std::string bytes = renderFrame(shown, screenOf({{1, 1, "ΑΩ"}}),
                                        capabilities, greek, {25, 80});
  EXPECT_NE(bytes.find("\xC1\xD9"), std::string::npos);
}

TEST(Renderer, NoticeFitsASmallWindowAndForgetsTheFrame) {
  const TextEncoding utf8 = TextEncoding::utf8();
  const TerminalCapabilities capabilities = capabilitiesOf("xterm-256color");
  const WindowSize small{10, 30};
  Emulator emulator(small);
  ShownFrame shown;
  emulator.feed("\x1b[5;1Hwhat the window showed before");
  emulator.feed(renderNotice(shown,
                             cp737FromUtf8("Το παράθυρο είναι μικρό: "
                                           "χρειάζονται 80 στήλες"),
                             capabilities, utf8, small));
  EXPECT_FALSE(shown.cellsKnown);
  EXPECT_EQ(emulator.scrolledLines(), 0);
  std::string firstRow;
  for (int column = 1; column <= small.columns; ++column) {
    appendUtf8(firstRow, emulator.character(1, column));
  }
  EXPECT_EQ(firstRow, "Το παράθυρο είναι μικρό:      ");
  EXPECT_EQ(emulator.character(2, 1), U'χ');
  EXPECT_EQ(emulator.character(5, 1), U' ');  // the old text is gone
}

// Light grey on black is set once, on the first frame and on the notice;
// in the terminal's default pen only the attributes are reset, and neither
// colour is ever sent.
TEST(Renderer, ColoursOnlyWhereTheProgramSetsItsOwn) {
  const TextEncoding utf8 = TextEncoding::utf8();
  for (const char* type : {"xterm-256color", "linux", "screen"}) {
    const TerminalCapabilities capabilities = capabilitiesOf(type);
    const std::string grey =
        parameterized(capabilities.get(Capability::foreground), 7);
    const std::string black =
        parameterized(capabilities.get(Capability::background), 0);
    ASSERT_FALSE(grey.empty() || black.empty()) << type;
    for (const Colours colours : {Colours::own, Colours::terminalDefault}) {
      const bool own = colours == Colours::own;
      ShownFrame shown;
      std::string sent = renderFrame(shown, march1924(), capabilities, utf8,
                                     {25, 80}, colours);
      sent += renderFrame(shown, april1924(), capabilities, utf8, {25, 80},
                          colours);
      const std::string notice = renderNotice(
          shown, cp737FromUtf8("μικρό"), capabilities, utf8, {10, 30}, colours);
      for (const std::string& bytes : {sent, notice}) {
        // The attributes are reset before the window is cleared.
        const std::size_t reset =
            bytes.find(capabilities.get(Capability::attributesOff));
        EXPECT_LT(reset, bytes.find(capabilities.get(Capability::clearScreen)))
            << type;
        EXPECT_EQ(bytes.find(grey) != std::string::npos, own) << type;
        EXPECT_EQ(bytes.find(black) != std::string::npos, own) << type;
      }
    }
  }
}

// --- Capabilities --------------------------------------------------------

TEST(TerminalCapabilities, ReadsStringsFlagsAndKeys) {
  const TerminalCapabilities xterm = capabilitiesOf("xterm-256color");
  EXPECT_TRUE(xterm.autoMargins);
  EXPECT_TRUE(xterm.newlineGlitch);
  EXPECT_EQ(xterm.colors, 256);
  EXPECT_EQ(parameterized(xterm.get(Capability::cursorAddress), 4, 9),
            "\x1b[5;10H");
  const std::pair<std::string, Key> expectedKeys[] = {
      {"\x1bOA", Key{0, scan::up}},
      {"\x1bOP", Key{0, scan::f1}},
      {"\x1b[21~", Key{0, scan::f10}},
      {"\x1b[24~", Key{0, scan::f12}},
      {"\x1b[3~", Key{0, scan::del}}};
  for (const auto& key : expectedKeys) {
    EXPECT_NE(std::find(xterm.keys.begin(), xterm.keys.end(), key),
              xterm.keys.end())
        << key.first.substr(1);
  }

  // vt100 has no civis and pads many strings: the padding never shows.
  const TerminalCapabilities vt100 = capabilitiesOf("vt100");
  EXPECT_FALSE(vt100.has(Capability::cursorHide));
  for (const std::string& text : vt100.strings) {
    EXPECT_EQ(text.find("$<"), std::string::npos) << text.substr(1);
  }
}

// The move strings are what the terminfo interpreter makes of the same
// capability, for every installed terminal, whatever the shape of its
// strings (vt52 writes its cup as characters, not digits), and they are made
// anew for a capability changed since.
TEST(MadeStrings, AreWhatTheInterpreterMakes) {
  const std::vector<std::string> types = testing::installedTerminalTypes();
  ASSERT_FALSE(types.empty());
  int loaded = 0;
  for (const std::string& type : types) {
    TerminalCapabilities capabilities;
    std::string error;
    if (!loadCapabilities(type.c_str(), STDOUT_FILENO, capabilities, error)) {
      continue;  // no cursor addressing, hard copy, ...
    }
    ++loaded;
    const std::string& cup = capabilities.get(Capability::cursorAddress);
    MadeStrings made(screenRows, screenColumns);
    // Twice over: the second time every string comes from what was made.
    for (int pass = 0; pass < 2; ++pass) {
      for (int row = 0; row < screenRows; ++row) {
        for (int column = 0; column < screenColumns; ++column) {
          ASSERT_EQ(made.get(cup, row, column), parameterized(cup, row, column))
              << type << " cup " << row << "," << column;
        }
      }
    }
  }
  EXPECT_GT(loaded, 30);
  EXPECT_EQ(parameterized("\x1bY%p1%' '%+%c%p2%' '%+%c", 2, 5), "\x1bY\"%");

  MadeStrings made(screenColumns + 1, 1);
  EXPECT_EQ(made.get("\x1b[%p1%dC", 5, 0), "\x1b[5C");
  EXPECT_EQ(made.get("\x1b[%p1%da", 5, 0), "\x1b[5a");
  EXPECT_EQ(made.get("", 5, 0), "");
}

// Every installed terminal gets every named frame case, in both encodings,
// and the notice, without a fault: vt52, for one, has no sgr0, so its
// attribute string is empty. A frame already shown sends nothing more.
// Under the sanitizers this is where undefined behaviour would show.
TEST(Renderer, DrawsOnEveryInstalledTerminal) {
  const TextEncoding encodings[] = {TextEncoding::utf8(),
                                    TextEncoding::forCodeset("ISO-8859-7")};
  int loaded = 0;
  for (const std::string& type : testing::installedTerminalTypes()) {
    TerminalCapabilities capabilities;
    std::string error;
    if (!loadCapabilities(type.c_str(), STDOUT_FILENO, capabilities, error)) {
      continue;
    }
    ++loaded;
    for (const TextEncoding& encoding : encodings) {
      for (const FrameCase& frameCase : frameCases()) {
        ShownFrame shown;
        // The first frame clears the window at least; the others may
        // change nothing this terminal can show.
        EXPECT_FALSE(renderFrame(shown, frameCase.frames.front(), capabilities,
                                 encoding, {25, 80})
                         .empty())
            << type << ", " << frameCase.name;
        for (const ScreenModel& frame : frameCase.frames) {
          renderFrame(shown, frame, capabilities, encoding, {25, 80});
        }
        EXPECT_EQ(renderFrame(shown, frameCase.frames.back(), capabilities,
                              encoding, {25, 80}),
                  "")
            << type << ", " << frameCase.name;
        EXPECT_FALSE(renderNotice(shown, cp737FromUtf8("μικρό"), capabilities,
                                  encoding, {10, 30})
                         .empty())
            << type;
      }
    }
  }
  EXPECT_GT(loaded, 30);
  EXPECT_FALSE(capabilitiesOf("vt52").has(Capability::attributesOff));
}

struct RefusedTerminal {
  const char* type;
  const char* reasonContains;
};

TEST(TerminalCapabilities, RefusesUnusableTerminalTypes) {
  const RefusedTerminal cases[] = {
      {"dumb", "cannot move the cursor"},
      {"no-such-terminal-type", "unknown terminal type \"no-such-terminal"},
      {"", "TERM is not set"},
  };
  for (const RefusedTerminal& refused : cases) {
    TerminalCapabilities capabilities;
    std::string error;
    EXPECT_FALSE(
        loadCapabilities(refused.type, STDOUT_FILENO, capabilities, error))
        << refused.type;
    EXPECT_NE(error.find(refused.reasonContains), std::string::npos)
        << refused.type << ": " << error;
  }
}

// --- Opening the terminal -------------------------------------------------

TEST(OpenTerminal, RefusesWhenStandardInputIsNoTerminal) {
  const int savedInput = dup(STDIN_FILENO);
  ASSERT_GE(savedInput, 0);
  const int null = open("/dev/null", O_RDONLY);
  ASSERT_GE(null, 0);
  ASSERT_EQ(dup2(null, STDIN_FILENO), STDIN_FILENO);
  close(null);
  std::string error;
  auto terminal = openTerminal("", error);
  dup2(savedInput, STDIN_FILENO);
  close(savedInput);
  EXPECT_EQ(terminal, nullptr);
  EXPECT_NE(error.find("not a terminal"), std::string::npos) << error;
}

}  // namespace
}  // namespace diarkes
