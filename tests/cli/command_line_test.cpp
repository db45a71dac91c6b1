// The program's command line, run as users run it: the built binary in a
// child process, its standard output, standard error and exit status read
// back. The bad arguments have a table of their own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "calendar/day_count.hpp"
#include "date_lines.hpp"
#include "run_program.hpp"
#include "support/pty_harness.hpp"

namespace diarkes {
namespace {

using namespace std::string_literals;

const std::string helpText = runProgram({"--help"}).out;
const std::string tryHelp = "Δείτε 'diarkes --help'. / Try 'diarkes --help'.\n";

TEST(CommandLineTest, HelpAndVersion) {
  for (const char* option : {"--help", "-h"}) {
    const RunResult help = runProgram({option});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out, helpText);
  }
  // Every form is described in both languages.
  for (const char* part :
       {"Χρήση:",
        "Usage:",
        "diarkes ΜΗΝΑΣ ΕΤΟΣ",
        "diarkes MONTH YEAR",
        "diarkes ΕΤΟΣ ",
        "diarkes YEAR ",
        "--date [ΗΜΕΡΟΜΗΝΙΑ]",
        "--date [DATE]",
        "YYYY-MM-DD, DD-MM-YYYY, DD/MM/YYYY, DD.MM.YYYY, YYYY/MM/DD",
        "DD MONTH YYYY",
        "tomorrow, yesterday",
        "αύριο, χθες",
        "1924-3-10, 10.3.1924",
        "March, Mar, Sept, Μάρτιος, Μαρτίου, Μάρτης, Μαρτ.",
        "--julian | --gregorian",
        "--reform 1582|greece|church",
        "up to 1582-10-04 (1582),",
        "greece, the default: as lived in",
        "--easter [YEAR]",
        "--easter FROM-TO",
        "--feasts [YEAR|FROM-TO]",
        "in a pipe or a file, this month",
        "--feasts ΜΗΝΑΣ [ΕΤΟΣ]",
        "--feasts MONTH [YEAR]",
        "-A N | -B N",
        "-M | --monday",
        "-S, --sunday",
        "-j | -w",
        "-H DATE",
        "diarkes -y",
        "one in force in Greece",
        "--name ΟΝΟΜΑ [ΕΤΟΣ|ΑΠΟ-ΕΩΣ]",
        "--name NAME [YEAR|FROM-TO]",
        "--old-calendar",
        "--json",
        "--ics",
        "-V | --version",
        "-h | --help",
        "today",
        "σήμερα",
        "Ctrl+C",
        "Examples:",
        "Παραδείγματα:"}) {
    EXPECT_NE(helpText.find(part), std::string::npos) << part;
  }
  for (const char* option : {"--version", "-V"}) {
    const RunResult version = runProgram({option});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "diarkes " DIARKES_EXPECTED_VERSION "\n");
    EXPECT_EQ(version.err, "");
  }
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

// Without arguments, or with "--" alone, and standard output not a
// terminal, the program prints this month as "diarkes MONTH YEAR" does:
// in a pipe or in a file.
TEST(CommandLineTest, NoArgumentWithoutATerminalPrintsThisMonth) {
  const std::vector<std::string> at2023 = {
      "LC_ALL=C.UTF-8", "TERM=xterm", "TZ=UTC0", "DIARKES_TEST_NOW=1700000000"};
  const std::string november = runProgram({"11", "2023"}, at2023).out;
  ASSERT_NE(november.find("ΝΟΕΜΒΡΙΟΣ   2023"), std::string::npos) << november;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"--"}}) {
    const RunResult run = runProgram(arguments, at2023);
    EXPECT_EQ(run.status, 0) << joined(arguments);
    EXPECT_EQ(run.out, november) << joined(arguments);
    EXPECT_EQ(run.err, "") << joined(arguments);
  }
  char path[] = "/tmp/diarkes-month-XXXXXX";
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ::close(fd);
  const RunResult toFile = runProgram({}, at2023, path);
  std::ifstream file(path);
  const std::string written((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
  ::unlink(path);
  EXPECT_EQ(toFile.status, 0);
  EXPECT_EQ(written, november);
}

// The interactive program needs a terminal on both sides: with standard
// input a file, or on a terminal that cannot move the cursor, it refuses in
// one line, in Greek and in English, and leaves the terminal alone.
TEST(CommandLineTest, WithoutAUsableTerminalTheErrorIsBilingual) {
  struct Case {
    const char* stdinPath;  // "": the terminal
    const char* term;
    std::string error;
  };
  const std::string notATerminal =
      "diarkes: η τυπική είσοδος δεν είναι τερματικό / standard input is not "
      "a terminal\n";
  const Case cases[] = {
      {"/dev/null", "xterm-256color", notATerminal},
      {"/etc/passwd", "xterm-256color", notATerminal},
      {"", "dumb",
       "diarkes: ο τύπος τερματικού δεν μετακινεί τον δρομέα / the terminal "
       "type cannot move the cursor: \"dumb\"\n"},
  };
  for (const Case& c : cases) {
    harness::PlainStreams streams;
    streams.stdinPath = c.stdinPath;
    streams.term = c.term;
    const harness::PlainRun run =
        harness::runWithoutTerminal(streams, harness::patience());
    ASSERT_TRUE(run.finished) << c.stdinPath << " " << c.term;
    EXPECT_EQ(run.status.code, 1) << run.status.describe();
    EXPECT_EQ(run.stderrText, c.error);
    EXPECT_EQ(run.terminalText, "");
  }
}

struct Answer {
  std::vector<std::string> arguments;
  std::string out;
};

const std::string given = " (η ημερομηνία που δόθηκε)";

const Answer answers[] = {
    {{"--date", "1924-03-10", "--julian"},
     "Ιουλιανό ημερολόγιο:   Κυριακή 10-03-1924" + given +
         "\n"
         "Γρηγοριανό ημερολόγιο: Κυριακή 23-03-1924\n"},
    {{"--date", "1924-03-23"},
     "Γρηγοριανό ημερολόγιο: Κυριακή 23-03-1924" + given +
         "\n"
         "Ιουλιανό ημερολόγιο:   Κυριακή 10-03-1924\n"},
    {{"--date=1924-03-23", "--gregorian"},
     "Γρηγοριανό ημερολόγιο: Κυριακή 23-03-1924" + given +
         "\n"
         "Ιουλιανό ημερολόγιο:   Κυριακή 10-03-1924\n"},
    {{"--julian", "--date", "1923-2-15"},
     "Ιουλιανό ημερολόγιο:   Τετάρτη 15-02-1923" + given +
         "\n"
         "Γρηγοριανό ημερολόγιο: Τετάρτη 28-02-1923\n"},
    {{"--date", "1582-10-15", "--reform", "1582"},
     "Γρηγοριανό ημερολόγιο: Παρασκευή 15-10-1582" + given +
         "\n"
         "Ιουλιανό ημερολόγιο:   Παρασκευή 05-10-1582\n"},
    // The ten days the reform removed exist in the Julian calendar.
    {{"--date", "1582-10-10", "--julian"},
     "Ιουλιανό ημερολόγιο:   Τετάρτη 10-10-1582" + given +
         "\n"
         "Γρηγοριανό ημερολόγιο: Τετάρτη 20-10-1582\n"},
    {{"--date", "04-10-1582"},
     "Ιουλιανό ημερολόγιο:   Πέμπτη 04-10-1582" + given +
         "\n"
         "Η Γρηγοριανή μεταρρύθμιση δεν είχε γίνει ακόμη\n"},
    {{"--date", "1/1/0001"},
     "Ιουλιανό ημερολόγιο:   Σάββατο 01-01-0001" + given +
         "\n"
         "Η Γρηγοριανή μεταρρύθμιση δεν είχε γίνει ακόμη\n"},
    {{"--date", "2599-12-31", "--julian"},
     "Ιουλιανό ημερολόγιο:   Παρασκευή 31-12-2599" + given +
         "\n"
         "Γρηγοριανό ημερολόγιο: Παρασκευή 17-01-2600\n"},
    // The reforms of Greece: the last Julian day and the first Gregorian
    // one of each.
    {{"--date", "15/2/1923", "--reform", "greece"},
     "Ιουλιανό ημερολόγιο:   Τετάρτη 15-02-1923" + given +
         "\n"
         "Γρηγοριανό ημερολόγιο: Τετάρτη 28-02-1923\n"},
    {{"--date", "1923-03-01", "--reform", "greece"},
     "Γρηγοριανό ημερολόγιο: Πέμπτη 01-03-1923" + given +
         "\n"
         "Ιουλιανό ημερολόγιο:   Πέμπτη 16-02-1923\n"},
    {{"--date", "1900-02-29", "--reform", "greece"},
     "Ιουλιανό ημερολόγιο:   Τρίτη 29-02-1900" + given +
         "\n"
         "Γρηγοριανό ημερολόγιο: Τρίτη 13-03-1900\n"},
    {{"--date", "1924-03-09", "--reform", "greece"},
     "Γρηγοριανό ημερολόγιο: Κυριακή 09-03-1924" + given +
         "\n"
         "Ιουλιανό ημερολόγιο:   Κυριακή 25-02-1924\n"},
    {{"--date", "09-03-1924", "--reform", "church"},
     "Ιουλιανό ημερολόγιο:   Σάββατο 09-03-1924" + given +
         "\n"
         "Γρηγοριανό ημερολόγιο: Σάββατο 22-03-1924\n"},
    {{"--date", "23/03/1924", "--reform=church"},
     "Γρηγοριανό ημερολόγιο: Κυριακή 23-03-1924" + given +
         "\n"
         "Ιουλιανό ημερολόγιο:   Κυριακή 10-03-1924\n"},
    {{"--date", "1923-03-01", "--reform", "church"},
     "Ιουλιανό ημερολόγιο:   Τετάρτη 01-03-1923" + given +
         "\n"
         "Γρηγοριανό ημερολόγιο: Τετάρτη 14-03-1923\n"},
    {{"--date", "1582-10-04", "--reform", "1582"},
     "Ιουλιανό ημερολόγιο:   Πέμπτη 04-10-1582" + given +
         "\n"
         "Η Γρηγοριανή μεταρρύθμιση δεν είχε γίνει ακόμη\n"},
    {{"--easter", "2027"},
     "Ορθόδοξο Πάσχα: Κυριακή 19-04-2027 (Ιουλιανό), 02-05-2027 "
     "(Γρηγοριανό)\n"
     "Δυτικό Πάσχα:   Κυριακή 28-03-2027 (Γρηγοριανό)\n"},
    {{"--easter=1583"},
     "Ορθόδοξο Πάσχα: Κυριακή 31-03-1583 (Ιουλιανό), 10-04-1583 "
     "(Γρηγοριανό)\n"
     "Δυτικό Πάσχα:   Κυριακή 10-04-1583 (Γρηγοριανό)\n"},
    {{"--easter", "1582"}, "Ορθόδοξο Πάσχα: Κυριακή 15-04-1582 (Ιουλιανό)\n"},
    {{"--easter", "0001"}, "Ορθόδοξο Πάσχα: Κυριακή 27-03-0001 (Ιουλιανό)\n"},
};

TEST(CommandLineTest, DatesAndEaster) {
  for (const Answer& answer : answers) {
    const RunResult run = runProgram(answer.arguments);
    EXPECT_EQ(run.status, 0) << joined(answer.arguments);
    EXPECT_EQ(dateLinesOf(run.out), answer.out) << joined(answer.arguments);
    EXPECT_EQ(run.err, "") << joined(answer.arguments);
  }
}

// Each spelling of a date or a month, each default and each order of the
// options gives exactly the answer of the plain form.
struct SameAnswer {
  std::vector<std::string> arguments;
  std::vector<std::string> plain;
};

const SameAnswer sameAnswers[] = {
    // Months by name: Greek nominative and genitive, any case, with or
    // without accents (composed or not), English, three letters of either.
    {{"Μάρτιος", "1924"}, {"3", "1924"}},
    {{"ΜΑΡΤΙΟΥ", "1924"}, {"3", "1924"}},
    {{"μαρτιος", "1924"}, {"3", "1924"}},
    {{"Μαρτίου", "1924"}, {"3", "1924"}},
    {{"Μα\u0301ρτιος", "1924"}, {"3", "1924"}},
    {{"ΜΆΡΤΙΟΣ", "1924"}, {"3", "1924"}},
    {{"march", "1924"}, {"3", "1924"}},
    {{"Mar", "1924"}, {"3", "1924"}},
    {{"MARCH", "1924"}, {"3", "1924"}},
    {{"Μαρ", "1924"}, {"3", "1924"}},
    {{"mar", "1924"}, {"3", "1924"}},
    {{"Ιανουάριος", "1"}, {"1", "1"}},
    {{"φεβ", "1923"}, {"2", "1923"}},
    {{"Απριλίου", "2027"}, {"4", "2027"}},
    {{"Μαΐου", "1900"}, {"5", "1900"}},
    {{"ΜΑΪΟΣ", "1900"}, {"5", "1900"}},
    {{"Μαι", "1900"}, {"5", "1900"}},
    {{"May", "1900"}, {"5", "1900"}},
    {{"Ιουν", "1700"}, {"6", "1700"}},
    {{"ιουλιου", "1700"}, {"7", "1700"}},
    {{"Aug", "1582"}, {"8", "1582"}},
    {{"Σεπτέμβριος", "1582"}, {"9", "1582"}},
    {{"Οκτωβρίου", "1582"}, {"10", "1582"}},
    {{"νοε", "2599"}, {"11", "2599"}},
    {{"December", "2599"}, {"12", "2599"}},
    {{"--", "Δεκ", "2599"}, {"12", "2599"}},
    // Dates: each separator, one or two digits for day and month.
    {{"--date", "10.3.1924", "--julian"}, {"--date", "1924-03-10", "--julian"}},
    {{"--date", "10.03.1924", "--julian"},
     {"--date", "1924-03-10", "--julian"}},
    {{"--date", "1924-3-10", "--julian"}, {"--date", "1924-03-10", "--julian"}},
    {{"--date", "10-3-1924", "--julian"}, {"--date", "1924-03-10", "--julian"}},
    {{"--date", "10/3/1924", "--julian"}, {"--date", "1924-03-10", "--julian"}},
    {{"--date", "1.1.0001"}, {"--date", "0001-01-01"}},
    // Options in any order, the date after them.
    {{"--date", "--julian", "1924-03-10"},
     {"--julian", "--date", "1924-03-10"}},
    {{"--date", "--json", "--gregorian", "23.3.1924"},
     {"--date", "23.3.1924", "--gregorian", "--json"}},
    {{"--date", "--reform", "church", "9.3.1924"},
     {"--date", "9.3.1924", "--reform", "church"}},
    {{"--json", "--easter", "2027"}, {"--easter", "2027", "--json"}},
    {{"--easter", "--json", "2027"}, {"--easter", "2027", "--json"}},
    // The printed forms: month names, options before or after the values.
    {{"-3", "Μάρτιος", "1924"}, {"-3", "3", "1924"}},
    {{"mar", "1924", "-3"}, {"-3", "3", "1924"}},
    {{"march", "1924", "--reform", "church"},
     {"3", "1924", "--reform", "church"}},
    {{"--reform=church", "Μαρτίου", "1924"},
     {"3", "1924", "--reform", "church"}},
    {{"--gregorian", "1924"}, {"1924", "--gregorian"}},
    {{"--reform", "greece", "1923"}, {"1923", "--reform", "greece"}},
    // Today and this year.
    {{"--date", "σήμερα"}, {"--date"}},
    {{"--date=σήμερα", "--json"}, {"--date", "today", "--json"}},
    {{"--easter"}, {"--easter", "2023"}},
    {{"--easter", "--json"}, {"--easter", "2023", "--json"}},
    {{"--feasts"}, {"--feasts", "2023"}},
    {{"--feasts", "--json"}, {"--feasts", "2023", "--json"}},
    {{}, {"11", "2023"}},
    {{"-3"}, {"-3", "11", "2023"}},
};

TEST(CommandLineTest, EverySpellingGivesThePlainAnswer) {
  const std::vector<std::string> at2023 = {"LC_ALL=C.UTF-8", "TZ=UTC0",
                                           "DIARKES_TEST_NOW=1700000000"};
  for (const SameAnswer& same : sameAnswers) {
    const RunResult plain = runProgram(same.plain, at2023);
    ASSERT_EQ(plain.status, 0) << joined(same.plain) << plain.err;
    ASSERT_NE(plain.out, "") << joined(same.plain);
    const RunResult run = runProgram(same.arguments, at2023);
    EXPECT_EQ(run.status, 0) << joined(same.arguments) << run.err;
    EXPECT_EQ(run.out, plain.out) << joined(same.arguments);
    EXPECT_EQ(run.err, "") << joined(same.arguments);
  }
}

// The options are read in their order among the values whatever the
// environment asks of getopt: POSIXLY_CORRECT would stop them at the first
// value.
TEST(CommandLineTest, OptionsAfterValuesDespitePosixlyCorrect) {
  const std::vector<std::string> posix = {"LC_ALL=C.UTF-8", "TZ=UTC0",
                                          "DIARKES_TEST_NOW=1700000000",
                                          "POSIXLY_CORRECT=1"};
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"mar", "1924", "-3"},
        std::vector<std::string>{"1924", "--gregorian"},
        std::vector<std::string>{"--easter", "2027", "--json"},
        std::vector<std::string>{"--name", "Νίκος", "2027",
                                 "--old-calendar"}}) {
    const RunResult plain = runProgram(arguments);
    const RunResult run = runProgram(arguments, posix);
    ASSERT_EQ(plain.status, 0) << joined(arguments) << plain.err;
    EXPECT_EQ(run.status, 0) << joined(arguments) << run.err;
    EXPECT_EQ(run.out, plain.out) << joined(arguments);
  }
}

