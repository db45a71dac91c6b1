// The answers about days, checked in the program's own process against
// independent computations: a Julian Day Number formula of the literature
// and <chrono> for the dates, the classic computus formulas for Easter, and
// the JSON answers read back with the library that wrote them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.hpp"
#include "date_lines.hpp"
#include "support/calendar_oracle.hpp"
#include "support/screen_text.hpp"
#include "text/cp737.hpp"

namespace diarkes {
namespace {

using testing::linesOf;

// Parsed keeping the order of the keys, which is part of the answer.
using json = nlohmann::ordered_json;
using testing::oracledetail::gregorianCalendarJdn;
using testing::oracledetail::julianCalendarJdn;
using testing::oracledetail::weekdayOfJdn;

using Ymd = testing::OracleDate;
using testing::oracleGregorianEaster;
using testing::oracleJulianEaster;

Ymd julianOfJdn(long jdn) { return testing::oracleJulianDateOfJdn(jdn); }
Ymd gregorianOfJdn(long jdn) { return testing::oracleGregorianDateOfJdn(jdn); }

std::string iso(Ymd date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month,
                date.day);
  return text;
}

std::string shown(Ymd date) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.day, date.month,
                date.year);
  return text;
}

// Greek and English weekday names, by weekdayOfJdn (1 = Sunday).
const std::array<std::string, 7> greekWeekdays = {
    "Κυριακή", "Δευτέρα", "Τρίτη", "Τετάρτη", "Πέμπτη", "Παρασκευή", "Σάββατο"};
const std::array<std::string, 7> englishWeekdays = {
    "Sunday",   "Monday", "Tuesday", "Wednesday",
    "Thursday", "Friday", "Saturday"};

struct Outcome {
  int status = -1;
  std::string out;  // UTF-8
  std::string err;
};

Outcome answer(const std::vector<std::string>& arguments,
               std::optional<DayCount> today = std::nullopt) {
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  const auto outcome = runCommandLine(views, {"test", today});
  if (!outcome) {
    ADD_FAILURE() << "no answer";
    return {};
  }
  if (!outcome->streamed) {
    return {outcome->exitStatus, outcome->out, outcome->err};
  }
  // An answer written as it is made: its pieces gathered.
  Outcome written;
  const StreamedEnd end = outcome->streamed([&](std::string_view piece) {
    written.out += piece;
    return true;
  });
  written.status = end.exitStatus;
  written.err = end.err;
  return written;
}

const std::string julianLabel = "Ιουλιανό ημερολόγιο:   ";
const std::string gregorianLabel = "Γρηγοριανό ημερολόγιο: ";
const std::string givenTag = " (η ημερομηνία που δόθηκε)";
const std::string reformNotYet =
    "Η Γρηγοριανή μεταρρύθμιση δεν είχε γίνει ακόμη";

// The answer the program must give for the day of this Julian Day Number
// taken in one calendar, built from the oracle alone.
std::string expectedDateAnswer(long jdn, bool gregorian,
                               const std::string& tag) {
  const std::string weekday = greekWeekdays[weekdayOfJdn(jdn) - 1];
  const std::string julian =
      julianLabel + weekday + " " + shown(julianOfJdn(jdn));
  if (jdn < gregorianCalendarJdn(1582, 10, 15)) {
    return julian + tag + "\n" + reformNotYet + "\n";
  }
  const std::string other =
      gregorianLabel + weekday + " " + shown(gregorianOfJdn(jdn));
  return gregorian ? other + tag + "\n" + julian + "\n"
                   : julian + tag + "\n" + other + "\n";
}

// Every written form of the date.
std::vector<std::string> writtenForms(Ymd date) {
  char ymd[16], dmy[16], slashed[16], slashedPadded[16];
  std::snprintf(ymd, sizeof ymd, "%04d-%02d-%02d", date.year, date.month,
                date.day);
  std::snprintf(dmy, sizeof dmy, "%02d-%02d-%04d", date.day, date.month,
                date.year);
  std::snprintf(slashed, sizeof slashed, "%d/%d/%04d", date.day, date.month,
                date.year);
  std::snprintf(slashedPadded, sizeof slashedPadded, "%02d/%02d/%04d", date.day,
                date.month, date.year);
  return {ymd, dmy, slashed, slashedPadded};
}

