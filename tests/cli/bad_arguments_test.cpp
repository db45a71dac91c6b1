// A typo on the command line is an error, never an answer: a table of bad
// arguments, each giving one line naming the fault, one line pointing at the
// help, nothing on standard output and exit status 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.hpp"

namespace diarkes {
namespace {

using namespace std::string_literals;

const std::string tryHelp = "Δείτε 'diarkes --help'. / Try 'diarkes --help'.\n";

struct BadArgument {
  std::vector<std::string> arguments;
  std::string fault;  // the first line on standard error, after "diarkes: "
};

const std::string unknown = "άγνωστη επιλογή / unknown option: ";
// An unknown option near enough to one of the options: which one.
std::string nearTo(const std::string& option) {
  return "άγνωστη επιλογή (μήπως " + option +
         ";) / unknown option (did you mean " + option + "?): ";
}
const std::string badMonth =
    "ο μήνας είναι 1 έως 12 ή το όνομά του (Μάρτιος, Μαρτίου, Μαρ, March, "
    "Mar) / the month is 1 to 12 or its name (March, Mar, Μάρτιος, Μαρτίου, "
    "Μαρ): ";
const std::string badYears =
    "τα έτη γράφονται ΑΠΟ-ΕΩΣ, από 1 έως 2599, το ΑΠΟ όχι μετά το ΕΩΣ / write "
    "the years as FROM-TO, from 1 to 2599, FROM not after TO: ";
const std::string repeated =
    "η επιλογή δόθηκε δύο φορές / option given twice: ";
const std::string badYear =
    "το έτος είναι ακέραιος από 1 έως 2599 / the year is a whole number from "
    "1 to 2599: ";
const std::string dateForm =
    "η ημερομηνία γράφεται ΕΕΕΕ-ΜΜ-ΗΗ, ΗΗ-ΜΜ-ΕΕΕΕ, ΗΗ/ΜΜ/ΕΕΕΕ, ΗΗ.ΜΜ.ΕΕΕΕ ή "
    "ΗΗ ΜΗΝΑΣ ΕΕΕΕ (ή σήμερα, αύριο, χθες) / write the date as YYYY-MM-DD, "
    "DD-MM-YYYY, DD/MM/YYYY, DD.MM.YYYY or DD MONTH YYYY (or today, "
    "tomorrow, yesterday): ";
const std::string julianRange =
    "η Ιουλιανή ημερομηνία είναι από 01-01-0001 έως 31-12-2599 / a Julian "
    "date is from 0001-01-01 to 2599-12-31: ";
const std::string gregorianRange =
    "η Γρηγοριανή ημερομηνία είναι από 15-10-1582 έως 31-12-2599 / a "
    "Gregorian date is from 1582-10-15 to 2599-12-31: ";
const std::string gap =
    "οι ημέρες 05-10-1582 έως 14-10-1582 δεν υπάρχουν στο Γρηγοριανό "
    "ημερολόγιο· ως Ιουλιανές δώστε --julian / 1582-10-05 to 1582-10-14 are "
    "not in the Gregorian calendar; as Julian dates give --julian: ";
const std::string romeGap =
    "με τη μεταρρύθμιση του 1582 μετά τις 04-10-1582 ήρθε η 15-10-1582· δώστε "
    "--julian ή --gregorian / in the reform of 1582 1582-10-04 was followed by "
    "1582-10-15; give --julian or --gregorian: ";
const std::string notJulian =
    "η ημερομηνία δεν υπάρχει στο Ιουλιανό ημερολόγιο / no such date in the "
    "Julian calendar: ";
const std::string notGregorian =
    "η ημερομηνία δεν υπάρχει στο Γρηγοριανό ημερολόγιο / no such date in the "
    "Gregorian calendar: ";
const std::string greeceGap =
    "στην Ελλάδα μετά τις 15-02-1923 ήρθε η 01-03-1923· δώστε --julian ή "
    "--gregorian / in Greece 1923-02-15 was followed by 1923-03-01; give "
    "--julian or --gregorian: ";
const std::string churchGap =
    "στην Εκκλησία της Ελλάδος μετά τις 09-03-1924 ήρθε η 23-03-1924· δώστε "
    "--julian ή --gregorian / in the Church of Greece 1924-03-09 was followed "
    "by 1924-03-23; give --julian or --gregorian: ";
const std::string onlyWithDate =
    " ισχύει μόνο με --date ΗΜΕΡΟΜΗΝΙΑ / goes only with --date DATE";
const std::string oneForm = "μία μορφή τη φορά / one form at a time";
const std::string oldCalendarOnly =
    "--old-calendar ισχύει μόνο με --date, --feasts ή --name / goes only with "
    "--date, --feasts or --name";

const std::string icalOnly =
    "--ics ισχύει μόνο με --feasts ή --name / goes only with --feasts or "
    "--name";

const BadArgument badArguments[] = {
    // Slips that a lenient reading would turn into another answer.
    {{"--easter", "2O27"}, badYear + "2O27"},
    {{"1O", "1924"}, badMonth + "1O"},
    {{"12", "192four"}, badYear + "192four"},
    {{"3,5", "1924"}, badMonth + "3,5"},
    {{"3.5", "1924"}, badMonth + "3.5"},
    {{"--easter", "20 27"}, badYear + "20 27"},
    {{"&HC", "2599"}, badMonth + "&HC"},
    {{"1e1", "1582"}, badMonth + "1e1"},
    {{"+3", "1924"}, badMonth + "+3"},
    {{"", "1924"}, badMonth},
    {{"13", "1924"}, badMonth + "13"},
    {{"0", "1924"}, badMonth + "0"},
    {{"3", "2600"}, badYear + "2600"},
    {{"3", "0"}, badYear + "0"},
    {{"3", "99999999999999999999"}, badYear + "99999999999999999999"},
    {{"2600"}, badYear + "2600"},
    {{"--feasts", "1924.0"}, badYear + "1924.0"},
    {{"--feasts=0"}, badYear + "0"},
    {{"--feasts", "-5"}, badYear + "-5"},
    {{"--easter", "-2027"}, badYear + "-2027"},
    {{"--easter", "-"}, badYear + "-"},
    // Month names: only the names, their genitive and their first three
    // letters (four for June and July, whose three are the same).
    {{"Martius", "1924"}, badMonth + "Martius"},
    {{"Ιου", "1924"}, badMonth + "Ιου"},
    {{"ma", "1924"}, badMonth + "ma"},
    {{"Μάρτιοςς", "1924"}, badMonth + "Μάρτιοςς"},
    {{"\xCE\x9C\xCE", "1924"}, badMonth + "Μ?"},  // cut short in a letter
    {{"March", "1924x"}, badYear + "1924x"},
    // A range of years FROM-TO.
    {{"--easter", "2000-1999"}, badYears + "2000-1999"},
    {{"--easter", "0-10"}, badYears + "0-10"},
    {{"--easter", "1-2600"}, badYears + "1-2600"},
    {{"--feasts", "1900-"}, badYears + "1900-"},
    {{"--feasts=1900--2000"}, badYears + "1900--2000"},
    {{"--easter", "1900-2000-2010"}, badYears + "1900-2000-2010"},
    {{"--easter", "1900 - 2000"}, badYears + "1900 - 2000"},
    // Options.
    {{"--foo"}, unknown + "--foo"},
    {{"-x"}, unknown + "-x"},
    // A typo is answered with the option nearest to it, never taken for it.
    {{"--eater", "2027"}, nearTo("--easter") + "--eater"},
    {{"--jsn", "--date"}, nearTo("--json") + "--jsn"},
    {{"--gregorain", "2027"}, nearTo("--gregorian") + "--gregorain"},
    {{"--feast=2027"}, nearTo("--feasts") + "--feast=2027"},
    {{"-julian", "2027"}, nearTo("--julian") + "-julian"},
    {{"-3", "1924"},
     "-3 παίρνει ΜΗΝΑ ΕΤΟΣ ή τίποτα / -3 takes MONTH YEAR or "
     "nothing"},
    {{"--ea", "2027"}, unknown + "--ea"},  // no abbreviations
    {{"3", "--verbose", "1924"}, unknown + "--verbose"},
    {{"--\x1b[2J\x07"}, unknown + "--?[2J?"},  // no control byte echoed
    {{"--date"s + "=1924-03-10\x1b"}, dateForm + "1924-03-10?"},
    {{"--reform"},
     "--reform θέλει τιμή: 1582, greece ή church / needs a value: 1582, "
     "greece or church"},
    {{"--date", "1924-03-10", "--reform"},
     "--reform θέλει τιμή: 1582, greece ή church / needs a value: 1582, "
     "greece or church"},
    // A repeated option, even with the same value.
    {{"--json", "--easter", "--json"}, repeated + "--json"},
    {{"--date", "--date", "2000-01-02"}, repeated + "--date"},
    {{"-h", "--help"}, repeated + "--help"},
    {{"--easter", "2027", "--easter=2027"}, repeated + "--easter"},
    {{"--date", "1924-03-10", "--julian", "--julian"}, repeated + "--julian"},
    {{"--date", "1924-03-10", "--reform=church", "--reform", "church"},
     repeated + "--reform"},
    {{"-3", "3", "1924", "-3"}, repeated + "-3"},
    {{"1924", "--gregorian", "--gregorian"}, repeated + "--gregorian"},
    {{"--json=yes"}, "--json δεν παίρνει τιμή / takes no value"},
    {{"-3=3"}, unknown + "-3=3"},
    {{"--reform=church", "-3", "Μάρτιος", "1924"},
     "-3 --reform δεν πάνε μαζί / do not go together"},
    {{"march", "1924", "--julian", "--reform", "church"},
     "--reform --julian δεν πάνε μαζί / do not go together"},
    {{"-h", "3"}, "-h δεν παίρνει άλλα ορίσματα / takes no other argument"},
    {{"1", "--version"},
     "--version δεν παίρνει άλλα ορίσματα / takes no other argument"},
    {{"3", "1924", "5"}, "δώστε ΕΤΟΣ ή ΜΗΝΑ ΕΤΟΣ / give YEAR or MONTH YEAR: 5"},
    {{"--julian"},
     "--julian ισχύει μόνο με --date ΗΜΕΡΟΜΗΝΙΑ ή ΕΤΟΣ / goes only with "
     "--date DATE or YEAR"},
    {{"--gregorian", "3", "1924"},
     "--gregorian ισχύει μόνο με --date ΗΜΕΡΟΜΗΝΙΑ ή ΕΤΟΣ / goes only with "
     "--date DATE or YEAR"},
    {{"--date", "--julian"}, "--julian" + onlyWithDate},
    {{"--reform", "greece", "--easter", "1924"},
     "--reform ισχύει μόνο με --date ΗΜΕΡΟΜΗΝΙΑ, ΜΗΝΑ ΕΤΟΣ ή ΕΤΟΣ / goes only "
     "with --date DATE, MONTH YEAR or YEAR"},
    {{"--date", "1924-03-10", "--reform", "greece", "--julian"},
     "--reform --julian δεν πάνε μαζί / do not go together"},
    {{"--date", "2000-01-01", "--julian", "--gregorian"},
     "--julian ή --gregorian, όχι και τα δύο / not both"},
    {{"--json", "3", "1924"},
     "--json ισχύει μόνο με --date, --easter, --feasts, --name ή --holidays / "
     "goes only with --date, --easter, --feasts, --name or --holidays"},
    {{"--date", "2000-01-01", "--easter", "2000"}, oneForm},
    {{"--date", "--julian", "1924-03-10", "1924-03-11"}, oneForm},
    {{"--easter", "--feasts"}, oneForm},
    {{"--easter", "2027", "1924"}, oneForm},
    {{"3", "1924", "--easter", "2000"}, oneForm},
    // Dates that are not written in one of the forms.
    {{"--date", "1924-03-10x"}, dateForm + "1924-03-10x"},
    {{"--date", "1924-3"}, dateForm + "1924-3"},
    {{"--date", "10-03/1924"}, dateForm + "10-03/1924"},
    {{"--date", "924-03-10"}, dateForm + "924-03-10"},
    {{"--date", "12345-01-01"}, dateForm + "12345-01-01"},
    {{"--date", "1924-003-01"}, dateForm + "1924-003-01"},
    {{"--date", "+924-03-10"}, dateForm + "+924-03-10"},
    {{"--date", "10.3.24"},
     "το έτος γράφεται ολόκληρο, με τέσσερα ψηφία (1924, όχι 24) / write the "
     "year in full, with four digits (1924, not 24): 10.3.24"},
    {{"--date", "10.3-1924"}, dateForm + "10.3-1924"},
    {{"--date", "10..1924"}, dateForm + "10..1924"},
    {{"--date", "Todays"}, dateForm + "Todays"},
    {{"--date", "-10.3.1924"}, dateForm + "-10.3.1924"},
    {{"--date="}, dateForm},
    // Dates that the calendar they are read in does not have.
    {{"--date", "0000-01-01"}, julianRange + "0000-01-01"},
    {{"--date", "2600-01-01", "--julian"}, julianRange + "2600-01-01"},
    {{"--date", "2600-01-01"}, gregorianRange + "2600-01-01"},
    {{"--date", "4/10/1582", "--gregorian"}, gregorianRange + "4/10/1582"},
    {{"--date", "1582-10-05", "--gregorian"}, gap + "1582-10-05"},
    {{"--date", "14-10-1582", "--gregorian"}, gap + "14-10-1582"},
    {{"--date", "1900-02-29", "--reform", "1582"}, notGregorian + "1900-02-29"},
    {{"--date", "31/4/2023"}, notGregorian + "31/4/2023"},
    {{"--date", "2023-13-01"}, notGregorian + "2023-13-01"},
    {{"--date", "00-01-2023"}, notGregorian + "00-01-2023"},
    {{"--date", "1001-02-29"}, notJulian + "1001-02-29"},
    // The days that the changes of calendar left out; without --reform,
    // those of Greece.
    {{"--date", "1923-02-16"}, greeceGap + "1923-02-16"},
    {{"--date", "14.10.1582", "--reform", "1582"}, romeGap + "14.10.1582"},
    {{"--date", "1582-10-10", "--reform", "1582"}, romeGap + "1582-10-10"},
    {{"--date", "1923-02-16", "--reform", "greece"}, greeceGap + "1923-02-16"},
    {{"--reform=greece", "--date", "28/2/1923"}, greeceGap + "28/2/1923"},
    {{"--date", "1923-02-29", "--reform", "greece"}, greeceGap + "1923-02-29"},
    {{"--date", "10-03-1924", "--reform", "church"}, churchGap + "10-03-1924"},
    {{"--date", "1924-03-22", "--reform", "church"}, churchGap + "1924-03-22"},
    // The church year's forms.
    {{"--feasts", "13", "2027"}, badMonth + "13"},
    {{"--feasts", "0", "2027"}, badMonth + "0"},
    {{"--feasts", "5", "2600"}, badYear + "2600"},
    {{"--name", "Νίκος", "0"}, badYear + "0"},
    // The years of a name as those of --feasts FROM-TO; a month's feasts
    // take one year.
    {{"--name", "Νίκος", "2030-2027"}, badYears + "2030-2027"},
    {{"--name", "Νίκος", "0-2027"}, badYears + "0-2027"},
    {{"--name=Νίκος", "2027-2600"}, badYears + "2027-2600"},
    {{"--name", "Νίκος", "2027-"}, badYears + "2027-"},
    {{"--name", "Νίκος", "2027-2030", "--easter"}, oneForm},
    {{"--feasts", "5", "2027-2028"}, badYear + "2027-2028"},
    {{"--name"}, "--name θέλει τιμή: ένα όνομα / needs a value: a name"},
    {{"--name", "Νίκος", "--easter", "2027"}, oneForm},
    {{"--old-calendar"}, oldCalendarOnly},
    {{"--easter", "2027", "--old-calendar"}, oldCalendarOnly},
    {{"5", "2027", "--old-calendar"}, oldCalendarOnly},
    {{"--old-calendar=yes", "--date"},
     "--old-calendar δεν παίρνει τιμή / takes no value"},
    // iCalendar: the church year's forms only, and not with JSON.
    {{"--ics"}, icalOnly},
    {{"--ics", "5", "2027"}, icalOnly},
    {{"-3", "--ics"}, icalOnly},
    {{"--date", "2027-05-03", "--ics"}, icalOnly},
    {{"--easter", "2027", "--ics"}, icalOnly},
    {{"--feasts", "2027", "--ics", "--json"},
     "--json --ics δεν πάνε μαζί / do not go together"},
    {{"--name", "Νίκος", "2027", "--json", "--ics"},
     "--json --ics δεν πάνε μαζί / do not go together"},
    {{"--ics=yes", "--feasts", "2027"},
     "--ics δεν παίρνει τιμή / takes no value"},
    // The option's earlier name is the same option.
    {{"--ical", "5", "2027"}, icalOnly},
    {{"--feasts", "2027", "--ical", "--json"},
     "--json --ics δεν πάνε μαζί / do not go together"},
    {{"--help", "--ics"},
     "--help δεν παίρνει άλλα ορίσματα / takes no other argument"},
    // What getopt_long alone would take: an abbreviation, a cluster of
    // short options, an option as the value of one that needs a value.
    {{"--hel"}, nearTo("--help") + "--hel"},
    {{"--east", "2027"}, nearTo("--easter") + "--east"},
    {{"--dat=2027-05-03"}, nearTo("--date") + "--dat=2027-05-03"},
    {{"-3h"}, unknown + "-3h"},
    {{"-hV"}, unknown + "-hV"},
    {{"--name", "--json"},
     "--name θέλει τιμή: ένα όνομα / needs a value: a name"},
    {{"--reform", "--julian", "2027"},
     "--reform θέλει τιμή: 1582, greece ή church / needs a value: 1582, "
     "greece or church"},
    {{"--", "--easter"}, badYear + "--easter"},
    {{"--date="}, dateForm},
};

TEST(CommandLineTest, BadArgumentsGiveOneLineAndPointAtTheHelp) {
  for (const BadArgument& bad : badArguments) {
    const RunResult run = runProgram(bad.arguments);
    EXPECT_EQ(run.status, 2) << joined(bad.arguments);
    EXPECT_EQ(run.out, "") << joined(bad.arguments);
    EXPECT_EQ(run.err, "diarkes: " + bad.fault + "\n" + tryHelp)
        << joined(bad.arguments);
  }
}

}  // namespace
}  // namespace diarkes