// Today is the clock's date in the local time zone: 1700000000 seconds is
// 22:13 UTC on Tuesday 14 November 2023, already Wednesday 15 November
// three hours east of Greenwich.
TEST(CommandLineTest, TodayIsTheLocalDate) {
  const std::string now = "DIARKES_TEST_NOW=1700000000";
  const std::string inUtc =
      "Γρηγοριανό ημερολόγιο: Τρίτη 14-11-2023 (σήμερα)\n"
      "Ιουλιανό ημερολόγιο:   Τρίτη 01-11-2023\n";
  const std::string eastOfUtc =
      "Γρηγοριανό ημερολόγιο: Τετάρτη 15-11-2023 (σήμερα)\n"
      "Ιουλιανό ημερολόγιο:   Τετάρτη 02-11-2023\n";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--date"},
        {"--date", "today"},
        {"--date=today"}}) {
    const RunResult utc =
        runProgram(arguments, {"LC_ALL=C.UTF-8", "TZ=UTC0", now});
    EXPECT_EQ(utc.status, 0) << joined(arguments);
    EXPECT_EQ(dateLinesOf(utc.out), inUtc) << joined(arguments);
    const RunResult east =
        runProgram(arguments, {"LC_ALL=C.UTF-8", "TZ=EAST-3", now});
    EXPECT_EQ(dateLinesOf(east.out), eastOfUtc) << joined(arguments);
  }
  // Without the stand-in the clock itself answers.
  const RunResult clock = runProgram({"--date"});
  EXPECT_EQ(clock.status, 0);
  EXPECT_NE(clock.out.find(" (σήμερα)\n"), std::string::npos) << clock.out;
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

