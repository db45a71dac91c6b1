// Started without a usable terminal, the program says so in one line on
// standard error, in Greek and English, and ends at once with a non-zero
// status, writing nothing else and leaving any terminal it was given
// untouched. A TERM it cannot use is shown with stand-ins for its control
// bytes and cut to a readable length. With standard output a file it prints
// this month there instead, as "diarkes MONTH YEAR" does.
#include <gtest/gtest.h>

#include <unistd.h>
#include <ostream>

#include <cstdlib>
#include <string>

#include "e2e_screens.hpp"
#include "pty_harness.hpp"

namespace diarkes::e2e {
namespace {

struct NoTerminal {
  const char* name;
  bool stdinNull;            // standard input from /dev/null
  bool stdoutToFile;         // standard output to a file
  std::string term;          // "" : TERM not set
  const char* reason = "";   // in the message, Greek / English
  bool printsMonth = false;  // this month in the file, status 0

  friend void PrintTo(const NoTerminal& c, std::ostream* out) {
    *out << c.name;
  }
};

class WithoutATerminal : public ::testing::TestWithParam<NoTerminal> {};

TEST_P(WithoutATerminal, OneLineErrorAndNonZeroExitAtOnce) {
  const NoTerminal& c = GetParam();
  char dir[] = "/tmp/diarkes-e2e-XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  PlainStreams streams;
  streams.stdinPath = c.stdinNull ? "/dev/null" : "";
  streams.stdoutPath = c.stdoutToFile ? std::string(dir) + "/out" : "";
  streams.term = c.term;
  PlainRun run = runWithoutTerminal(streams, patience());
  if (c.stdoutToFile) ::unlink(streams.stdoutPath.c_str());
  ::rmdir(dir);

  ASSERT_TRUE(run.finished) << "still running: it waits for a terminal";
  EXPECT_TRUE(run.status.exited) << run.status.describe();
  EXPECT_EQ(describeModeDifferences(run.modesBefore, run.modesAfter), "");
  EXPECT_EQ(run.terminalText, "") << "wrote to the terminal it was given";
  if (c.printsMonth) {
    EXPECT_EQ(run.status.code, 0);
    EXPECT_EQ(run.stderrText, "");
    EXPECT_NE(run.stdoutText.find(" ΙΟΥΛΙΑΝΟΥ ΗΜΕΡΟΛΟΓΙΟΥ\n"),
              std::string::npos)
        << run.stdoutText;
    EXPECT_EQ(run.stdoutText.find('\x1b'), std::string::npos);
    return;
  }
  EXPECT_NE(run.status.code, 0);
  // One line: text, then a single newline at the end.
  ASSERT_FALSE(run.stderrText.empty());
  EXPECT_EQ(run.stderrText.find('\n'), run.stderrText.size() - 1)
      << run.stderrText;
  EXPECT_EQ(run.stderrText.find('\x1b'), std::string::npos) << run.stderrText;
  EXPECT_EQ(describeRawControlBytes(run.stderrText), "");
  EXPECT_NE(run.stderrText.find(c.reason), std::string::npos) << run.stderrText;
  EXPECT_LT(run.stderrText.size(), 300U);
  EXPECT_EQ(run.stdoutText, "");
}

INSTANTIATE_TEST_SUITE_P(
    Streams, WithoutATerminal,
    ::testing::Values(
        NoTerminal{"InputFromDevNull", true, false, "xterm-256color",
                   "η τυπική είσοδος δεν είναι τερματικό / standard input is "
                   "not a terminal"},
        NoTerminal{"OutputToAFile", false, true, "xterm-256color", "", true},
        NoTerminal{"NeitherATerminal", true, true, "xterm-256color", "", true},
        NoTerminal{"UnknownTerm", false, false, "no-such-terminal-here",
                   "άγνωστος τύπος τερματικού / unknown terminal type "
                   "\"no-such-terminal-here\""},
        NoTerminal{"TermNotSet", false, false, "",
                   "το TERM δεν έχει οριστεί / TERM is not set"},
        // A title change, a screen clear and a bell: stand-ins, not bytes
        // that act on the terminal.
        NoTerminal{"TermWithEscapes", false, false, "\x1b]0;owned\x07\x1b[2J",
                   "unknown terminal type \"?]0;owned??[2J\""},
        NoTerminal{"TermWithANewline", false, false, "xterm\nsecond line",
                   "unknown terminal type \"xterm?second line\""},
        NoTerminal{"TermOf100Kilobytes", false, false,
                   std::string(100 * 1024, 'x'),
                   "το TERM είναι πολύ μακρύ για όνομα τερματικού / TERM is "
                   "too long to name a terminal type: \"xxxxxxxxxx"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace diarkes::e2e
