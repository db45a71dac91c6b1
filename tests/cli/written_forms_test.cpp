// The forms people write dates, months, values and ranges in, through the
// built program: each spelling answers exactly as the plain form does, and
// each form refused is refused with the line that names the form expected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/run_program.hpp"

namespace diarkes {
namespace {

// 21 May 2027, noon UTC.
const std::vector<std::string> fixedDay = {"LC_ALL=C.UTF-8", "TZ=UTC0",
                                           "DIARKES_TEST_NOW=1810900800"};

RunResult run(const std::vector<std::string>& arguments) {
  return runProgram(arguments, fixedDay);
}

struct Spelling {
  std::vector<std::string> written;
  std::vector<std::string> plain;  // the same request in the plain form
};

const Spelling spellings[] = {
    // The everyday month names, and beginnings with or without a dot.
    {{"Γενάρης", "2027"}, {"1", "2027"}},
    {{"Φλεβάρης", "2027"}, {"2", "2027"}},
    {{"Μάρτης", "2027"}, {"3", "2027"}},
    {{"Απρίλης", "2027"}, {"4", "2027"}},
    {{"Μάης", "2027"}, {"5", "2027"}},
    {{"ΜΆΗΣ", "2027"}, {"5", "2027"}},
    {{"Ιούνης", "2027"}, {"6", "2027"}},
    {{"Ιούλης", "2027"}, {"7", "2027"}},
    {{"Αύγουστος", "2027"}, {"8", "2027"}},
    {{"Σεπτέμβρης", "2027"}, {"9", "2027"}},
    {{"Οκτώβρης", "2027"}, {"10", "2027"}},
    {{"Νοέμβρης", "2027"}, {"11", "2027"}},
    {{"Δεκέμβρης", "2027"}, {"12", "2027"}},
    {{"Ιαν.", "2027"}, {"1", "2027"}},
    {{"Φεβρ", "2027"}, {"2", "2027"}},
    {{"μαρ.", "2027"}, {"3", "2027"}},
    {{"Σεπτ", "2027"}, {"9", "2027"}},
    {{"Νοέμ", "2027"}, {"11", "2027"}},
    {{"Sept", "2027"}, {"9", "2027"}},
    {{"Ιουλ.", "2027"}, {"7", "2027"}},
    {{"Μαρτ", "1924"}, {"3", "1924"}},
    // Dates with a month's name, year first with slashes.
    {{"--date", "10 Μαρτίου 1924"}, {"--date", "10.3.1924"}},
    {{"--date", "10", "Μαρτίου", "1924"}, {"--date", "10.3.1924"}},
    {{"--date", "10 March 1924"}, {"--date", "10.3.1924"}},
    {{"--date", "25 Μάρτη 1821"}, {"--date", "25.3.1821"}},
    {{"--date", "1924/3/10"}, {"--date", "10.3.1924"}},
    {{"--date", "1924.03.10", "--julian"}, {"--date", "10.3.1924", "--julian"}},
    // The days near today, in any case.
    {{"--date", "ΣΉΜΕΡΑ"}, {"--date"}},
    {{"--date", "Today"}, {"--date"}},
    {{"--date", "αύριο"}, {"--date", "2027-05-22"}},
    {{"--date", "Tomorrow"}, {"--date", "2027-05-22"}},
    {{"--date", "χθες"}, {"--date", "2027-05-20"}},
    {{"--date", "yesterday"}, {"--date", "2027-05-20"}},
    // Values in any case, ranges with an en or an em dash.
    {{"--date", "1923-02-10", "--reform", "Greece"},
     {"--date", "1923-02-10", "--reform", "greece"}},
    {{"3", "1924", "--reform", "CHURCH"}, {"3", "1924", "--reform", "church"}},
    {{"--easter", "2027\u20132030"}, {"--easter", "2027-2030"}},
    {{"--feasts", "2027\u20142028"}, {"--feasts", "2027-2028"}},
    {{"--name", "Ελένη", "2027\u20132028"}, {"--name", "Ελένη", "2027-2028"}},
    // A month alone after --feasts: that month of this year.
    {{"--feasts", "Μάιος"}, {"--feasts", "5", "2027"}},
    {{"--feasts", "Μάης", "--json"}, {"--feasts", "5", "2027", "--json"}},
    // A Greek date is read in the calendar of its day in Greece.
    {{"--date", "25.3.1821"}, {"--date", "25.3.1821", "--julian"}},
    {{"--date", "15.2.1923"}, {"--date", "15.2.1923", "--julian"}},
    {{"--date", "1.3.1923"}, {"--date", "1.3.1923", "--gregorian"}},
    {{"--date", "10.3.1924"}, {"--date", "10.3.1924", "--gregorian"}},
    {{"--date", "5.10.1582"}, {"--date", "5.10.1582", "--julian"}},
    {{"--date", "15.10.1582", "--reform", "1582"},
     {"--date", "15.10.1582", "--gregorian"}},
};

TEST(WrittenForms, EachSpellingAnswersAsThePlainForm) {
  for (const Spelling& spelling : spellings) {
    const RunResult written = run(spelling.written);
    const RunResult plain = run(spelling.plain);
    EXPECT_EQ(written.status, 0) << joined(spelling.written) << written.err;
    EXPECT_EQ(plain.status, 0) << joined(spelling.plain) << plain.err;
    EXPECT_FALSE(written.out.empty()) << joined(spelling.written);
    EXPECT_EQ(written.out, plain.out) << joined(spelling.written);
    EXPECT_EQ(written.err, "") << joined(spelling.written);
  }
}

struct Refusal {
  std::vector<std::string> arguments;
  std::string fault;
};

const std::string shortYear =
    "το έτος γράφεται ολόκληρο, με τέσσερα ψηφία (1924, όχι 24) / write the "
    "year in full, with four digits (1924, not 24): ";
const std::string dateForm =
    "η ημερομηνία γράφεται ΕΕΕΕ-ΜΜ-ΗΗ, ΗΗ-ΜΜ-ΕΕΕΕ, ΗΗ/ΜΜ/ΕΕΕΕ, ΗΗ.ΜΜ.ΕΕΕΕ ή "
    "ΗΗ ΜΗΝΑΣ ΕΕΕΕ (ή σήμερα, αύριο, χθες) / write the date as YYYY-MM-DD, "
    "DD-MM-YYYY, DD/MM/YYYY, DD.MM.YYYY or DD MONTH YYYY (or today, "
    "tomorrow, yesterday): ";
const std::string badMonth =
    "ο μήνας είναι 1 έως 12 ή το όνομά του (Μάρτιος, Μαρτίου, Μαρ, March, "
    "Mar) / the month is 1 to 12 or its name (March, Mar, Μάρτιος, Μαρτίου, "
    "Μαρ): ";
const std::string greeceGap =
    "στην Ελλάδα μετά τις 15-02-1923 ήρθε η 01-03-1923· δώστε --julian ή "
    "--gregorian / in Greece 1923-02-15 was followed by 1923-03-01; give "
    "--julian or --gregorian: ";
const std::string badReform =
    "η μεταρρύθμιση είναι 1582, greece ή church / the reform is 1582, greece "
    "or church: ";

const Refusal refusals[] = {
    // A year of two digits is never taken for a century.
    {{"--date", "10.3.24"}, shortYear + "10.3.24"},
    {{"--date", "10/3/924"}, shortYear + "10/3/924"},
    {{"--date", "10 Μαρτίου 24"}, shortYear + "10 Μαρτίου 24"},
    // A beginning two months share, or too short to be one.
    {{"Ιου", "2027"}, badMonth + "Ιου"},
    {{"Μα", "2027"}, badMonth + "Μα"},
    {{"--date", "10 Ιου 1924"}, dateForm + "10 Ιου 1924"},
    // Numbers with blanks are no date; a name's date needs its day first.
    {{"--date", "10 3 1924"}, dateForm + "10 3 1924"},
    {{"--date", "Μαρτίου 10 1924"}, dateForm + "Μαρτίου 10 1924"},
    {{"--date", "μεθαύριο"}, dateForm + "μεθαύριο"},
    // The days Greece never lived.
    {{"--date", "20.2.1923"}, greeceGap + "20.2.1923"},
    {{"--date", "20", "Φεβρουαρίου", "1923"},
     greeceGap + "20 Φεβρουαρίου 1923"},
    {{"--date", "1923-02-20", "--reform", "Gr"}, badReform + "Gr"},
};

TEST(WrittenForms, EachRefusalNamesTheFormExpected) {
  for (const Refusal& refusal : refusals) {
    const RunResult got = run(refusal.arguments);
    EXPECT_EQ(got.status, 2) << joined(refusal.arguments);
    EXPECT_EQ(got.out, "") << joined(refusal.arguments);
    EXPECT_EQ(got.err, "diarkes: " + refusal.fault +
                           "\nΔείτε 'diarkes --help'. / Try 'diarkes "
                           "--help'.\n")
        << joined(refusal.arguments);
  }
}

}  // namespace
}  // namespace diarkes