// Days spread over the whole range, every written form of each, read in
// the calendar asked for: the weekday and the other calendar's date as the
// oracle has them.
TEST(DateAnswerTest, EveryFormAgreesWithTheOracle) {
  const long firstJdn = julianCalendarJdn(1, 1, 1);
  const long lastJdn = julianCalendarJdn(2599, 12, 31);
  const long firstGregorianJdn = gregorianCalendarJdn(1582, 10, 15);
  int checked = 0;
  for (long jdn = firstJdn; jdn <= lastJdn; jdn += 97) {
    const Ymd julian = julianOfJdn(jdn);
    for (const std::string& form : writtenForms(julian)) {
      const Outcome got = answer({"--date", form, "--julian"});
      ASSERT_EQ(dateLinesOf(got.out), expectedDateAnswer(jdn, false, givenTag))
          << form;
    }
    if (jdn >= firstGregorianJdn && gregorianOfJdn(jdn).year <= 2599) {
      for (const std::string& form : writtenForms(gregorianOfJdn(jdn))) {
        const Outcome got = answer({"--date", form, "--gregorian"});
        ASSERT_EQ(dateLinesOf(got.out), expectedDateAnswer(jdn, true, givenTag))
            << form;
      }
    }
    ++checked;
  }
  EXPECT_GT(checked, 9000);
}

// Without --julian or --gregorian the reform in force decides, and the
// first line of the answer names the calendar the date was taken in.
TEST(DateAnswerTest, TheReformDecidesTheCalendar) {
  struct Case {
    const char* reform;
    Ymd lastJulian;
    Ymd firstGregorian;
  };
  for (const Case c : {Case{"1582", {1582, 10, 4}, {1582, 10, 15}},
                       Case{"greece", {1923, 2, 15}, {1923, 3, 1}},
                       Case{"church", {1924, 3, 9}, {1924, 3, 23}}}) {
    for (int back = 0; back < 40; back += 13) {
      const long jdn = julianCalendarJdn(c.lastJulian.year, c.lastJulian.month,
                                         c.lastJulian.day) -
                       back;
      const std::string form = iso(julianOfJdn(jdn));
      EXPECT_EQ(dateLinesOf(answer({"--date", form, "--reform", c.reform}).out),
                expectedDateAnswer(jdn, false, givenTag))
          << c.reform << " " << form;
    }
    for (int on = 0; on < 40; on += 13) {
      const long jdn =
          gregorianCalendarJdn(c.firstGregorian.year, c.firstGregorian.month,
                               c.firstGregorian.day) +
          on;
      const std::string form = iso(gregorianOfJdn(jdn));
      EXPECT_EQ(dateLinesOf(answer({"--date", form, "--reform", c.reform}).out),
                expectedDateAnswer(jdn, true, givenTag))
          << c.reform << " " << form;
    }
  }
  // The default is the reading of Greece.
  for (const char* date : {"1900-02-28", "1923-02-15", "1923-03-01"}) {
    EXPECT_EQ(answer({"--date", date}).out,
              answer({"--date", date, "--reform", "greece"}).out)
        << date;
  }
}

struct ExpectedFeast {
  std::string id;
  std::string name;
  int offset;
  int keptFrom = 0;  // the first year the feast is kept
};
// The movable feasts by the Church's own names, Easter and the offsets
// counted independently of the program's table.
const std::vector<ExpectedFeast> orthodoxTable = {
    {"publican-and-pharisee", "Κυριακή του Τελώνου και του Φαρισαίου", -70},
    {"prodigal-son", "Κυριακή του Ασώτου", -63},
    {"saturday-of-souls", "Ψυχοσάββατο", -57},
    {"meatfare-sunday", "Κυριακή της Απόκρεω", -56},
    {"cheesefare-sunday", "Κυριακή της Τυρινής", -49},
    {"clean-monday", "Καθαρά Δευτέρα", -48},
    {"sunday-of-orthodoxy", "Κυριακή της Ορθοδοξίας", -42},
    {"gregory-palamas", "Κυριακή του Γρηγορίου Παλαμά", -35, 1368},
    {"veneration-of-the-cross", "Κυριακή της Σταυροπροσκυνήσεως", -28},
    {"john-climacus", "Κυριακή του Ιωάννου της Κλίμακος", -21},
    {"akathist-saturday", "Σάββατο του Ακαθίστου Ύμνου", -15},
    {"mary-of-egypt", "Κυριακή της Μαρίας της Αιγυπτίας", -14},
    {"lazarus-saturday", "Σάββατο του Λαζάρου", -8},
    {"palm-sunday", "Κυριακή των Βαΐων", -7},
    {"holy-monday", "Μεγάλη Δευτέρα", -6},
    {"holy-tuesday", "Μεγάλη Τρίτη", -5},
    {"holy-wednesday", "Μεγάλη Τετάρτη", -4},
    {"holy-thursday", "Μεγάλη Πέμπτη", -3},
    {"good-friday", "Μεγάλη Παρασκευή", -2},
    {"holy-saturday", "Μεγάλο Σάββατο", -1},
    {"easter", "Κυριακή του Πάσχα", 0},
    {"bright-monday", "Δευτέρα της Διακαινησίμου", 1},
    {"life-giving-spring", "Παρασκευή της Ζωοδόχου Πηγής", 5},
    {"thomas-sunday", "Κυριακή του Θωμά", 7},
    {"myrrh-bearers", "Κυριακή των Μυροφόρων", 14},
    {"paralytic", "Κυριακή του Παραλύτου", 21},
    {"mid-pentecost", "Τετάρτη της Μεσοπεντηκοστής", 24},
    {"samaritan-woman", "Κυριακή της Σαμαρείτιδος", 28},
    {"blind-man", "Κυριακή του Τυφλού", 35},
    {"ascension", "Πέμπτη της Αναλήψεως", 39},
    {"holy-fathers", "Κυριακή των Αγίων Πατέρων", 42},
    {"saturday-of-souls-pentecost", "Ψυχοσάββατο της Πεντηκοστής", 48},
    {"pentecost", "Κυριακή της Πεντηκοστής", 49},
    {"holy-spirit", "Δευτέρα του Αγίου Πνεύματος", 50},
    {"all-saints", "Κυριακή των Αγίων Πάντων", 56},
};
const std::vector<ExpectedFeast> westernTable = {
    {"ash-wednesday", "Τετάρτη της Τέφρας", -46},
    {"good-friday", "Μεγάλη Παρασκευή", -2},
    {"easter", "Κυριακή του Πάσχα", 0},
    {"ascension", "Πέμπτη της Αναλήψεως", 39},
    {"pentecost", "Κυριακή της Πεντηκοστής", 49},
};

