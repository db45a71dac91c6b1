// The renderer checked by its effect: its bytes are replayed into libvterm
// and the emulator's screen must show the model, cell by cell, after any
// sequence of frames, for several terminal types and window sizes; and into
// a terminal that does what its terminfo entry says, for every installed
// entry.
#include "terminal/renderer.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/random_frames.hpp"
#include "support/screen_oracle.hpp"
#include "support/terminfo_entries.hpp"
#include "support/vterm_screen.hpp"
#include "terminal/terminal_capabilities.hpp"
#include "terminfo_screen.hpp"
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
  explicit Emulator(WindowSize window)
      : VtermScreen(window.rows, window.columns) {}
};

// What the emulator must show after a frame: the model, cell by cell, the
// cursor and its mark, no line scrolled, light grey on black throughout.
testing::ScreenCheck checkFor(const TerminalCapabilities& capabilities,
                              WindowSize window) {
  testing::ScreenCheck check;
  check.cursorMark = capabilities.has(Capability::cursorHide);
  check.bottomRightCell =
      !(capabilities.autoMargins && window.rows == screenRows &&
        window.columns == screenColumns);
  check.noScrolling = true;
  return check;
}

// "" when the emulator shows the model; otherwise what differs.
std::string differences(const Emulator& emulator, const ScreenModel& model,
                        const TerminalCapabilities& capabilities,
                        WindowSize window) {
  const testing::ScreenCheck check = checkFor(capabilities, window);
  return testing::screenDifferences(emulator, testing::expectedScreenOf(model),
                                    check) +
         harness::lightGreyOnBlackDifferences(
             emulator, capabilities.colors >= 8, check.bottomRightCell);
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
      FrameState state{.capabilities = capabilities,
                       .encoding = utf8,
                       .window = terminal.window};
      int index = 0;
      for (const ScreenModel& frame : frameCase.frames) {
        emulator.feed(renderFrame(state, frame));
        EXPECT_EQ(differences(emulator, frame, capabilities, terminal.window),
                  "")
            << where(terminal) << ", " << frameCase.name << ", frame " << index;
        ++index;
      }
    }
  }
}

// Random screens built from the program's kinds of change, and now and
// then foreign output followed by a full repaint.
TEST(Renderer, EmulatorShowsEveryFrameOfARandomSequence) {
  const TextEncoding utf8 = TextEncoding::utf8();
  for (const TerminalCase& terminal : terminalCases) {
    const TerminalCapabilities capabilities = capabilitiesOf(terminal);
    testing::SeededNumbers random(20240229);
    Emulator emulator(terminal.window);
    FrameState state{.capabilities = capabilities,
                     .encoding = utf8,
                     .window = terminal.window};
    ScreenModel model;
    for (int frame = 0; frame < 400; ++frame) {
      testing::changeScreen(model, random);
      if (random(50) == 0) {
        emulator.feed("\x1b[3;7Hforeign output\x1b[0m");
        invalidate(state.shown);
      }
      emulator.feed(renderFrame(state, model));
      const std::string found =
          differences(emulator, model, capabilities, terminal.window);
      ASSERT_EQ(found, "") << where(terminal) << ", frame " << frame;
    }
  }
}

TEST(Renderer, MonthToMonthSendsOnlyTheChanges) {
  const TextEncoding utf8 = TextEncoding::utf8();
  const TerminalCapabilities capabilities = capabilitiesOf("xterm-256color");
  const ScreenModel months[] = {march1924(), april1924(), may1924(),
                                april1924()};
  FrameState state{
      .capabilities = capabilities, .encoding = utf8, .window = {25, 80}};
  const std::size_t fullRepaint = renderFrame(state, months[0]).size();
  for (int step = 1; step < 4; ++step) {
    const std::size_t sent = renderFrame(state, months[step]).size();
    EXPECT_LT(sent * 2, fullRepaint) << "step " << step;
  }
  // An unchanged frame sends nothing at all.
  EXPECT_EQ(renderFrame(state, months[3]), "");
}

