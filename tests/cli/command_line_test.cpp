// The program's command line, run as users run it: the built binary in a
// child process, its standard output, standard error and exit status read
// back.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calendar/day_count.hpp"
#include "console/console.hpp"
#include "console/tone.hpp"
#include "screens/month_view.hpp"
#include "support/child_process.hpp"
#include "support/screen_text.hpp"
#include "support/scripted_terminal.hpp"

namespace diarkes {
namespace {

struct RunResult {
  int status = -1;  // the exit status, or -1 when the child did not exit
  std::string out;
  std::string err;
};

// Runs the program with these arguments, no terminal (standard input from
// /dev/null) and only the given environment; standard output goes to a pipe
// or, when stdoutPath is given, to that file.
RunResult runProgram(const std::vector<std::string>& arguments,
                     std::vector<std::string> environment = {"LC_ALL=C.UTF-8"},
                     const char* stdoutPath = nullptr) {
  harness::ChildOptions options;
  options.command = {DIARKES_BINARY};
  options.command.insert(options.command.end(), arguments.begin(),
                         arguments.end());
  options.environment = std::move(environment);
  if (stdoutPath != nullptr) {
    options.stdoutPath = stdoutPath;
  }
  const harness::ChildRun run = harness::runChild(options);
  EXPECT_TRUE(run.finished) << "the program did not end";
  return RunResult{run.status.exited ? run.status.code : -1, run.out, run.err};
}

std::string joined(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& a : arguments) {
    text += " '" + a + "'";
  }
  return text;
}

const std::string helpText = runProgram({"--help"}).out;

TEST(CommandLineTest, HelpAndVersion) {
  const RunResult help = runProgram({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const char* part :
       {"Χρήση:", "Usage:", "diarkes ΜΗΝΑΣ ΕΤΟΣ", "diarkes MONTH YEAR",
        "--date YYYY-MM-DD [--julian | --gregorian]", "--easter YEAR",
        "Ctrl+C"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
  const RunResult version = runProgram({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "diarkes " DIARKES_EXPECTED_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

// Help works without a terminal and in any locale; its lines fit 80
// columns.
TEST(CommandLineTest, HelpFitsTheScreenWidth) {
  std::size_t start = 0;
  while (start < helpText.size()) {
    const std::size_t end = helpText.find('\n', start);
    const std::string line = helpText.substr(start, end - start);
    std::size_t characters = 0;
    for (const char c : line) {
      characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    EXPECT_LE(characters, 80U) << line;
    start = end + 1;
  }
}

// Without arguments the program is the interactive one: with no terminal
// it refuses with one line, exactly as it does when started from a pipe.
TEST(CommandLineTest, NoArgumentMeansTheInteractiveProgram) {
  const RunResult run = runProgram({}, {"LC_ALL=C.UTF-8", "TERM=xterm"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with("diarkes: ")) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

struct BadArgument {
  std::vector<std::string> arguments;
  std::string fault;  // the first line on standard error; the usage follows
};

const BadArgument badArguments[] = {
    {{"--foo"}, "diarkes: άγνωστη επιλογή / unknown option: --foo"},
    {{"-h"}, "diarkes: άγνωστη επιλογή / unknown option: -h"},
    {{"3", "--verbose", "1924"},
     "diarkes: άγνωστη επιλογή / unknown option: --verbose"},
    // Control characters of an argument are never written back.
    {{"--\x1b[2J\x07"}, "diarkes: άγνωστη επιλογή / unknown option: --?[2J?"},
    {{"--help", "3"},
     "diarkes: --help δεν παίρνει άλλα ορίσματα / takes no other argument"},
    {{"1", "--version"},
     "diarkes: --version δεν παίρνει άλλα ορίσματα / takes no other argument"},
    {{"3"}, "diarkes: δώστε ΜΗΝΑ και ΕΤΟΣ / give MONTH and YEAR"},
    {{"3", "1924", "5"}, "diarkes: δώστε ΜΗΝΑ και ΕΤΟΣ / give MONTH and YEAR"},
    {{""}, "diarkes: δώστε ΜΗΝΑ και ΕΤΟΣ / give MONTH and YEAR"},
    {{"--date"}, "diarkes: --date θέλει τιμή / needs a value"},
    {{"--easter"}, "diarkes: --easter θέλει τιμή / needs a value"},
    {{"--julian"},
     "diarkes: --julian ισχύει μόνο με --date / goes only with --date"},
    {{"--gregorian", "3", "1924"},
     "diarkes: --gregorian ισχύει μόνο με --date / goes only with --date"},
    {{"--date", "2000-01-01", "--julian", "--gregorian"},
     "diarkes: --julian ή --gregorian, όχι και τα δύο / not both"},
    {{"--date", "2000-01-01", "--easter", "2000"},
     "diarkes: μία μορφή τη φορά / one form at a time"},
    {{"3", "1924", "--easter", "2000"},
     "diarkes: μία μορφή τη φορά / one form at a time"},
    {{"--date", "2000-01-01", "--date", "2000-01-02"},
     "diarkes: μία μορφή τη φορά / one form at a time"},
};

TEST(CommandLineTest, BadArgumentsGiveOneLineAndTheUsage) {
  ASSERT_FALSE(helpText.empty());
  for (const BadArgument& bad : badArguments) {
    const RunResult run = runProgram(bad.arguments);
    EXPECT_EQ(run.status, 2) << joined(bad.arguments);
    EXPECT_EQ(run.out, "") << joined(bad.arguments);
    EXPECT_EQ(run.err, bad.fault + "\n" + helpText) << joined(bad.arguments);
  }
}

struct RejectedValue {
  std::vector<std::string> arguments;
  std::string message;  // alone on standard error
};

const std::string monthNotWhole = "Ο μήνας πρέπει να είναι ακέραιος αριθμός";
const std::string monthOutOfRange =
    "Ο μήνας πρέπει να είναι στο διάστημα [ 1 , 12 ]";
const std::string yearNotWhole = "Το έτος πρέπει να είναι ακέραιος αριθμός";
const std::string yearOutOfRange =
    "Το έτος πρέπει να είναι στο διάστημα [ 1 , 2599 ]";
const std::string dateForm =
    "Η ημερομηνία γράφεται ΕΕΕΕ-ΜΜ-ΗΗ, για παράδειγμα 1924-03-23";
const std::string julianRange =
    "Η Ιουλιανή ημερομηνία πρέπει να είναι από 01-01-0001 μέχρι 31-12-2599";
const std::string gregorianRange =
    "Η Γρηγοριανή ημερομηνία πρέπει να είναι από 15-10-1582 μέχρι 31-12-2599";
const std::string gap =
    "Οι ημέρες 05-10-1582 έως 14-10-1582 δεν υπάρχουν στο Γρηγοριανό "
    "ημερολόγιο";
const std::string notJulian =
    "Η ημερομηνία αυτή δεν υπάρχει στο Ιουλιανό ημερολόγιο";
const std::string notGregorian =
    "Η ημερομηνία αυτή δεν υπάρχει στο Γρηγοριανό ημερολόγιο";

const RejectedValue rejectedValues[] = {
    // Month and year by the rules of the interactive entry.
    {{"13", "1924"}, monthOutOfRange},
    {{"0", "1924"}, monthOutOfRange},
    {{"-3", "1924"}, monthOutOfRange},
    {{"abc", "1924"}, monthOutOfRange},
    {{"2.5", "1924"}, monthNotWhole},
    {{"-2.5", "1924"}, monthNotWhole},
    {{"12.000001", "1924"}, monthNotWhole},
    {{"1e39", "1924"}, monthOutOfRange},
    {{"13", "2.5"}, monthOutOfRange},  // the month is judged first
    {{"3", "2600"}, yearOutOfRange},
    {{"3", "0"}, yearOutOfRange},
    {{"3", ""}, yearOutOfRange},
    {{"3", "2.5"}, yearNotWhole},
    {{"3", "2000.0001"}, yearNotWhole},
    {{"--easter", "2600"}, yearOutOfRange},
    {{"--easter", "abc"}, yearOutOfRange},
    {{"--easter", "1582.5"}, yearNotWhole},
    // Dates.
    {{"--date", "1924-3"}, dateForm},
    {{"--date", "1924/03/10"}, dateForm},
    {{"--date", "12345-01-01"}, dateForm},
    {{"--date", "1924-003-01"}, dateForm},
    {{"--date", "1924-03-10x"}, dateForm},
    {{"--date", "+924-03-10"}, dateForm},
    {{"--date", ""}, dateForm},
    {{"--date", "0000-01-01"}, julianRange},
    {{"--date", "2600-01-01", "--julian"}, julianRange},
    {{"--date", "2600-01-01"}, gregorianRange},
    {{"--date", "1582-10-04", "--gregorian"}, gregorianRange},
    {{"--date", "1000-01-01", "--gregorian"}, gregorianRange},
    {{"--date", "1582-10-05", "--gregorian"}, gap},
    {{"--date", "1582-10-14", "--gregorian"}, gap},
    {{"--date", "1900-02-29"}, notGregorian},
    {{"--date", "2023-02-30"}, notGregorian},
    {{"--date", "2023-04-31"}, notGregorian},
    {{"--date", "2023-13-01"}, notGregorian},
    {{"--date", "2023-00-10"}, notGregorian},
    {{"--date", "2023-01-00"}, notGregorian},
    {{"--date", "1000-02-30"}, notJulian},
    {{"--date", "1001-02-29"}, notJulian},
};

TEST(CommandLineTest, RejectedValuesGiveTheirMessageAlone) {
  for (const RejectedValue& rejected : rejectedValues) {
    const RunResult run = runProgram(rejected.arguments);
    EXPECT_EQ(run.status, 2) << joined(rejected.arguments);
    EXPECT_EQ(run.out, "") << joined(rejected.arguments);
    EXPECT_EQ(run.err, rejected.message + "\n") << joined(rejected.arguments);
  }
}

struct Answer {
  std::vector<std::string> arguments;
  std::string out;
};

const Answer answers[] = {
    {{"--date", "1924-03-10", "--julian"},
     "Ιουλιανό ημερολόγιο:   Κυριακή 10-03-1924\n"
     "Γρηγοριανό ημερολόγιο: Κυριακή 23-03-1924\n"},
    {{"--date", "1924-03-23"},
     "Γρηγοριανό ημερολόγιο: Κυριακή 23-03-1924\n"
     "Ιουλιανό ημερολόγιο:   Κυριακή 10-03-1924\n"},
    {{"--date=1924-03-23", "--gregorian"},
     "Γρηγοριανό ημερολόγιο: Κυριακή 23-03-1924\n"
     "Ιουλιανό ημερολόγιο:   Κυριακή 10-03-1924\n"},
    {{"--julian", "--date", "1923-2-15"},
     "Ιουλιανό ημερολόγιο:   Τετάρτη 15-02-1923\n"
     "Γρηγοριανό ημερολόγιο: Τετάρτη 28-02-1923\n"},
    {{"--date", "1582-10-15"},
     "Γρηγοριανό ημερολόγιο: Παρασκευή 15-10-1582\n"
     "Ιουλιανό ημερολόγιο:   Παρασκευή 05-10-1582\n"},
    {{"--date", "1582-10-10"},
     "Ιουλιανό ημερολόγιο:   Τετάρτη 10-10-1582\n"
     "Γρηγοριανό ημερολόγιο: Τετάρτη 20-10-1582\n"},
    {{"--date", "1582-10-04"},
     "Ιουλιανό ημερολόγιο:   Πέμπτη 04-10-1582\n"
     "Η Γρηγοριανή μεταρρύθμιση δεν είχε γίνει ακόμη\n"},
    {{"--date", "0001-01-01"},
     "Ιουλιανό ημερολόγιο:   Σάββατο 01-01-0001\n"
     "Η Γρηγοριανή μεταρρύθμιση δεν είχε γίνει ακόμη\n"},
    {{"--date", "1900-02-29", "--julian"},
     "Ιουλιανό ημερολόγιο:   Τρίτη 29-02-1900\n"
     "Γρηγοριανό ημερολόγιο: Τρίτη 13-03-1900\n"},
    {{"--date", "2599-12-31", "--julian"},
     "Ιουλιανό ημερολόγιο:   Παρασκευή 31-12-2599\n"
     "Γρηγοριανό ημερολόγιο: Παρασκευή 17-01-2600\n"},
    {{"--date", "2599-12-31"},
     "Γρηγοριανό ημερολόγιο: Τρίτη 31-12-2599\n"
     "Ιουλιανό ημερολόγιο:   Τρίτη 14-12-2599\n"},
    {{"--easter", "2027"},
     "Ορθόδοξο Πάσχα: Κυριακή 19-04-2027 (Ιουλιανό), 02-05-2027 "
     "(Γρηγοριανό)\n"
     "Δυτικό Πάσχα:   Κυριακή 28-03-2027 (Γρηγοριανό)\n"},
    {{"--easter=1583"},
     "Ορθόδοξο Πάσχα: Κυριακή 31-03-1583 (Ιουλιανό), 10-04-1583 "
     "(Γρηγοριανό)\n"
     "Δυτικό Πάσχα:   Κυριακή 10-04-1583 (Γρηγοριανό)\n"},
    {{"--easter", "1582"}, "Ορθόδοξο Πάσχα: Κυριακή 15-04-1582 (Ιουλιανό)\n"},
    {{"--easter", "1"}, "Ορθόδοξο Πάσχα: Κυριακή 27-03-0001 (Ιουλιανό)\n"},
};

TEST(CommandLineTest, DatesAndEaster) {
  for (const Answer& answer : answers) {
    const RunResult run = runProgram(answer.arguments);
    EXPECT_EQ(run.status, 0) << joined(answer.arguments);
    EXPECT_EQ(run.out, answer.out) << joined(answer.arguments);
    EXPECT_EQ(run.err, "") << joined(answer.arguments);
  }
}

// Rows 1 to 20 of the interactive month view, drawn here on a scripted
// terminal, in UTF-8 without trailing blanks: what the printed month must
// be, line for line.
std::string interactiveRows(int month, int year) {
  testing::ScriptedTerminal terminal;
  TonePlayer tones(terminal, terminal);
  Console console{terminal, tones};
  CalendarState state;
  state.month = month;
  state.year = year;
  drawMonthView(console, state);
  std::string rows;
  for (int row = 1; row <= 20; ++row) {
    std::string text = testing::rowText(console.screen, row);
    text.erase(text.find_last_not_of(' ') + 1);
    rows += text + "\n";
  }
  return rows;
}

struct PrintedMonth {
  std::vector<std::string> arguments;
  int month;
  int year;
};

const PrintedMonth printedMonths[] = {
    {{"1", "1"}, 1, 1},
    {{"9", "1582"}, 9, 1582},
    {{"10", "1582"}, 10, 1582},
    {{"3", "1924"}, 3, 1924},
    {{"12", "2599"}, 12, 2599},
    {{"2", "1700"}, 2, 1700},
    {{"&HC", "2599.0001"}, 12, 2599},  // read as the entry reads replies
    {{"1e1", "1582abc"}, 10, 1582},
};

TEST(CommandLineTest, PrintedMonthIsTheInteractiveView) {
  for (const PrintedMonth& printed : printedMonths) {
    const RunResult run = runProgram(printed.arguments);
    EXPECT_EQ(run.status, 0) << joined(printed.arguments);
    EXPECT_EQ(run.err, "") << joined(printed.arguments);
    EXPECT_EQ(run.out, interactiveRows(printed.month, printed.year))
        << joined(printed.arguments);
  }
}

// The March 1924 of the README, fixed here so that a change of the view is
// noticed by its readers too.
TEST(CommandLineTest, March1924Golden) {
  const RunResult run = runProgram({"3", "1924"});
  EXPECT_EQ(run.out,
            "ΜΑΡΤΙΟΣ     1924 ΙΟΥΛΙΑΝΟΥ ΗΜΕΡΟΛΟΓΙΟΥ\n"
            "                            Κυ Δε Τρ Τε Πέ Πα Σά\n"
            "                                            1  2\n"
            "                             3  4  5  6  7  8  9\n"
            "                            10 11 12 13 14 15 16\n"
            "                            17 18 19 20 21 22 23\n"
            "                            24 25 26 27 28 29 30\n"
            "                            31\n" +
                std::string(78, '-') +
                "\n"
                "ΜΑΡΤΙΟΣ     1924 ΓΡΗΓΟΡΙΑΝΟΥ ΗΜΕΡΟΛΟΓΙΟΥ\n"
                "                            Κυ Δε Τρ Τε Πέ Πα Σά\n"
                "                                               1\n"
                "                             2  3  4  5  6  7  8\n"
                "                             9 10 11 12 13 14 15\n"
                "                            16 17 18 19 20 21 22\n"
                "                            23 24 25 26 27 28 29\n"
                "                            30 31\n" +
                std::string(78, '-') +
                "\n"
                "Ημερομηνία Γρηγορ. Ημερολογίου = Ημερομηνία Ιουλιανού "
                "Ημερολογίου ΣΥΝ 13\n" +
                std::string(78, '-') + "\n");
}

// A locale whose encoding has no Greek letters gets "?" for them, never
// bytes of another encoding (whether that locale is installed or not).
TEST(CommandLineTest, LocaleWithoutGreekShowsQuestionMarks) {
  const RunResult run = runProgram({"5", "1000"}, {"LC_ALL=en_US.ISO-8859-1"});
  EXPECT_EQ(run.status, 0);
  ASSERT_GE(run.out.size(), 40U);
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            "?????       1000 ????????? ???????????");
  for (const char c : run.out) {
    EXPECT_TRUE(c == '\n' || (c >= 32 && c < 127)) << static_cast<int>(c);
  }
  const RunResult bad = runProgram({"0", "1"}, {"LC_ALL=en_US.ISO-8859-1"});
  EXPECT_EQ(bad.err, "? ????? ?????? ?? ????? ??? ???????? [ 1 , 12 ]\n");
}

// A printed answer that cannot be written out is a failure, not a silent
// success.
TEST(CommandLineTest, WriteFailureIsReported) {
  const RunResult run =
      runProgram({"3", "1924"}, {"LC_ALL=C.UTF-8"}, "/dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "diarkes: stdout: write error\n");
}

}  // namespace
}  // namespace diarkes