const std::vector<std::string> dayKeys = {"jdn", "weekday", "julian",
                                          "gregorian"};
const std::vector<std::string> feastKeys = {
    "id", "name", "english", "offset", "jdn", "weekday", "julian", "gregorian"};

std::vector<std::string> keysOf(const json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) {
    keys.push_back(it.key());
  }
  return keys;
}

// The fields of one day, as the oracle has them.
void expectDay(const json& day, long jdn, const std::string& what) {
  EXPECT_EQ(day["jdn"], jdn) << what;
  const int weekday = weekdayOfJdn(jdn);  // 1 = Sunday
  EXPECT_EQ(day["weekday"]["iso"], weekday == 1 ? 7 : weekday - 1) << what;
  EXPECT_EQ(day["weekday"]["name"], englishWeekdays[weekday - 1]) << what;
  EXPECT_EQ(day["julian"], iso(julianOfJdn(jdn))) << what;
  if (jdn >= gregorianCalendarJdn(1582, 10, 15)) {
    EXPECT_EQ(day["gregorian"], iso(gregorianOfJdn(jdn))) << what;
  } else {
    EXPECT_TRUE(day["gregorian"].is_null()) << what;
  }
}

void expectFeasts(const json& list, const std::vector<ExpectedFeast>& all,
                  long easterJdn, int year) {
  std::vector<ExpectedFeast> table;
  for (const ExpectedFeast& feast : all) {
    if (feast.keptFrom <= year) {
      table.push_back(feast);
    }
  }
  ASSERT_EQ(list.size(), table.size()) << year;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const json& feast = list[i];
    const std::string what = std::to_string(year) + " " + table[i].id;
    ASSERT_EQ(keysOf(feast), feastKeys) << what;
    EXPECT_EQ(feast["id"], table[i].id) << what;
    EXPECT_EQ(feast["name"], table[i].name) << what;
    EXPECT_EQ(feast["offset"], table[i].offset) << what;
    expectDay(feast, easterJdn + table[i].offset, what);
  }
}

