// The church year through the built program: a commemoration kept from a
// year is answered from that year on and in no year before it; a day kept
// on a Sunday is on that Sunday; a name is found as people type it.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "cli/run_program.hpp"

namespace diarkes {
namespace {

struct Case {
  std::vector<std::string> arguments;
  std::string text;  // a line of the answer
  bool shown;        // whether the answer holds it
};

// Each case answered, holding its line or not as the case says.
void expectAnswers(std::span<const Case> cases) {
  for (const Case& c : cases) {
    const RunResult run = runProgram(c.arguments);
    EXPECT_EQ(run.status, 0) << joined(c.arguments) << "\n" << run.err;
    EXPECT_EQ(run.out.find(c.text) != std::string::npos, c.shown)
        << joined(c.arguments) << " shows:\n"
        << run.out;
  }
}

TEST(ChurchProgram, ACommemorationKeptFromAYearIsLeftOutBeforeIt) {
  const Case cases[] = {
      {{"--date", "1961-11-09"},
       "Εορτές: Αγίου Νεκταρίου Μητροπολίτου Πενταπόλεως του Θαυματουργού;\n",
       true},
      {{"--date", "1960-11-09"}, "Αγίου Νεκταρίου", false},
      {{"--date", "1960-11-09"}, "Νεκτάριος", false},
      {{"--name", "Νεκτάριος", "1961"},
       "09-11-1961   Αγίου Νεκταρίου Μητροπολίτου Πενταπόλεως του "
       "Θαυματουργού\n",
       true},
      {{"--name", "Νεκτάριος", "1960"}, "Καμία ημέρα το 1960.\n", true},
      // 2 January of the Julian calendar, on which the church was in 1903.
      {{"--date", "1903-01-15", "--gregorian"},
       "Εορτές: Αγίου Σιλβέστρου Πάπα Ρώμης; Οσίου Σεραφείμ του Σάρωφ\n",
       true},
      {{"--date", "1903-01-15", "--gregorian"},
       "Ονομαστήρια: Σίλβεστρος, Σιλβέστρα, Σεραφείμ, Σεραφειμία\n",
       true},
      {{"--date", "1902-01-15", "--gregorian"}, "Σεραφείμ", false},
      // Easter Tuesday: 28 April 1970, 15 April 1969 (Gregorian). Ραφαήλ
      // is kept with the Archangels on 8 November in every year.
      {{"--name", "Ραφαήλ", "1970"}, "28-04-1970   Αγίων Ραφαήλ", true},
      {{"--name", "Ραφαήλ", "1969"}, "Αγίων Ραφαήλ", false},
      {{"--name", "Ραφαήλ", "1969"}, "15-04-1969", false},
      {{"--name", "Ραφαήλ", "1969"},
       "08-11-1969   Σύναξη των Αρχιστρατήγων Μιχαήλ και Γαβριήλ\n",
       true},
      {{"--date", "1969-04-15"}, "Ραφαήλ", false},
      // The Αγία Σκέπη on 28 October from 1952; the day's older saints
      // before it as well.
      {{"--date", "1952-10-28"},
       "Εορτές: Αγία Σκέπη της Θεοτόκου; Αγίων Τερεντίου και Νεονίλλης\n",
       true},
      {{"--date", "1951-10-28"}, "Σκέπη", false},
      {{"--date", "1951-10-28"},
       "Εορτές: Αγίων Τερεντίου και Νεονίλλης\n",
       true},
  };
  expectAnswers(cases);
}

// A day kept on the Sunday on or after its date, on that Sunday alone: the
// Sunday of the Forefathers from 11 to 17 December, on the church calendar
// in use.
TEST(ChurchProgram, TheSundaysBeforeChristmas) {
  const Case cases[] = {
      {{"--name", "Αδάμ", "2022"},
       "11-12-2022   Κυριακή των Αγίων Προπατόρων",
       true},
      {{"--name", "Αδάμ", "2024"},
       "15-12-2024   Κυριακή των Αγίων Προπατόρων",
       true},
      {{"--name", "Δεβώρα", "2027"},
       "12-12-2027   Κυριακή των Αγίων Προπατόρων",
       true},
      {{"--name", "Αδάμ", "2027", "--old-calendar"},
       "13-12-2027   26-12-2027   Κυριακή των Αγίων Προπατόρων",
       true},
      {{"--date", "2027-12-11"}, "Προπατόρων", false},
      {{"--date", "2027-12-12"}, "Εορτές: Κυριακή των Αγίων Προπατόρων;", true},
      {{"--date", "2027-12-18"}, "Κυριακή προ της Χριστού Γεννήσεως", false},
      {{"--date", "2027-12-19"}, "Κυριακή προ της Χριστού Γεννήσεως", true},
  };
  expectAnswers(cases);
}

// The name's answer is that of its full name, whichever way it is typed.
TEST(ChurchProgram, ANameAsPeopleTypeIt) {
  const std::string fullName = "Ονομαστήρια του 2027 (Εκκλησία της Ελλάδος): ";
  const std::pair<std::string, std::string> typed[] = {
      {" Γιώργος ", "Γεώργιος"},  {"Ἰωάννης", "Ιωάννης"},
      {"Giorgos", "Γεώργιος"},    {"Yiannis", "Ιωάννης"},
      {"Kostas", "Κωνσταντίνος"}, {"Xristos", "Χρήστος"},
  };
  for (const auto& [name, full] : typed) {
    const RunResult run = runProgram({"--name", name, "2027"});
    const RunResult expected = runProgram({"--name", full, "2027"});
    EXPECT_EQ(run.status, 0) << name << "\n" << run.err;
    EXPECT_EQ(run.out, expected.out) << name;
    EXPECT_TRUE(run.out.starts_with(fullName + full + "\n")) << run.out;
  }
  // A genitive in Latin letters is offered the name, and is no answer.
  const RunResult genitive = runProgram({"--name", "Georgiou", "2027"});
  EXPECT_EQ(genitive.status, 1);
  EXPECT_TRUE(genitive.out.empty());
  EXPECT_NE(genitive.err.find("Γεώργιος"), std::string::npos) << genitive.err;
}

}  // namespace
}  // namespace diarkes