// In a pipe today's date is never marked: the output is the plain text,
// byte for byte, with no escape sequence.
TEST(CommandLineTest, TodayIsNotMarkedInAPipe) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"11", "2023"}, {"2023"}}) {
    const RunResult marked =
        runProgram(arguments, {"LC_ALL=C.UTF-8", "TERM=xterm-256color",
                               "TZ=UTC0", "DIARKES_TEST_NOW=1700000000"});
    EXPECT_EQ(marked.status, 0);
    EXPECT_EQ(marked.out.find('\x1b'), std::string::npos) << marked.out;
    const RunResult otherDay = runProgram(
        arguments, {"LC_ALL=C.UTF-8", "TZ=UTC0", "DIARKES_TEST_NOW=0"});
    EXPECT_EQ(marked.out, otherDay.out);
  }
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
  EXPECT_EQ(bad.err,
            "diarkes: ? ????? ????? 1 ??? 12 ? ?? ????? ??? (???????, "
            "???????, ???, March, Mar) / the month is 1 to 12 or its name "
            "(March, Mar, ???????, ???????, ???"
            "): 0\n"
            "????? 'diarkes --help'. / Try 'diarkes --help'.\n");
}

// A printed answer that cannot be written out is a failure, not a silent
// success: one line in both languages with the system's reason. A reader
// that has gone (a closed pipe) ends the answer quietly by SIGPIPE, as it
// ends cal and the GNU tools, whatever the form of the answer.
TEST(CommandLineTest, WriteFailureIsReported) {
  harness::ChildOptions options;
  options.command = {DIARKES_BINARY, "3", "1924"};
  options.environment = {"LC_ALL=C.UTF-8"};
  options.stdoutPath = "/dev/full";
  const harness::ChildRun run = harness::runChild(options);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(run.status.exited && run.status.code == 1)
      << run.status.describe();
  EXPECT_EQ(run.err,
            "diarkes: stdout: σφάλμα εγγραφής / write error: No space left "
            "on device\n");
}