TEST(Renderer, RepeatsARunOfOneCharacter) {
  const TextEncoding utf8 = TextEncoding::utf8();
  const TerminalCapabilities capabilities = capabilitiesOf("xterm-256color");
  ASSERT_TRUE(capabilities.has(Capability::repeatCharacter));
  FrameState state{
      .capabilities = capabilities, .encoding = utf8, .window = {25, 80}};
  renderFrame(state, ScreenModel{});
  const std::string bytes(
      renderFrame(state, screenOf({{23, 2, std::string(78, '-')}})));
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
    FrameState first{.capabilities = capabilities,
                     .encoding = utf8,
                     .window = terminal.window};
    FrameState second{.capabilities = capabilities,
                      .encoding = utf8,
                      .window = terminal.window};
    const std::string sent(renderFrame(first, controls));
    EXPECT_EQ(sent, renderFrame(second, standIns)) << where(terminal);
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
    FrameState state{
        .capabilities = capabilities, .encoding = utf8, .window = {25, 80}};
    emulator.feed(renderFrame(state, model));
    EXPECT_EQ(emulator.character(25, 79), U'#');
    EXPECT_EQ(emulator.character(25, 80), U' ');
    EXPECT_EQ(emulator.scrolledLines(), 0);
    // The cell stays unwritten frame after frame, costing nothing.
    EXPECT_EQ(renderFrame(state, model), "");
  }
  {  // In a taller window row 25 is not the last: the cell is written.
    Emulator emulator({26, 80});
    FrameState state{
        .capabilities = capabilities, .encoding = utf8, .window = {26, 80}};
    emulator.feed(renderFrame(state, model));
    EXPECT_EQ(emulator.character(25, 80), U'#');
    EXPECT_EQ(emulator.scrolledLines(), 0);
  }
}

TEST(Renderer, LegacyEncodingSendsItsOwnBytes) {
  const TextEncoding greek = TextEncoding::forCodeset("ISO-8859-7");
  const TerminalCapabilities capabilities = capabilitiesOf("xterm-256color");
  FrameState state{
      .capabilities = capabilities, .encoding = greek, .window = {25, 80}};
  const std::string bytes(renderFrame(state, screenOf({{1, 1, "ΑΩ"}})));
  EXPECT_NE(bytes.find("\xC1\xD9"), std::string::npos);
}

TEST(Renderer, NoticeFitsASmallWindowAndForgetsTheFrame) {
  const TextEncoding utf8 = TextEncoding::utf8();
  const TerminalCapabilities capabilities = capabilitiesOf("xterm-256color");
  const WindowSize small{10, 30};
  Emulator emulator(small);
  FrameState state{
      .capabilities = capabilities, .encoding = utf8, .window = small};
  emulator.feed("\x1b[5;1Hwhat the window showed before");
  emulator.feed(renderNotice(state, cp737FromUtf8("Το παράθυρο είναι μικρό: "
                                                  "χρειάζονται 80 στήλες")));
  EXPECT_FALSE(state.shown.cellsKnown);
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
      FrameState state{.capabilities = capabilities,
                       .encoding = utf8,
                       .colours = colours,
                       .window = {25, 80}};
      std::string sent(renderFrame(state, march1924()));
      sent += renderFrame(state, april1924());
      state.window = {10, 30};
      const std::string notice(renderNotice(state, cp737FromUtf8("μικρό")));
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

// Every installed terminal, in both encodings, shows every named frame case
// as a terminal that does what its entry says: vt52, for one, speaks no
// sequence libvterm knows and has no sgr0. A frame already shown sends
// nothing more, and the notice is drawn too. Under the sanitizers this is
// where undefined behaviour would show.
TEST(Renderer, EveryInstalledTerminalShowsEveryNamedCase) {
  const TextEncoding encodings[] = {TextEncoding::utf8(),
                                    TextEncoding::forCodeset("ISO-8859-7")};
  const WindowSize window{25, 80};
  int loaded = 0;
  for (const std::string& type : testing::installedTerminalTypes()) {
    TerminalCapabilities capabilities;
    std::string error;
    if (!loadCapabilities(type.c_str(), STDOUT_FILENO, capabilities, error)) {
      continue;  // no cursor addressing, hard copy, ...
    }
    ++loaded;
    const testing::ScreenCheck check = checkFor(capabilities, window);
    for (const TextEncoding& encoding : encodings) {
      testing::TerminfoScreen screen(capabilities, encoding, window);
      for (const FrameCase& frameCase : frameCases()) {
        screen.disturb();
        FrameState state{.capabilities = capabilities,
                         .encoding = encoding,
                         .window = window};
        int index = 0;
        for (const ScreenModel& frame : frameCase.frames) {
          screen.feed(renderFrame(state, frame));
          ASSERT_EQ(screen.faults() +
                        testing::screenDifferences(
                            screen, testing::expectedScreenOf(frame, encoding),
                            check),
                    "")
              << type << (encoding.isUtf8() ? " UTF-8, " : " ISO-8859-7, ")
              << frameCase.name << ", frame " << index;
          ++index;
        }
        EXPECT_EQ(renderFrame(state, frameCase.frames.back()), "")
            << type << ", " << frameCase.name;
        state.window = {10, 30};
        EXPECT_FALSE(renderNotice(state, cp737FromUtf8("μικρό")).empty())
            << type;
      }
    }
  }
  EXPECT_GT(loaded, 30);
  EXPECT_FALSE(capabilitiesOf("vt52").has(Capability::attributesOff));
}

}  // namespace
}  // namespace diarkes
