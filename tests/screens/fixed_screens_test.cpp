#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.hpp"
#include "text/cp737.hpp"

namespace diarkes::testing {
namespace {

// Greek letters and digits, so that a text shifted by one cell shows.
std::string textOfLength(std::size_t length) {
  const std::string letters =
      cp737FromUtf8("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ0123456789");
  std::string text;
  while (text.size() < length) {
    text += letters[text.size() % letters.size()];
  }
  return text;
}

// The notes screen as it stands while the month prompt waits.
ScreenModel notesAtMonthPrompt() {
  ScreenModel screen = goldenScreen("notes_with_prompts");
  std::vector<std::string> rows;
  for (int row = 1; row <= 20; ++row) {
    rows.push_back(rowText(screen, row));
  }
  rows.push_back("Δώσε το μήνα [ 1 , 12 ]   ");
  return screenFromRows(rows, 21, 27, true);
}

TEST(StartScreen, WaitsForEnterWithItsTexts) {
  const std::string credit = cp737FromUtf8("Ένα ημερολόγιο για κάθε μήνα.");
  const std::string contact =
      cp737FromUtf8("Γράψτε μας στη διεύθυνση του έργου");
  ScriptedTerminal terminal;
  const RunEnded ended = runProgram(terminal, {credit, contact});
  EXPECT_FALSE(ended.byEndRun);
  EXPECT_SCREEN(goldenScreen("start_screen"), ended.screen);
}

struct StartLayoutCase {
  std::size_t creditLength;
  std::size_t contactLength;
  int creditColumn;  // on row 16
  int contactRow;
  int promptRow;
};

std::ostream& operator<<(std::ostream& out, const StartLayoutCase& c) {
  return out << "credit " << c.creditLength << ", contact " << c.contactLength;
}

class StartLayout : public ::testing::TestWithParam<StartLayoutCase> {};

TEST_P(StartLayout, CentresTheCreditAndMovesWhatFollowsAFullRow) {
  const StartLayoutCase& c = GetParam();
  const std::string credit = textOfLength(c.creditLength);
  const std::string contact = textOfLength(c.contactLength);
  ScriptedTerminal terminal;
  const RunEnded ended = runProgram(terminal, {credit, contact});

  std::vector<std::string> rows(25);
  rows[8] =
      "       Πρόγραμμα για να βρίσκουμε την ημέρα για οποιαδήποτε "
      "ημερομηνία";
  rows[9] = std::string(24, ' ') + "από 1/1/0001 μέχρι 31/12/2599";
  rows[15] = std::string(c.creditColumn - 1, ' ') + utf8FromCp737(credit);
  rows[c.contactRow - 1] = std::string(25, ' ') + utf8FromCp737(contact);
  rows[c.promptRow - 1] =
      std::string(24, ' ') + "Πατήστε <ΕΝΤΕΡ> για συνέχιση ";
  EXPECT_SCREEN(screenFromRows(rows, c.promptRow, 54, true), ended.screen);
}

INSTANTIATE_TEST_SUITE_P(CreditAndContactLengths, StartLayout,
                         ::testing::Values(StartLayoutCase{29, 20, 25, 17, 19},
                                           StartLayoutCase{30, 20, 25, 17, 19},
                                           StartLayoutCase{28, 20, 26, 17, 19},
                                           StartLayoutCase{0, 20, 40, 17, 19},
                                           StartLayoutCase{79, 20, 1, 17, 19},
                                           StartLayoutCase{80, 20, 1, 18, 20},
                                           StartLayoutCase{29, 54, 25, 17, 19},
                                           StartLayoutCase{29, 55, 25, 17,
                                                           20}));

TEST(StartScreen, AnyReplyLeadsToTheNotesScreen) {
  for (const std::string reply : {"", "a long reply that is dropped 12"}) {
    ScriptedTerminal terminal;
    terminal.type(reply + "\r");
    const RunEnded ended = runProgram(terminal);
    EXPECT_SCREEN(notesAtMonthPrompt(), ended.screen) << "reply " << reply;
  }
}

TEST(NotesScreen, ShowsItsTwentyLinesAboveBothPrompts) {
  ScriptedTerminal terminal;
  terminal.type("\r").type("3\r");
  const RunEnded ended = runProgram(terminal);
  EXPECT_SCREEN(goldenScreen("notes_with_prompts"), ended.screen);
}

TEST(NotesScreen, IsTheSameAfterAMonthViewAndNeverTheStartScreen) {
  ScriptedTerminal terminal;
  enterMonth(terminal, 5, 1000).type("\r").type("3\r");
  const RunEnded ended = runProgram(terminal);
  EXPECT_SCREEN(goldenScreen("notes_with_prompts"), ended.screen);
}

}  // namespace
}  // namespace diarkes::testing