TEST(CommandLineTest, AClosedPipeEndsTheAnswerQuietly) {
  const std::vector<std::vector<std::string>> answers = {
      {"3", "1924"},
      {"--easter", "1-2599"},
      {"--feasts", "1-2599", "--json"},
      {"--name", "Γιώργος", "1-2599"},
  };
  for (const std::vector<std::string>& answer : answers) {
    harness::ChildOptions options;
    options.command = {DIARKES_BINARY};
    options.command.insert(options.command.end(), answer.begin(), answer.end());
    options.environment = {"LC_ALL=C.UTF-8"};
    options.stdoutReaderGone = true;
    const harness::ChildRun run = harness::runChild(options);
    ASSERT_TRUE(run.finished) << answer[0];
    EXPECT_TRUE(!run.status.exited && run.status.signal == SIGPIPE)
        << answer[0] << ": " << run.status.describe();
    EXPECT_EQ(run.err, "") << answer[0];
  }
}

// Memory that runs out is one line in both languages and a failure, never
// an abort: the answer over every year under a limit that the answer of a
// month fits in.
TEST(CommandLineTest, OutOfMemoryIsOneLineAndAFailure) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's runtime needs more than the limit";
#endif
  const auto underLimit = [](const std::string& arguments) {
    harness::ChildOptions options;
    options.command = {"/bin/sh", "-c",
                       "ulimit -d 300 && exec \"$0\" " + arguments,
                       DIARKES_BINARY};
    options.environment = {"LC_ALL=C.UTF-8"};
    options.stdoutPath = "/dev/null";
    return harness::runChild(options);
  };
  const harness::ChildRun month = underLimit("--feasts 5 2027");
  ASSERT_TRUE(month.finished);
  ASSERT_TRUE(month.status.exited && month.status.code == 0)
      << "the limit is too small to test with: " << month.status.describe()
      << month.err;
  const harness::ChildRun range = underLimit("--feasts 1-2599 --json");
  ASSERT_TRUE(range.finished);
  EXPECT_TRUE(range.status.exited && range.status.code == 1)
      << range.status.describe();
  EXPECT_EQ(range.err, "diarkes: η μνήμη εξαντλήθηκε / out of memory\n");
}