// Every year of the Gregorian computus: both cycles of feasts as the two
// computuses and the offsets give them, in JSON; and the text answer shows
// the same dates.
TEST(FeastsTest, EveryYearAgreesWithTheComputus) {
  for (int year = 1583; year <= 2599; ++year) {
    const Outcome got = answer({"--feasts", std::to_string(year), "--json"});
    ASSERT_EQ(got.status, 0);
    const json feasts = json::parse(got.out);
    ASSERT_EQ(keysOf(feasts),
              (std::vector<std::string>{"year", "orthodox", "western_computus",
                                        "western"}));
    EXPECT_EQ(feasts["western_computus"], "gregorian");
    EXPECT_EQ(feasts["year"], year);
    const Ymd orthodox = oracleJulianEaster(year);
    const Ymd western = oracleGregorianEaster(year);
    expectFeasts(feasts["orthodox"], orthodoxTable,
                 julianCalendarJdn(year, orthodox.month, orthodox.day), year);
    expectFeasts(feasts["western"], westernTable,
                 gregorianCalendarJdn(year, western.month, western.day), year);

    // Each text row: the name, the weekday, the Julian and the Gregorian
    // date of the same feast (the Western rows without the Julian date).
    const std::string text = answer({"--feasts", std::to_string(year)}).out;
    for (const char* cycle : {"orthodox", "western"}) {
      const std::size_t section =
          std::string(cycle) == "orthodox" ? 0 : text.find("\nΔυτικές");
      ASSERT_NE(section, std::string::npos) << text;
      for (const json& feast : feasts[cycle]) {
        const long jdn = feast["jdn"];
        std::string row = "  " + feast["name"].get<std::string>();
        const std::string weekday =
            std::string(" ") + greekWeekdays[weekdayOfJdn(jdn) - 1] + " ";
        const std::size_t at = text.find(row + " ", section);
        ASSERT_NE(at, std::string::npos) << year << row;
        const std::string line = text.substr(at, text.find('\n', at) - at);
        EXPECT_NE(line.find(weekday), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with(shown(gregorianOfJdn(jdn)))) << line;
        if (std::string(cycle) == "orthodox") {
          const std::string julian = shown(julianOfJdn(jdn));
          EXPECT_NE(line.find(julian + "   "), std::string::npos) << line;
        }
      }
    }
  }
}

TEST(FeastsTest, Golden2027And1582) {
  EXPECT_EQ(answer({"--feasts", "2027"}).out,
            "Κινητές εορτές του 2027\n"
            "\n"
            "Ορθόδοξες                                           Ιουλιανό     "
            "Γρηγοριανό\n"
            "  Κυριακή του Τελώνου και του Φαρισαίου  Κυριακή    08-02-2027   "
            "21-02-2027\n"
            "  Κυριακή του Ασώτου                     Κυριακή    15-02-2027   "
            "28-02-2027\n"
            "  Ψυχοσάββατο                            Σάββατο    21-02-2027   "
            "06-03-2027\n"
            "  Κυριακή της Απόκρεω                    Κυριακή    22-02-2027   "
            "07-03-2027\n"
            "  Κυριακή της Τυρινής                    Κυριακή    01-03-2027   "
            "14-03-2027\n"
            "  Καθαρά Δευτέρα                         Δευτέρα    02-03-2027   "
            "15-03-2027\n"
            "  Κυριακή της Ορθοδοξίας                 Κυριακή    08-03-2027   "
            "21-03-2027\n"
            "  Κυριακή του Γρηγορίου Παλαμά           Κυριακή    15-03-2027   "
            "28-03-2027\n"
            "  Κυριακή της Σταυροπροσκυνήσεως         Κυριακή    22-03-2027   "
            "04-04-2027\n"
            "  Κυριακή του Ιωάννου της Κλίμακος       Κυριακή    29-03-2027   "
            "11-04-2027\n"
            "  Σάββατο του Ακαθίστου Ύμνου            Σάββατο    04-04-2027   "
            "17-04-2027\n"
            "  Κυριακή της Μαρίας της Αιγυπτίας       Κυριακή    05-04-2027   "
            "18-04-2027\n"
            "  Σάββατο του Λαζάρου                    Σάββατο    11-04-2027   "
            "24-04-2027\n"
            "  Κυριακή των Βαΐων                      Κυριακή    12-04-2027   "
            "25-04-2027\n"
            "  Μεγάλη Δευτέρα                         Δευτέρα    13-04-2027   "
            "26-04-2027\n"
            "  Μεγάλη Τρίτη                           Τρίτη      14-04-2027   "
            "27-04-2027\n"
            "  Μεγάλη Τετάρτη                         Τετάρτη    15-04-2027   "
            "28-04-2027\n"
            "  Μεγάλη Πέμπτη                          Πέμπτη     16-04-2027   "
            "29-04-2027\n"
            "  Μεγάλη Παρασκευή                       Παρασκευή  17-04-2027   "
            "30-04-2027\n"
            "  Μεγάλο Σάββατο                         Σάββατο    18-04-2027   "
            "01-05-2027\n"
            "  Κυριακή του Πάσχα                      Κυριακή    19-04-2027   "
            "02-05-2027\n"
            "  Δευτέρα της Διακαινησίμου              Δευτέρα    20-04-2027   "
            "03-05-2027\n"
            "  Παρασκευή της Ζωοδόχου Πηγής           Παρασκευή  24-04-2027   "
            "07-05-2027\n"
            "  Κυριακή του Θωμά                       Κυριακή    26-04-2027   "
            "09-05-2027\n"
            "  Κυριακή των Μυροφόρων                  Κυριακή    03-05-2027   "
            "16-05-2027\n"
            "  Κυριακή του Παραλύτου                  Κυριακή    10-05-2027   "
            "23-05-2027\n"
            "  Τετάρτη της Μεσοπεντηκοστής            Τετάρτη    13-05-2027   "
            "26-05-2027\n"
            "  Κυριακή της Σαμαρείτιδος               Κυριακή    17-05-2027   "
            "30-05-2027\n"
            "  Κυριακή του Τυφλού                     Κυριακή    24-05-2027   "
            "06-06-2027\n"
            "  Πέμπτη της Αναλήψεως                   Πέμπτη     28-05-2027   "
            "10-06-2027\n"
            "  Κυριακή των Αγίων Πατέρων              Κυριακή    31-05-2027   "
            "13-06-2027\n"
            "  Ψυχοσάββατο της Πεντηκοστής            Σάββατο    06-06-2027   "
            "19-06-2027\n"
            "  Κυριακή της Πεντηκοστής                Κυριακή    07-06-2027   "
            "20-06-2027\n"
            "  Δευτέρα του Αγίου Πνεύματος            Δευτέρα    08-06-2027   "
            "21-06-2027\n"
            "  Κυριακή των Αγίων Πάντων               Κυριακή    14-06-2027   "
            "27-06-2027\n"
            "\n"
            "Δυτικές                                                          "
            "Γρηγοριανό\n"
            "  Τετάρτη της Τέφρας                     Τετάρτη                 "
            "10-02-2027\n"
            "  Μεγάλη Παρασκευή                       Παρασκευή               "
            "26-03-2027\n"
            "  Κυριακή του Πάσχα                      Κυριακή                 "
            "28-03-2027\n"
            "  Πέμπτη της Αναλήψεως                   Πέμπτη                  "
            "06-05-2027\n"
            "  Κυριακή της Πεντηκοστής                Κυριακή                 "
            "16-05-2027\n");
  // Before the Gregorian computus: the Julian dates alone, and the Western
  // cycle counted from the same Julian Easter, which the answer says.
  const std::string before = answer({"--feasts", "1582"}).out;
  EXPECT_TRUE(before.starts_with(
      "Κινητές εορτές του 1582\n\n"
      "Ορθόδοξες                                           Ιουλιανό\n"
      "  Κυριακή του Τελώνου και του Φαρισαίου  Κυριακή    04-02-1582\n"))
      << before;
  EXPECT_NE(before.find("Δυτικές                                             "
                        "Ιουλιανό\n"
                        "  Τετάρτη της Τέφρας                     Τετάρτη    "
                        "28-02-1582\n"),
            std::string::npos)
      << before;
  EXPECT_TRUE(before.ends_with(
      "\nΩς το 1582 το Δυτικό Πάσχα είναι το ίδιο, με τον Ιουλιανό "
      "υπολογισμό.\n"))
      << before;
  const json early = json::parse(answer({"--feasts", "1", "--json"}).out);
  const long easter1 = julianCalendarJdn(1, oracleJulianEaster(1).month,
                                         oracleJulianEaster(1).day);
  expectFeasts(early["orthodox"], orthodoxTable, easter1, 1);
  EXPECT_EQ(early["western_computus"], "julian");
  expectFeasts(early["western"], westernTable, easter1, 1);
}

