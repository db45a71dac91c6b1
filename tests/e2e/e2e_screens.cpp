#include "e2e_screens.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "e2e_config.hpp"
#include "support/golden_screen.hpp"

namespace diarkes::e2e {

namespace {

// A text placed from the given column of an otherwise blank row.
std::string at(int column, const std::string& text) {
  return std::string(static_cast<size_t>(column - 1), ' ') + text;
}

ExpectedScreen fromGolden(std::string_view name) {
  return diarkes::testing::readGoldenScreen(name);
}

}  // namespace

ExpectedScreen startScreen() {
  // The golden screen holds the screen tests' credit and contact lines; the
  // program under test shows those it was built with, the credit centred.
  ExpectedScreen s = fromGolden("start_screen");
  std::string credit = config::creditText;
  int creditColumn = (80 - utf8Length(credit)) / 2;
  if (creditColumn < 1) creditColumn = 1;
  s.rows[15] = credit.empty() ? "" : at(creditColumn, credit);
  s.rows[16] = at(26, config::contactText);
  return s;
}

ExpectedScreen notesWithMonthPrompt(const std::string& typed) {
  // The golden screen has both prompts answered; here the month prompt
  // waits with what has been typed so far.
  ExpectedScreen s = fromGolden("notes_with_prompts");
  s.rows.resize(20);
  s.rows.push_back(std::string(monthPrompt) + typed);
  s.cursorRow = 21;
  s.cursorColumn = 27 + utf8Length(typed);
  s.cursorVisible = true;
  return s;
}

ExpectedScreen monthRejected(const std::string& message) {
  ExpectedScreen s;
  s.rows.resize(21);
  s.rows[0] = message;
  s.rows[20] = monthPrompt;
  s.cursorRow = 21;
  s.cursorColumn = 27;
  s.cursorVisible = true;
  return s;
}

ExpectedScreen march1924View() { return fromGolden("march_1924"); }

// April 1924: the 1st is a Monday in the Julian calendar and a Tuesday in
// the Gregorian one; five week rows in each block.
ExpectedScreen april1924View() { return fromGolden("april_1924"); }

namespace {

testing::ScreenCheck checkOf(bool checkCursorVisibility) {
  testing::ScreenCheck check;
  check.cursorMark = checkCursorVisibility;
  return check;
}

}  // namespace

std::string compareScreen(const PtySession& session,
                          const ExpectedScreen& expected,
                          bool checkCursorVisibility) {
  return testing::screenDifferences(session.screen(), expected,
                                    checkOf(checkCursorVisibility));
}

std::string waitForScreen(PtySession& session, const ExpectedScreen& expected,
                          bool checkCursorVisibility) {
  session.waitFor([&] {
    return testing::shows(session.screen(), expected,
                          checkOf(checkCursorVisibility));
  });
  return compareScreen(session, expected, checkCursorVisibility);
}

std::string checkLightGreyOnBlack(const PtySession& session,
                                  bool colourTerminal) {
  return lightGreyOnBlackDifferences(session.screen(), colourTerminal);
}

bool reachMonthPrompt(PtySession& session, bool cursorMarkKnown) {
  if (!session.waitForText(startPrompt)) {
    ADD_FAILURE() << "no start screen\n" << session.screenText();
    return false;
  }
  session.send("\r");
  std::string diff =
      waitForScreen(session, notesWithMonthPrompt(), cursorMarkKnown);
  if (!diff.empty()) {
    ADD_FAILURE() << "no notes screen with the month prompt\n" << diff;
    return false;
  }
  return true;
}

bool showMarch1924(PtySession& session, bool cursorMarkKnown) {
  if (!reachMonthPrompt(session, cursorMarkKnown)) return false;
  session.send("3\r");
  if (!session.waitForText(yearPrompt)) {
    ADD_FAILURE() << "no year prompt\n" << session.screenText();
    return false;
  }
  session.send("1924\r");
  std::string diff = waitForScreen(session, march1924View(), cursorMarkKnown);
  if (!diff.empty()) {
    ADD_FAILURE() << "no view of March 1924\n" << diff;
    return false;
  }
  return true;
}

std::string describeRawControlBytes(const std::string& output) {
  std::ostringstream out;
  int bad = 0;
  auto report = [&](size_t at, const char* what, unsigned value) {
    if (bad++ < 10) {
      out << "byte " << at << ": " << what << " 0x" << std::hex << value
          << std::dec << "\n";
    }
  };
  for (size_t i = 0; i < output.size(); ++i) {
    auto c = static_cast<unsigned char>(output[i]);
    if (c < 0x20 || c == 0x7F) {
      if (c != 0x07 && c != 0x08 && c != 0x0A && c != 0x0D && c != 0x1B) {
        report(i, "control", c);
      }
      continue;
    }
    if (c < 0x80) continue;
    size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (length == 0 || c > 0xF4 || i + length > output.size()) {
      report(i, "malformed UTF-8", c);
      continue;
    }
    uint32_t code = c & (0xFF >> (length + 1));
    bool ok = true;
    for (size_t k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(output[i + k]);
      if ((next & 0xC0) != 0x80) ok = false;
      code = (code << 6) | (next & 0x3F);
    }
    if (!ok || (length == 3 && code < 0x800) ||
        (length == 4 && code < 0x10000) || (code >= 0xD800 && code <= 0xDFFF)) {
      report(i, "malformed UTF-8", c);
      continue;
    }
    if (code >= 0x80 && code <= 0x9F) report(i, "C1 control", code);
    i += length - 1;
  }
  if (bad > 10) out << "(" << bad - 10 << " more)\n";
  return out.str();
}

}  // namespace diarkes::e2e