// Outside text in a message goes through one rule wherever it comes from:
// cut at 60 characters, and nothing in it that could act on the terminal
// the message is read on (a control, an escape, a bidirectional override, a
// line or paragraph separator).
TEST(CommandLineTest, OutsideTextInMessagesIsCutAndDefused) {
  const std::string longText(60000, 'x');
  const std::string hostile =
      "\x1b[31m\x07\xe2\x80\xae\xe2\x80\xa8\xe2\x80\xa9\xc2\x9b\x7f";
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
  };
  const Case cases[] = {
      {"a month", {longText, "2027"}, {}},
      {"a month", {hostile + "Μάρτιος", "2027"}, {}},
      {"a date", {"--date", hostile + longText}, {}},
      {"a name", {"--name", longText}, {}},
      {"a name", {"--name", hostile + "Γιωρκος"}, {}},
      {"an option", {"--" + longText}, {}},
      {"SOURCE_DATE_EPOCH",
       {"--feasts", "2027", "--ics"},
       {"SOURCE_DATE_EPOCH=" + hostile + longText}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> environment = {"LC_ALL=C.UTF-8"};
    environment.insert(environment.end(), c.environment.begin(),
                       c.environment.end());
    const RunResult run = runProgram(c.arguments, environment);
    EXPECT_NE(run.status, 0) << c.what;
    // At most two lines (the fault and the pointer to --help), each short.
    std::size_t lines = 0;
    std::size_t at = 0;
    while (at < run.err.size()) {
      const std::size_t end = run.err.find('\n', at);
      ASSERT_NE(end, std::string::npos) << c.what;
      EXPECT_LE(end - at, 600U) << c.what;
      at = end + 1;
      ++lines;
    }
    EXPECT_GE(lines, 1U) << c.what;
    EXPECT_LE(lines, 2U) << c.what;
    for (const std::string_view bad :
         {"\x1b", "\x07", "\x7f", "\xe2\x80\xae", "\xe2\x80\xa8",
          "\xe2\x80\xa9", "\xc2\x9b"}) {
      EXPECT_EQ(run.err.find(bad), std::string::npos)
          << c.what << ": " << ::testing::PrintToString(std::string(bad));
    }
    EXPECT_EQ(run.out, "") << c.what;
  }
}

}  // namespace
}  // namespace diarkes
