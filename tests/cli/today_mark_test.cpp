// Today's date in a printed month or year: in reverse video when standard
// output is a terminal, read back through a terminal emulator; never an
// escape byte when it is not.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pty_harness.hpp"
#include "pty_harness_config.hpp"

namespace diarkes::e2e {
namespace {

// 1700000000 seconds: Tuesday 14 November 2023 (UTC), 1 November in the
// Julian calendar.
const std::string fixedNow = "DIARKES_TEST_NOW=1700000000";

struct Printed {
  std::vector<std::string> arguments;
  int rows;  // a window tall enough for the whole answer
};

// The (row, column) of every cell the emulator shows in reverse video.
std::set<std::pair<int, int>> reverseCells(const PtySession& session) {
  std::set<std::pair<int, int>> cells;
  for (int row = 1; row <= session.rows(); ++row) {
    for (int column = 1; column <= session.columns(); ++column) {
      if (session.cell(row, column).attrs.reverse) {
        cells.insert({row, column});
      }
    }
  }
  return cells;
}

// The text of two cells from (row, column).
std::string twoCells(const PtySession& session, std::pair<int, int> at) {
  return session.cell(at.first, at.second).text +
         session.cell(at.first, at.second + 1).text;
}

TEST(TodayMarkTest, ReverseVideoOnATerminalInBothCalendars) {
  for (const Printed& printed :
       {Printed{{"11", "2023"}, 25}, Printed{{"2023"}, 100}}) {
    SpawnOptions options;
    options.program = "/usr/bin/env";
    options.arguments = {"TZ=UTC0", fixedNow, harnessConfig::diarkesBinary};
    options.arguments.insert(options.arguments.end(), printed.arguments.begin(),
                             printed.arguments.end());
    options.rows = printed.rows;
    PtySession session(options);
    const auto status = session.waitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->exited && status->code == 0) << status->describe();

    // Two marks of two cells each: " 1" in the Julian month, "14" in the
    // Gregorian one, which comes below it in the month and above it in the
    // year, led by the calendar in force.
    const std::set<std::pair<int, int>> cells = reverseCells(session);
    ASSERT_EQ(cells.size(), 4U) << session.screenText();
    const std::vector<std::pair<int, int>> marked(cells.begin(), cells.end());
    EXPECT_EQ(marked[1], std::make_pair(marked[0].first, marked[0].second + 1));
    EXPECT_EQ(marked[3], std::make_pair(marked[2].first, marked[2].second + 1));
    const bool gregorianFirst = printed.arguments.size() == 1;
    EXPECT_EQ(twoCells(session, marked[gregorianFirst ? 2 : 0]), " 1")
        << session.screenText();
    EXPECT_EQ(twoCells(session, marked[gregorianFirst ? 0 : 2]), "14")
        << session.screenText();
    EXPECT_TRUE(session.penIsDefault()) << "attributes left on";
  }
}

TEST(TodayMarkTest, NoEscapeWithoutAnAbleTerminal) {
  // A terminal without reverse video gets the plain text.
  SpawnOptions options;
  options.program = "/usr/bin/env";
  options.arguments = {"TZ=UTC0", fixedNow, harnessConfig::diarkesBinary, "11",
                       "2023"};
  options.term = "dumb";
  PtySession session(options);
  ASSERT_TRUE(session.waitForExit().has_value());
  EXPECT_EQ(session.output().find('\x1b'), std::string::npos);
  EXPECT_NE(session.output().find("14"), std::string::npos);
}

}  // namespace
}  // namespace diarkes::e2e