// Every day that a change of calendar skipped is refused, with how to give
// the date all the same, and the days on either side are answered: the
// default reading, that of Greece, as much as the other reforms.
TEST(DateAnswerTest, TheSkippedDaysAreRefused) {
  struct Gap {
    std::vector<std::string> reform;  // the options that choose it
    Ymd lastBefore;                   // the day before the first skipped
    int skipped;                      // days of the month skipped
  };
  const Gap gaps[] = {
      {{}, {1923, 2, 15}, 13},
      {{"--reform", "1582"}, {1582, 10, 4}, 10},
      {{"--reform", "greece"}, {1923, 2, 15}, 13},
      {{"--reform", "church"}, {1924, 3, 9}, 13},
  };
  for (const Gap& gap : gaps) {
    for (int day = gap.lastBefore.day - 2;
         day <= gap.lastBefore.day + gap.skipped + 2; ++day) {
      const std::string form =
          iso({gap.lastBefore.year, gap.lastBefore.month, day});
      std::vector<std::string> arguments = {"--date", form};
      arguments.insert(arguments.end(), gap.reform.begin(), gap.reform.end());
      const Outcome got = answer(arguments);
      const bool skipped =
          day > gap.lastBefore.day && day <= gap.lastBefore.day + gap.skipped;
      // 29 February 1923 was never a day of either calendar.
      if (form == "1923-02-29" || form == "1923-02-30") {
        EXPECT_EQ(got.status, 2) << form;
        continue;
      }
      EXPECT_EQ(got.status, skipped ? 2 : 0) << form << " " << got.err;
      EXPECT_EQ(got.out.empty(), skipped) << form;
      if (skipped) {
        EXPECT_NE(got.err.find("δώστε --julian ή --gregorian / "),
                  std::string::npos)
            << got.err;
        EXPECT_NE(
            got.err.find("; give --julian or --gregorian: " + form + "\n"),
            std::string::npos)
            << got.err;
        // Given a calendar, the same date is answered.
        for (const char* calendar : {"--julian", "--gregorian"}) {
          if (gap.lastBefore.year == 1582 &&
              std::string(calendar) == "--gregorian") {
            continue;  // the Gregorian calendar has no such days
          }
          EXPECT_EQ(answer({"--date", form, calendar}).status, 0)
              << form << calendar;
        }
      }
    }
  }
}

