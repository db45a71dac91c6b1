#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "program_run.hpp"
#include "screens/date_entry.hpp"
#include "text/cp737.hpp"

namespace diarkes::testing {
namespace {

const std::string monthPrompt = "Δώσε το μήνα [ 1 , 12 ]   ";
const std::string yearPrompt = "Δώσε το έτος [ 1 , 2599 ] ";
const std::string monthNotWhole = "Ο μήνας πρέπει να είναι ακέραιος αριθμός";
const std::string monthOutOfRange =
    "Ο μήνας πρέπει να είναι στο διάστημα [ 1 , 12 ]";
const std::string yearNotWhole = "Το έτος πρέπει να είναι ακέραιος αριθμός";
const std::string yearOutOfRange =
    "Το έτος πρέπει να είναι στο διάστημα [ 1 , 2599 ]";

const std::vector<std::string> monthTitles = {
    "ΙΑΝΟΥΑΡΙΟΣ  ", "ΦΕΒΡΟΥΑΡΙΟΣ ", "ΜΑΡΤΙΟΣ     ", "ΑΠΡΙΛΙΟΣ    ",
    "ΜΑΙΟΣ       ", "ΙΟΥΝΙΟΣ     ", "ΙΟΥΛΙΟΣ     ", "ΑΥΓΟΥΣΤΟΣ   ",
    "ΣΕΠΤΕΜΒΡΙΟΣ ", "ΟΚΤΩΒΡΙΟΣ   ", "ΝΟΕΜΒΡΙΟΣ   ", "ΔΕΚΕΜΒΡΙΟΣ  "};

// The screen after a rejected reply, at the next month prompt: the message
// on row 1 alone, the blanked entry rows and the month prompt on row 21.
ScreenModel rejectedScreen(const std::string& message) {
  std::vector<std::string> rows(21);
  rows[0] = message;
  rows[20] = monthPrompt;
  return screenFromRows(rows, 21, 27, true);
}

// A reply to the month or the year prompt and what it leads to: a message,
// or the month (or year) shown.
enum class Prompt { month, year };

struct ReplyCase {
  Prompt prompt;
  std::string reply;
  std::string message;  // empty when accepted
  int accepted = 0;
};

std::ostream& operator<<(std::ostream& out, const ReplyCase& c) {
  return out << (c.prompt == Prompt::month ? "month" : "year") << " \""
             << c.reply << '"';
}

class DateReply : public ::testing::TestWithParam<ReplyCase> {};

// A month reply is followed by the year 2000; a year reply answers the year
// prompt of March. The interrupt at the next wait ends the run after the
// last tone.
TEST_P(DateReply, IsAcceptedOrAnsweredByItsMessage) {
  const ReplyCase& c = GetParam();
  const bool accepted = c.message.empty();
  ScriptedTerminal terminal;
  terminal.type("\r");
  if (c.prompt == Prompt::month) {
    terminal.type(c.reply + "\r");
    if (accepted) {
      terminal.type("2000\r");
    }
  } else {
    terminal.type("3\r").type(c.reply + "\r");
  }
  terminal.interrupt();
  const RunEnded ended = runProgram(terminal);
  if (accepted) {
    const int month = c.prompt == Prompt::month ? c.accepted : 3;
    const int year = c.prompt == Prompt::year ? c.accepted : 2000;
    char yearText[8];
    std::snprintf(yearText, sizeof yearText, "%04d", year);
    EXPECT_EQ(rowText(ended.screen, 1), monthTitles.at(month - 1) + yearText +
                                            " ΙΟΥΛΙΑΝΟΥ ΗΜΕΡΟΛΟΓΙΟΥ" +
                                            std::string(42, ' '));
    EXPECT_EQ(terminal.tonesPlayed(), 0);
  } else {
    EXPECT_SCREEN(rejectedScreen(c.message), ended.screen);
    EXPECT_EQ(terminal.tonesPlayed(), 1);
  }
}

const ReplyCase replyCases[] = {
    {Prompt::month, "12", "", 12},
    {Prompt::month, "0", monthOutOfRange},
    {Prompt::month, "13", monthOutOfRange},
    {Prompt::month, "2.5", monthNotWhole},
    {Prompt::month, "-2.5", monthNotWhole},
    {Prompt::month, "", monthOutOfRange},
    {Prompt::month, "abc", monthOutOfRange},
    {Prompt::month, "12abc", "", 12},
    {Prompt::month, "1e1", "", 10},
    {Prompt::month, "2,5", "", 2},
    {Prompt::month, "-3", monthOutOfRange},
    {Prompt::month, "2600", monthOutOfRange},
    {Prompt::month, "&HC", "", 12},
    {Prompt::month, "2.0000001", "", 2},
    {Prompt::month, "12.000001", monthNotWhole},
    {Prompt::month, "1", "", 1},
    {Prompt::month, "1e39", monthOutOfRange},
    {Prompt::month, "-1e39", monthOutOfRange},
    {Prompt::month, "1e300", monthOutOfRange},
    {Prompt::year, "2599", "", 2599},
    {Prompt::year, "2600", yearOutOfRange},
    {Prompt::year, "1", "", 1},
    {Prompt::year, "0", yearOutOfRange},
    {Prompt::year, "", yearOutOfRange},
    {Prompt::year, "abc", yearOutOfRange},
    {Prompt::year, "-3", yearOutOfRange},
    {Prompt::year, "13", "", 13},
    {Prompt::year, "2.5", yearNotWhole},
    {Prompt::year, "1582abc", "", 1582},
    {Prompt::year, "2599.0001", "", 2599},
    {Prompt::year, "2000.0001", yearNotWhole},
    {Prompt::year, "1e39", yearOutOfRange},
};

INSTANTIATE_TEST_SUITE_P(Replies, DateReply, ::testing::ValuesIn(replyCases));

TEST(DateEntry, AsksForTheMonthAgainAfterARejectedYear) {
  ScriptedTerminal terminal;
  terminal.type("\r").type("3\r").type("2600\r").type("4\r");
  const RunEnded ended = runProgram(terminal);
  std::vector<std::string> rows(21);
  rows[0] = yearOutOfRange;
  rows[20] = monthPrompt + "4";
  rows.push_back(yearPrompt);
  EXPECT_SCREEN(screenFromRows(rows, 22, 27, true), ended.screen);
}

TEST(DateEntry, AcceptsAfterARejectedReply) {
  ScriptedTerminal terminal;
  terminal.type("\r").type("13\r").type("3\r").type("1924\r");
  const RunEnded ended = runProgram(terminal);
  EXPECT_SCREEN(goldenScreen("march_1924"), ended.screen);
}

TEST(DateEntry, LongMonthReplyMovesTheYearPromptToRow23) {
  const std::string reply = "12" + std::string(52, 'x');
  ASSERT_EQ(reply.size(), 54U);
  ScriptedTerminal terminal;
  terminal.type("\r").type("0\r").type(reply + "\r");
  const RunEnded ended = runProgram(terminal);
  std::vector<std::string> rows(23);
  rows[0] = monthOutOfRange;
  rows[20] = monthPrompt + reply;
  rows[22] = yearPrompt;
  EXPECT_SCREEN(screenFromRows(rows, 23, 27, true), ended.screen);
}

TEST(ReplyChecks, ValuesBeyondSinglePrecisionAreOutOfRange) {
  EXPECT_EQ(storedInSingle(static_cast<long double>(FLT_MAX)), FLT_MAX);
  EXPECT_EQ(storedInSingle(-static_cast<long double>(FLT_MAX)), -FLT_MAX);
  EXPECT_EQ(
      storedInSingle(std::nextafter(static_cast<long double>(FLT_MAX), 1e39L)),
      std::nullopt);
  EXPECT_EQ(storedInSingle(1e39L), std::nullopt);
  EXPECT_EQ(storedInSingle(-1e324L), std::nullopt);
  EXPECT_EQ(storedInSingle(1e-50L), 0.0F);

  EXPECT_EQ(utf8FromCp737(monthReplyMessage(1e39L)), monthOutOfRange);
  EXPECT_EQ(utf8FromCp737(yearReplyMessage(-1e39L)), yearOutOfRange);
  EXPECT_EQ(utf8FromCp737(monthReplyMessage(FLT_MAX)), monthOutOfRange);
  EXPECT_EQ(utf8FromCp737(monthReplyMessage(1e-50L)), monthOutOfRange);
  EXPECT_TRUE(monthReplyMessage(12.0L).empty());
  EXPECT_TRUE(yearReplyMessage(2599.0001L).empty());
  EXPECT_EQ(utf8FromCp737(yearReplyMessage(2599.0002L)), yearNotWhole);
}

}  // namespace
}  // namespace diarkes::testing
