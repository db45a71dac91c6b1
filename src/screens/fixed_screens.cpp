#include "screens/fixed_screens.hpp"

#include <array>
#include <cstddef>

#include "text/cp737.hpp"

namespace diarkes {

namespace {

// A text of at most Capacity cells in a box of that capacity, so that lines
// of different UTF-8 lengths share one array type.
template <std::size_t Capacity, std::size_t N>
consteval Cp737Text<Capacity> boxed(const Cp737Text<N>& text) {
  Cp737Text<Capacity> box;
  for (std::size_t i = 0; i < text.size(); ++i) {
    box.bytes[i] = text.bytes[i];
  }
  box.length = text.size();
  return box;
}

constexpr auto purposeLine = cp737(
    "       Πρόγραμμα για να βρίσκουμε την ημέρα για οποιαδήποτε ημερομηνία");
constexpr auto rangeLine =
    cp737("                        από 1/1/0001 μέχρι 31/12/2599");
constexpr auto startPrompt =
    cp737("                        Πατήστε <ΕΝΤΕΡ> για συνέχιση ");
constexpr auto blankRow = cp737(
    "                                                                          "
    "     ");
static_assert(purposeLine.size() == 70, "from column 8 to 70");
static_assert(rangeLine.size() == 53, "from column 25 to 53");
static_assert(startPrompt.size() == 53, "the reply is typed from column 54");
static_assert(blankRow.size() == 79, "row 14 blanked short of column 80");

// The three accounts of the reform, each beside its small calendar from
// column 59.
constexpr int notesLineCount = 20;
constexpr std::array<Cp737Text<80>, notesLineCount> notesLines = {{
    boxed<80>(cp737("ΔΙΑΡΚΕΣ ΗΜΕΡΟΛΟΓΙΟ ΑΠΟ 01-01-0001 ΜΕΧΡΙ 31-12-2599 V.4")),
    boxed<80>(cp737("--------------------------------------------------------- "
                    "ΟΚΤΩΒΡΙΟΣ 1582")),
    boxed<80>(cp737("Η Γρηγοριανή μεταρρύθμιση έγινε το έτος 1582 με τον       "
                    "Κυ Δε Τρ Τε Πέ Πα Σά")),
    boxed<80>(cp737("εξής τρόπο: η επομένη της 4ης Οκτωβρίου ονομάσθηκε        "
                    "    1  2  3  4 15 16")),
    boxed<80>(cp737("15η Οκτωβρίου. Ο μήνας Οκτώβριος του 1582 λοιπόν          "
                    "17 18 19 20 21 22 23")),
    boxed<80>(cp737("περιείχε 21 ημέρες. Το ημερολόγιο του μήνα φαίνεται       "
                    "24 25 26 27 28 29 30")),
    boxed<80>(
        cp737("δεξιά.                                                    31")),
    boxed<80>(cp737("----------------------------------------------------------"
                    "--------------------")),
    boxed<80>(cp737("                                                          "
                    "ΦΕΒΡΟΥΑΡΙΟΣ 1923")),
    boxed<80>(cp737("Το Γρηγοριανό ημερολόγιο εισήχθη στην Ελληνική            "
                    "Κυ Δε Τρ Τε Πέ Πα Σά")),
    boxed<80>(cp737("Πολιτεία το Φεβρουάριο του 1923 ως εξής: Η επομένη        "
                    "          1  2  3  4")),
    boxed<80>(cp737("της 15ης Φεβρουαρίου ονομάσθηκε 1η Μαρτίου. Ο μήνας       "
                    " 5  6  7  8  9 10 11")),
    boxed<80>(cp737("αυτός λοιπόν περιείχε 15 ημέρες.                          "
                    "12 13 14 15 -- -- --")),
    boxed<80>(cp737("----------------------------------------------------------"
                    "--------------------")),
    boxed<80>(cp737("                                                          "
                    "ΜΑΡΤΙΟΣ 1924")),
    boxed<80>(cp737("Στην Εκκλησία της Ελλάδος το Γρηγοριανό ημερολόγιο        "
                    "Κυ Δε Τρ Τε Πέ Πα Σά")),
    boxed<80>(cp737("εισήχθη το Μάρτιο του 1924: η επομένη της 9ης Μαρτίου     "
                    "                1  2")),
    boxed<80>(cp737("ονομάσθηκε 23η Μαρτίου. Ο μήνας αυτός λοιπόν περιείχε     "
                    " 3  4  5  6  7  8  9")),
    boxed<80>(cp737("18 ημέρες. Το ημερολόγιο αυτού του μήνα φαίνεται δεξιά.   "
                    "23 24 25 26 27 28 29")),
    boxed<80>(cp737(
        "                                                          30 31")),
}};
constexpr std::array<std::size_t, notesLineCount> notesLineCells = {
    54, 72, 78, 78, 78, 78, 60, 78, 74, 78,
    78, 78, 78, 78, 70, 78, 78, 78, 78, 63};

constexpr bool notesLinesHaveTheirLengths() {
  for (int i = 0; i < notesLineCount; ++i) {
    if (notesLines[i].size() != notesLineCells[i]) {
      return false;
    }
  }
  return true;
}
static_assert(notesLinesHaveTheirLengths(),
              "no notes line reaches column 80, so none wraps and the 20 "
              "lines fill rows 1 to 20");

}  // namespace

FlowState showStartScreen(Console& console, CalendarState& /*state*/,
                          const StartTexts& texts) {
  clearScreen(console);
  for (int i = 0; i < 8; ++i) {
    newLine(console);
  }
  printText(console, purposeLine);
  newLine(console);
  printText(console, rangeLine);
  newLine(console);
  // Centred, the odd blank going to the right: floor((80 - length) / 2).
  const int length = static_cast<int>(texts.credit.size());
  const int creditColumn = (80 - length) / 2;
  locate(console, 14, 1);
  printText(console, blankRow);
  newLine(console);
  newLine(console);
  tabTo(console, creditColumn > 0 ? creditColumn : 1);
  printText(console, texts.credit);
  newLine(console);
  tabTo(console, 26);
  printText(console, texts.contact);
  newLine(console);
  newLine(console);
  readLine(console, startPrompt, false);
  return FlowState::NotesScreen;
}

FlowState showNotesScreen(Console& console, CalendarState& /*state*/) {
  clearScreen(console);
  for (const auto& line : notesLines) {
    printText(console, line);
    newLine(console);
  }
  return FlowState::DateEntry;
}

}  // namespace diarkes