// The Paschalion of every year, against the classic computus formulas:
// each Easter as a Julian and a Gregorian date, the same-day mark exactly
// where the two computuses agree; in text and in JSON.
TEST(PaschalionTest, EveryYearAgreesWithTheComputus) {
  const Outcome text = answer({"--easter", "1-2599"});
  ASSERT_EQ(text.status, 0) << text.err;
  const std::vector<std::string> lines = linesOf(text.out);
  ASSERT_EQ(lines.size(), 2U + 2599U);
  EXPECT_EQ(lines[0], "       Ορθόδοξο Πάσχα            Δυτικό Πάσχα");
  EXPECT_EQ(lines[1],
            "Έτος   Ιουλιανό    Γρηγοριανό    Ιουλιανό    Γρηγοριανό");
  const json years = json::parse(answer({"--easter", "1-2599", "--json"}).out);
  ASSERT_EQ(years.size(), 2599U);
  int sameDays = 0;
  for (int year = 1; year <= 2599; ++year) {
    const Ymd orthodox = oracleJulianEaster(year);
    const long orthodoxJdn =
        julianCalendarJdn(year, orthodox.month, orthodox.day);
    char yearText[8];
    std::snprintf(yearText, sizeof yearText, "%04d", year);
    std::string expected =
        std::string(yearText) + "   " + shown(julianOfJdn(orthodoxJdn));
    const json& object = years[static_cast<std::size_t>(year - 1)];
    EXPECT_EQ(keysOf(object), (std::vector<std::string>{
                                  "year", "orthodox", "western", "same_day"}));
    EXPECT_EQ(object["year"], year);
    expectDay(object["orthodox"], orthodoxJdn, yearText);
    bool sameDay = false;
    if (year >= 1583) {
      const Ymd western = oracleGregorianEaster(year);
      const long westernJdn =
          gregorianCalendarJdn(year, western.month, western.day);
      sameDay = westernJdn == orthodoxJdn;
      expected += "  " + shown(gregorianOfJdn(orthodoxJdn)) + "    " +
                  shown(julianOfJdn(westernJdn)) + "  " +
                  shown(gregorianOfJdn(westernJdn));
      if (sameDay) {
        expected += "  ίδια ημέρα";
      }
      expectDay(object["western"], westernJdn, yearText);
    } else {
      EXPECT_TRUE(object["western"].is_null()) << year;
    }
    sameDays += sameDay;
    EXPECT_EQ(object["same_day"], sameDay) << year;
    EXPECT_EQ(lines[static_cast<std::size_t>(year + 1)], expected);
  }
  // The two Easters coincide in about a quarter of the years.
  EXPECT_GT(sameDays, 200);
  EXPECT_LT(sameDays, 400);

  // A part of the table is that part of the whole.
  const std::vector<std::string> part =
      linesOf(answer({"--easter", "2000-2030"}).out);
  ASSERT_EQ(part.size(), 2U + 31U);
  for (std::size_t i = 2; i < part.size(); ++i) {
    EXPECT_EQ(part[i], lines[2000 + i - 1]);
  }
  EXPECT_EQ(linesOf(answer({"--easter", "2599-2599"}).out).back(),
            lines.back());
}

// --feasts FROM-TO gives each year's feasts as --feasts YEAR does, a blank
// line between years; in JSON an array of the yearly objects.
TEST(PaschalionTest, FeastsOfARangeAreEachYearsFeasts) {
  std::string expected;
  json objects = json::array();
  for (int year = 1581; year <= 1584; ++year) {
    if (year > 1581) {
      expected += '\n';
    }
    expected += answer({"--feasts", std::to_string(year)}).out;
    objects.push_back(
        json::parse(answer({"--feasts", std::to_string(year), "--json"}).out));
  }
  EXPECT_EQ(answer({"--feasts", "1581-1584"}).out, expected);
  EXPECT_EQ(json::parse(answer({"--feasts", "1581-1584", "--json"}).out),
            objects);
}

