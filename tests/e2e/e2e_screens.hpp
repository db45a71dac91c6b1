// The screens a user must see, read from the golden screens that the screen
// tests hold the screen model to, and the steps that lead a session to them.
#pragma once

#include <string>
#include <vector>

#include "pty_harness.hpp"
#include "support/screen_oracle.hpp"

namespace diarkes::e2e {

// An expected screen: up to 25 rows of up to 80 cells (UTF-8; missing cells
// are blanks) and the cursor.
using testing::ExpectedScreen;

// Texts the tests look for.
inline constexpr const char* startPrompt = "Πατήστε <ΕΝΤΕΡ> για συνέχιση";
inline constexpr const char* monthPrompt = "Δώσε το μήνα [ 1 , 12 ]   ";
inline constexpr const char* yearPrompt = "Δώσε το έτος [ 1 , 2599 ] ";
inline constexpr const char* notesTitle =
    "ΔΙΑΡΚΕΣ ΗΜΕΡΟΛΟΓΙΟ ΑΠΟ 01-01-0001 ΜΕΧΡΙ 31-12-2599 V.4";
inline constexpr const char* menuLast = "Αλλος μήνας με <ΕΝΤΕΡ>";
inline constexpr const char* monthRangeMessage =
    "Ο μήνας πρέπει να είναι στο διάστημα [ 1 , 12 ]";

// The start screen waiting for its reply (credit and contact lines as built).
ExpectedScreen startScreen();
// The notes screen with the month prompt below it, the typed text after it.
ExpectedScreen notesWithMonthPrompt(const std::string& typed = "");
// A rejected month reply: its message on row 1 of a cleared screen and the
// month prompt waiting for the next reply on row 21.
ExpectedScreen monthRejected(const std::string& message = monthRangeMessage);
// The month view of March 1924, and of April 1924 that "+" leads to.
ExpectedScreen march1924View();
ExpectedScreen april1924View();

// "" when the session's window shows the screen in its top-left corner with
// every other cell blank and the cursor as given (its place only when it is
// to be visible, its mark unless checkCursorVisibility is false); otherwise
// the differences and both screens.
std::string compareScreen(const PtySession& session,
                          const ExpectedScreen& expected,
                          bool checkCursorVisibility = true);
// Reads output until the window shows the screen; "" then, otherwise the
// differences at the timeout.
std::string waitForScreen(PtySession& session, const ExpectedScreen& expected,
                          bool checkCursorVisibility = true);

// "" when every cell of the 80 x 25 screen is light grey on black with no
// other attribute: palette colours 7 on 0 on a colour terminal, the
// terminal's default colours on one without colours.
std::string checkLightGreyOnBlack(const PtySession& session,
                                  bool colourTerminal);

// Steps of the cycle; each fails the current test (and returns false) when
// the screen it waits for does not come.
// cursorMarkKnown is false on a terminal that cannot hide the cursor.
bool reachMonthPrompt(PtySession& session, bool cursorMarkKnown = true);
bool showMarch1924(PtySession& session, bool cursorMarkKnown = true);

// Bytes of the output that a program must never write to a terminal: control
// characters other than BEL, BS, LF, CR and ESC, DEL, and (in UTF-8) C1
// controls or malformed sequences. "" when there are none.
std::string describeRawControlBytes(const std::string& output);

}  // namespace diarkes::e2e