// --date and --easter in JSON: the keys in their fixed order, the same
// facts as the text answer.
TEST(JsonTest, DateAndEasterAgreeWithTheText) {
  struct Case {
    std::vector<std::string> arguments;
    std::string input;
    std::string calendar;
    long jdn;
  };
  const DayCount today = 737000;  // a day of 2018 (Gregorian)
  const Case cases[] = {
      {{"--date", "10-03-1924", "--julian"},
       "10-03-1924",
       "julian",
       julianCalendarJdn(1924, 3, 10)},
      {{"--date", "1924-03-23"},
       "1924-03-23",
       "gregorian",
       gregorianCalendarJdn(1924, 3, 23)},
      {{"--date", "1/1/0001"},
       "1/1/0001",
       "julian",
       julianCalendarJdn(1, 1, 1)},
      {{"--date", "15/2/1923", "--reform", "greece"},
       "15/2/1923",
       "julian",
       julianCalendarJdn(1923, 2, 15)},
      {{"--date"}, "today", "gregorian", 1721424L + today},
  };
  for (const Case& c : cases) {
    std::vector<std::string> withJson = c.arguments;
    withJson.push_back("--json");
    const Outcome got = answer(withJson, today);
    ASSERT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.err, "");
    for (const char ch : got.out) {
      EXPECT_TRUE(ch == '\n' || (ch >= 32 && ch < 127)) << int(ch);
    }
    const json day = json::parse(got.out);
    std::vector<std::string> keys = {"input", "calendar"};
    keys.insert(keys.end(), dayKeys.begin(), dayKeys.end());
    keys.insert(keys.end(), {"church", "feasts", "names", "fasting", "tone",
                             "eothinon", "holiday"});
    EXPECT_EQ(keysOf(day), keys);
    EXPECT_EQ(day["input"], c.input);
    EXPECT_EQ(day["calendar"], c.calendar);
    expectDay(day, c.jdn, c.input);
    const std::string tag = c.input == "today" ? " (σήμερα)" : givenTag;
    EXPECT_EQ(dateLinesOf(answer(c.arguments, today).out),
              expectedDateAnswer(c.jdn, c.calendar == "gregorian", tag));
  }

  for (const int year : {1, 1582, 1583, 1924, 2027, 2599}) {
    const json easter =
        json::parse(answer({"--easter", std::to_string(year), "--json"}).out);
    EXPECT_EQ(keysOf(easter),
              (std::vector<std::string>{"year", "orthodox", "western"}));
    EXPECT_EQ(keysOf(easter["orthodox"]), dayKeys);
    const Ymd orthodox = oracleJulianEaster(year);
    const long orthodoxJdn =
        julianCalendarJdn(year, orthodox.month, orthodox.day);
    expectDay(easter["orthodox"], orthodoxJdn, std::to_string(year));
    const std::string text = answer({"--easter", std::to_string(year)}).out;
    EXPECT_NE(text.find(shown(julianOfJdn(orthodoxJdn)) + " (Ιουλιανό)"),
              std::string::npos)
        << text;
    if (year < 1583) {
      EXPECT_TRUE(easter["western"].is_null());
      EXPECT_EQ(linesOf(text).size(), 1U) << text;
      continue;
    }
    const Ymd western = oracleGregorianEaster(year);
    const long westernJdn =
        gregorianCalendarJdn(year, western.month, western.day);
    expectDay(easter["western"], westernJdn, std::to_string(year));
    EXPECT_NE(text.find(shown(gregorianOfJdn(orthodoxJdn)) + " (Γρηγοριανό)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Δυτικό Πάσχα:   Κυριακή " +
                        shown(gregorianOfJdn(westernJdn))),
              std::string::npos)
        << text;
  }
}

// A refused value gives no JSON at all: the fault alone, on standard error.
// The answers over a range are written an element at a time; the text is
// the whole tree's dump all the same, byte for byte: an array of years, and
// a name's object whose days run over the years (and over none).
TEST(JsonTest, RangesWrittenAsTheyComeAreTheWholeTreesDump) {
  const std::vector<std::vector<std::string>> ranges = {
      {"--easter", "1575-1600", "--json"},
      {"--easter", "2027-2027", "--json"},
      {"--feasts", "1580-1586", "--json"},
      {"--name", "Γιώργος", "1920-1930", "--json"},
      {"--name", "Γιώργος", "2027", "--json", "--old-calendar"},
      {"--name", "Χαράλαμπος", "2027-2027", "--json"},
      {"--name", "Μαρία", "1-3", "--json"},
      // 17 March 1924 fell in the days the new calendar left out.
      {"--name", "Αλέξιος", "1924", "--json"},
  };
  for (const auto& arguments : ranges) {
    SCOPED_TRACE(arguments[0] + " " + arguments[1] + " " + arguments[2]);
    const Outcome outcome = answer(arguments);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const json tree = json::parse(outcome.out);
    EXPECT_EQ(outcome.out, tree.dump(2, ' ', true) + "\n");
    if (arguments[0] == "--name") {
      EXPECT_EQ(tree["days"].empty(), arguments[1] == "Αλέξιος");
    }
  }
}

TEST(JsonTest, RefusedValuesGiveNoObject) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--date", "1924-02-30", "--json"},
        {"--json", "--feasts", "2600"},
        {"--easter", "x", "--json"},
        // This year, asked for when the clock gave no date.
        {"--easter", "--json"},
        {"--feasts"}}) {
    const Outcome got = answer(arguments);
    EXPECT_EQ(got.status, 2);
    EXPECT_EQ(got.out, "");
    EXPECT_TRUE(got.err.starts_with("diarkes: ")) << got.err;
  }
}

// Arguments made of pieces of every form, joined at random, and bytes that
// are no UTF-8: each command line is answered (status 0), refused with one
// line and the pointer at the help (status 2) or, for a name no one bears,
// with one line alone (status 1), never a crash, and no control byte
// reaches standard error.
TEST(ArgumentsTest, AnyArgumentsAreAnsweredOrRefused) {
  const std::vector<std::string> pieces = {
      "--date",    "--easter", "--feasts", "--julian", "--gregorian",
      "--reform",  "--json",   "--help",   "-h",       "-V",
      "--",        "-",        "=",        "1",        "12",
      "0",         "1924",     "2599",     "2600",     "-5",
      ".",         "/",        "-3",       "σήμερα",   "today",
      "Μάρτιος",   "μαρ",      "Mar",      "\xCE",     "\xCC\x81",
      "\xFF",      "\x1b",     "greece",   "church",   "1582",
      "10.3.1924", "1-2599",   " ",        "--name",   "--old-calendar",
      "Νίκος",     "ΓΙΏΡΓΟΣ"};
  std::uint32_t state = 12345;
  const auto next = [&state](std::uint32_t bound) {
    state = state * 1664525U + 1013904223U;
    return (state >> 8) % bound;
  };
  const std::string helpLine =
      "Δείτε 'diarkes --help'. / Try 'diarkes --help'.\n";
  for (int run = 0; run < 20000; ++run) {
    std::vector<std::string> arguments(next(5));
    for (std::string& argument : arguments) {
      for (std::uint32_t n = next(4) + 1; n > 0; --n) {
        argument += pieces[next(static_cast<std::uint32_t>(pieces.size()))];
      }
    }
    const std::vector<std::string_view> views(arguments.begin(),
                                              arguments.end());
    const auto outcome = runCommandLine(views, {"test", 737000, false});
    ASSERT_TRUE(outcome.has_value());
    const std::string& err = outcome->err;
    if (outcome->exitStatus == 1) {
      EXPECT_EQ(outcome->out, "");
      EXPECT_TRUE(err.starts_with("diarkes: ")) << err;
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    } else if (outcome->exitStatus == 2) {
      EXPECT_EQ(outcome->out, "");
      EXPECT_TRUE(err.starts_with("diarkes: ") && err.ends_with(helpLine))
          << err;
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    } else {
      EXPECT_EQ(outcome->exitStatus, 0);
      EXPECT_EQ(err, "");
    }
    for (const char c : outcome->err) {
      EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 32) << err;
    }
  }
}

}  // namespace
}  // namespace diarkes

namespace diarkes {
namespace {

// The marks of today's day number are stretches of the UTF-8 text: each
// covers the two cells of the day number in bytes, between Greek letters
// that take two bytes each.
TEST(MarksTest, AreByteStretchesOfTheUtf8Text) {
  const long today = gregorianCalendarJdn(1924, 3, 23) - 1721424L;
  const std::string_view arguments[] = {"3", "1924"};
  const auto outcome =
      runCommandLine(arguments, {"test", static_cast<DayCount>(today)});
  ASSERT_TRUE(outcome);
  ASSERT_EQ(outcome->marks.size(), 2U);  // 23 Gregorian, 10 Julian
  EXPECT_EQ(
      outcome->out.substr(outcome->marks[0].offset, outcome->marks[0].length),
      "10");
  EXPECT_EQ(
      outcome->out.substr(outcome->marks[1].offset, outcome->marks[1].length),
      "23");
}

}  // namespace
}  // namespace diarkes
