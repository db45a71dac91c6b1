// The church year's forms through the built program: known days on both
// church calendars, the JSON answers read back and held to the text, a name
// no one bears, and the texts written in a codeset that lacks a letter.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_program.hpp"
#include "text/cp737.hpp"

namespace diarkes {
namespace {

using json = nlohmann::ordered_json;

// The lines of a text that start with a prefix.
std::vector<std::string> linesStarting(const std::string& text,
                                       const std::string& prefix) {
  std::vector<std::string> found;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    if (line.starts_with(prefix)) {
      found.push_back(line);
    }
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return found;
}

// The labelled blocks of a text: each line that starts with the label,
// with the indented lines that continue it joined on after a space.
std::vector<std::string> blocksLabelled(const std::string& text,
                                        const std::string& label) {
  std::vector<std::string> found;
  bool inBlock = false;
  for (const std::string& line : linesStarting(text, "")) {
    const std::size_t indent = line.find_first_not_of(' ');
    if (line.starts_with(label)) {
      found.push_back(line);
      inBlock = true;
    } else if (inBlock && indent > 0 && indent != std::string::npos) {
      found.back().append(1, ' ').append(line, indent);
    } else {
      inBlock = false;
    }
  }
  return found;
}

bool anyLineHas(const std::vector<std::string>& lines,
                const std::string& text) {
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// Days whose feasts and name days are known: what --date gives for them on
// the new calendar, and on the old one where --old-calendar is given.
struct KnownDay {
  std::vector<std::string> arguments;
  std::string feast;  // "" when the day has no such feast to check
  std::string name;   // a name of the day, or ""
};
const KnownDay knownDays[] = {
    // The great feasts, fixed and movable, in 2027.
    {{"--date", "2027-12-25"}, "Χριστούγεννα", "Χρήστος"},
    {{"--date", "2027-01-06"}, "Θεοφάνεια", "Φώτιος"},
    {{"--date", "2027-02-02"}, "Υπαπαντή του Κυρίου", ""},
    {{"--date", "2027-03-25"}, "Ευαγγελισμός της Θεοτόκου", "Ευάγγελος"},
    {{"--date", "2027-08-06"}, "Μεταμόρφωση του Σωτήρος", "Σωτήριος"},
    {{"--date", "2027-08-15"}, "Κοίμηση της Θεοτόκου", "Μαρία"},
    {{"--date", "2027-09-08"}, "Γέννηση της Θεοτόκου", ""},
    {{"--date", "2027-09-14"}, "Ύψωση του Τιμίου Σταυρού", "Σταύρος"},
    {{"--date", "2027-11-21"}, "Εισόδια της Θεοτόκου", ""},
    {{"--date", "2027-04-25"}, "Κυριακή των Βαΐων", "Βάιος"},
    {{"--date", "2027-05-02"}, "Κυριακή του Πάσχα", "Αναστάσιος"},
    {{"--date", "2027-06-10"}, "Πέμπτη της Αναλήψεως", ""},
    {{"--date", "2027-06-20"}, "Κυριακή της Πεντηκοστής", ""},
    {{"--date", "2027-06-21"}, "Δευτέρα του Αγίου Πνεύματος", "Τριάδα"},
    // Christmas 1900 in Greece was on the Julian calendar; on the old
    // calendar it is on 7 January of the civil calendar still.
    {{"--date", "1900-01-06", "--gregorian"}, "Χριστούγεννα", "Χρήστος"},
    {{"--date", "2028-01-07", "--old-calendar"}, "Χριστούγεννα", "Χρήστος"},
    {{"--date", "2027-01-19", "--old-calendar"}, "Θεοφάνεια", "Φώτιος"},
    {{"--date", "2027-08-28", "--old-calendar"}, "Κοίμηση της Θεοτόκου", ""},
    // The movable feasts are the same on both calendars.
    {{"--date", "2027-05-02", "--old-calendar"}, "Κυριακή του Πάσχα", ""},
    // Saint George: on Easter Monday when 23 April is on or before Easter.
    {{"--date", "2024-05-06"}, "Αγίου Γεωργίου", "Γεώργιος"},
    {{"--date", "2026-04-23"}, "Αγίου Γεωργίου", "Γεώργιος"},
    {{"--date", "2027-05-03"}, "Αγίου Γεωργίου", "Γεώργιος"},
    {{"--date", "2024-05-06", "--old-calendar"}, "Αγίου Γεωργίου", ""},
    {{"--date", "2026-05-06", "--old-calendar"}, "Αγίου Γεωργίου", ""},
    {{"--date", "2027-05-06", "--old-calendar"}, "Αγίου Γεωργίου", ""},
    // 29 February, and on 28 February in a common year.
    {{"--date", "2024-02-29"}, "", "Κασσιανός"},
    {{"--date", "2025-02-28"}, "", "Κασσιανός"},
};

TEST(ChurchFormsTest, KnownDaysOnBothCalendars) {
  for (const KnownDay& known : knownDays) {
    const RunResult run = runProgram(known.arguments);
    EXPECT_EQ(run.status, 0) << joined(known.arguments) << run.err;
    if (!known.feast.empty()) {
      EXPECT_TRUE(anyLineHas(blocksLabelled(run.out, "Εορτές: "), known.feast))
          << joined(known.arguments) << "\n"
          << run.out;
    }
    if (!known.name.empty()) {
      EXPECT_TRUE(
          anyLineHas(blocksLabelled(run.out, "Ονομαστήρια: "), known.name))
          << joined(known.arguments) << "\n"
          << run.out;
    }
  }
  // Saint George is not on his moved day on the other calendar, nor on 23
  // April when that falls before Easter.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--date", "2027-04-23"},
        {"--date", "2027-05-03", "--old-calendar"},
        {"--date", "2027-12-25", "--old-calendar"}}) {
    const std::string out = runProgram(arguments).out;
    EXPECT_FALSE(anyLineHas(blocksLabelled(out, "Εορτές: "), "Γεωργίου"))
        << joined(arguments) << "\n"
        << out;
    EXPECT_FALSE(anyLineHas(blocksLabelled(out, "Εορτές: "), "Χριστούγεννα"))
        << joined(arguments) << "\n"
        << out;
  }
}

// The days of common names, each row its weekday, Julian date and
// Gregorian date; short forms give the full name.
struct KnownName {
  std::vector<std::string> arguments;
  std::string row;  // a row of the answer: weekday, Julian, Gregorian
};
const KnownName knownNames[] = {
    {{"--name", "Γιώργος", "2024"}, "Δευτέρα    23-04-2024   06-05-2024"},
    {{"--name", "Γιώργος", "2026"}, "Πέμπτη     10-04-2026   23-04-2026"},
    {{"--name", "ΓΙΩΡΓΟΣ", "2027"}, "Δευτέρα    20-04-2027   03-05-2027"},
    {{"--name", "Γεώργιος", "2024", "--old-calendar"},
     "Δευτέρα    23-04-2024   06-05-2024"},
    {{"--name", "γιωργης", "2026", "--old-calendar"},
     "Τετάρτη    23-04-2026   06-05-2026"},
    {{"--name", "Γεωργία", "2027", "--old-calendar"},
     "Πέμπτη     23-04-2027   06-05-2027"},
    {{"--name", "Νίκος", "2027"}, "Δευτέρα    23-11-2027   06-12-2027"},
    {{"--name", "Γιάννης", "2027"}, "Πέμπτη     25-12-2026   07-01-2027"},
    {{"--name", "Δημήτρης", "2027"}, "Τρίτη      13-10-2027   26-10-2027"},
    {{"--name", "Βασίλης", "2027"}, "Παρασκευή  19-12-2026   01-01-2027"},
    {{"--name", "μαρια", "2027"}, "Κυριακή    02-08-2027   15-08-2027"},
    {{"--name", "Τάσος", "2027"}, "Κυριακή    19-04-2027   02-05-2027"},
    {{"--name", "Λάζαρος", "2027"}, "Σάββατο    11-04-2027   24-04-2027"},
    {{"--name", "Θωμάς", "2027"}, "Κυριακή    26-04-2027   09-05-2027"},
    {{"--name", "Ζωή", "2027"}, "Παρασκευή  24-04-2027   07-05-2027"},
    {{"--name", "Σταύρος", "2027"}, "Τρίτη      01-09-2027   14-09-2027"},
    {{"--name", "Κώστας", "2027"}, "Παρασκευή  08-05-2027   21-05-2027"},
    {{"--name", "Λευτέρης", "2027"}, "Τετάρτη    02-12-2027   15-12-2027"},
    {{"--name", "Κασσιανός", "2024"}, "Πέμπτη     16-02-2024   29-02-2024"},
    {{"--name", "Κασσιανός", "2025"}, "Παρασκευή  15-02-2025   28-02-2025"},
    // Christmas of 1899 on the Julian calendar was 6 January 1900.
    {{"--name", "Χρήστος", "1900"}, "Σάββατο    25-12-1899   06-01-1900"},
    {{"--name", "Χρήστος", "2027", "--old-calendar"},
     "Πέμπτη     25-12-2026   07-01-2027"},
};

TEST(ChurchFormsTest, TheDaysOfCommonNames) {
  for (const KnownName& known : knownNames) {
    const RunResult run = runProgram(known.arguments);
    ASSERT_EQ(run.status, 0) << joined(known.arguments) << run.err;
    EXPECT_TRUE(
        anyLineHas(linesStarting(run.out, known.row.substr(0, 6)), known.row))
        << joined(known.arguments) << "\n"
        << run.out;
  }
}

// Whole answers to a name: one year, and a range of years answered once,
// its rows in date order across the years. Before the Church of Greece took
// the new calendar on 23 March 1924 its days are the Julian dates; the days
// the change left out (10 to 22 March 1924) have no row.
struct NameAnswerText {
  std::vector<std::string> arguments;
  std::string text;
};
const NameAnswerText nameAnswerTexts[] = {
    {{"--name", "Γιώργος", "2027"},
     "Ονομαστήρια του 2027 (Εκκλησία της Ελλάδος): Γεώργιος\n\n"
     "Ημέρα      Ιουλιανό     Γρηγοριανό\n"
     "Δευτέρα    20-04-2027   03-05-2027   Αγίου Γεωργίου του Τροπαιοφόρου\n"},
    {{"--name", "Γιώργος", "1923-1926"},
     "Ονομαστήρια 1923-1926 (Εκκλησία της Ελλάδος): Γεώργιος\n\n"
     "Ημέρα      Ιουλιανό     Γρηγοριανό\n"
     "Κυριακή    23-04-1923   06-05-1923   Αγίου Γεωργίου του Τροπαιοφόρου\n"
     "Δευτέρα    15-04-1924   28-04-1924   Αγίου Γεωργίου του Τροπαιοφόρου\n"
     "Πέμπτη     10-04-1925   23-04-1925   Αγίου Γεωργίου του Τροπαιοφόρου\n"
     "Δευτέρα    20-04-1926   03-05-1926   Αγίου Γεωργίου του Τροπαιοφόρου\n"},
    {{"--name", "Γεώργιος", "1923-1925", "--old-calendar"},
     "Ονομαστήρια 1923-1925 (παλαιό ημερολόγιο): Γεώργιος\n\n"
     "Ημέρα      Ιουλιανό     Γρηγοριανό\n"
     "Κυριακή    23-04-1923   06-05-1923   Αγίου Γεωργίου του Τροπαιοφόρου\n"
     "Τρίτη      23-04-1924   06-05-1924   Αγίου Γεωργίου του Τροπαιοφόρου\n"
     "Τετάρτη    23-04-1925   06-05-1925   Αγίου Γεωργίου του Τροπαιοφόρου\n"},
    {{"--name", "Αλέξιος", "1923-1925"},
     "Ονομαστήρια 1923-1925 (Εκκλησία της Ελλάδος): Αλέξιος\n\n"
     "Ημέρα      Ιουλιανό     Γρηγοριανό\n"
     "Παρασκευή  17-03-1923   30-03-1923   Οσίου Αλεξίου του Ανθρώπου του "
     "Θεού\n"
     "Τρίτη      04-03-1925   17-03-1925   Οσίου Αλεξίου του Ανθρώπου του "
     "Θεού\n"},
    // 29 February, kept on the 28th in a common year, between the days of
    // another commemoration of the name.
    {{"--name", "Κασσιανός", "2023-2025"},
     "Ονομαστήρια 2023-2025 (Εκκλησία της Ελλάδος): Κασσιανός\n\n"
     "Ημέρα      Ιουλιανό     Γρηγοριανό\n"
     "Τρίτη      15-02-2023   28-02-2023   Οσίου Κασσιανού του Ρωμαίου\n"
     "Πέμπτη     25-08-2023   07-09-2023   Οσίας Κασσιανής της Υμνογράφου\n"
     "Πέμπτη     16-02-2024   29-02-2024   Οσίου Κασσιανού του Ρωμαίου\n"
     "Σάββατο    25-08-2024   07-09-2024   Οσίας Κασσιανής της Υμνογράφου\n"
     "Παρασκευή  15-02-2025   28-02-2025   Οσίου Κασσιανού του Ρωμαίου\n"
     "Κυριακή    25-08-2025   07-09-2025   Οσίας Κασσιανής της Υμνογράφου\n"},
};

TEST(ChurchFormsTest, TheDaysOfANameOverTheYearsAskedFor) {
  for (const NameAnswerText& expected : nameAnswerTexts) {
    const RunResult run = runProgram(expected.arguments);
    EXPECT_EQ(run.status, 0) << joined(expected.arguments) << run.err;
    EXPECT_EQ(run.out, expected.text) << joined(expected.arguments);
    EXPECT_EQ(run.err, "");
  }
  // A range of one year has the days of that year, and keeps the shape of
  // a range, as --feasts and --easter keep it: a script that asks for
  // FROM-TO reads "from" and "to" whatever the years.
  for (const std::vector<std::string>& calendar :
       {std::vector<std::string>{}, {"--old-calendar"}}) {
    std::vector<std::string> yearQuestion = {"--name", "Γιάννης", "1924",
                                             "--json"};
    std::vector<std::string> rangeQuestion = {"--name", "Γιάννης", "1924-1924",
                                              "--json"};
    yearQuestion.insert(yearQuestion.end(), calendar.begin(), calendar.end());
    rangeQuestion.insert(rangeQuestion.end(), calendar.begin(), calendar.end());
    const json year = json::parse(runProgram(yearQuestion).out);
    const json range = json::parse(runProgram(rangeQuestion).out);
    EXPECT_EQ(range["days"], year["days"]) << joined(rangeQuestion);
    EXPECT_FALSE(range["days"].empty()) << joined(rangeQuestion);
    EXPECT_EQ(range["from"], 1924) << joined(rangeQuestion);
    EXPECT_EQ(range["to"], 1924) << joined(rangeQuestion);
    EXPECT_FALSE(range.contains("year")) << joined(rangeQuestion);
  }
  const std::string range = runProgram({"--name", "Γιάννης", "1924-1924"}).out;
  EXPECT_TRUE(range.starts_with("Ονομαστήρια 1924-1924 (Εκκλησία της Ελλάδος)"))
      << range;
}

// The JSON answer for a range: "from" and "to" in the place of "year", the
// days of all the years in date order, as the text gives them.
TEST(ChurchFormsTest, TheJsonOfANameOverTheYears) {
  const json kassianos = json::parse(
      runProgram({"--name", "Κασσιανός", "2023-2025", "--json"}).out);
  std::vector<std::string> keys;
  for (const auto& [key, value] : kassianos.items()) {
    keys.push_back(key);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"input", "names", "from", "to",
                                            "church", "days"}));
  EXPECT_EQ(kassianos["from"], 2023);
  EXPECT_EQ(kassianos["to"], 2025);
  EXPECT_EQ(kassianos["church"], "new");
  std::vector<std::string> gregorian;
  for (const json& day : kassianos["days"]) {
    gregorian.push_back(day["gregorian"]);
  }
  EXPECT_EQ(gregorian, (std::vector<std::string>{"2023-02-28", "2023-09-07",
                                                 "2024-02-29", "2024-09-07",
                                                 "2025-02-28", "2025-09-07"}));
  EXPECT_EQ(kassianos["days"][2]["feast"], "Οσίου Κασσιανού του Ρωμαίου");
  EXPECT_EQ(kassianos["days"][2]["julian"], "2024-02-16");

  // Every year of the calendar's span, a day each, in order; the rows of
  // the text the same days.
  for (const std::string church : {"new", "old"}) {
    std::vector<std::string> arguments = {"--name", "Γιώργος", "1-2599"};
    if (church == "old") {
      arguments.push_back("--old-calendar");
    }
    const RunResult text = runProgram(arguments);
    arguments.push_back("--json");
    const json george = json::parse(runProgram(arguments).out);
    EXPECT_EQ(george["church"], church);
    ASSERT_EQ(george["days"].size(), 2599U) << church;
    const std::vector<std::string> rows = linesStarting(text.out, "");
    ASSERT_EQ(rows.size(), 3U + 2599U) << church;
    for (std::size_t i = 0; i < george["days"].size(); ++i) {
      const json& day = george["days"][i];
      if (i > 0) {
        EXPECT_LT(george["days"][i - 1]["jdn"].get<long>(),
                  day["jdn"].get<long>())
            << church << " " << i;
      }
      const std::string julian = day["julian"];
      const std::string shown = julian.substr(8, 2) + "-" +
                                julian.substr(5, 2) + "-" + julian.substr(0, 4);
      EXPECT_NE(rows[3 + i].find(shown), std::string::npos)
          << church << ": " << rows[3 + i];
    }
  }
}

TEST(ChurchFormsTest, ANameNoOneBearsIsOneLineOnStandardError) {
  for (const std::string years : {"2027", "2027-2030", "1-2599"}) {
    const RunResult typo = runProgram({"--name", "Γιωρκος", years});
    EXPECT_EQ(typo.status, 1) << years;
    EXPECT_EQ(typo.out, "") << years;
    EXPECT_EQ(typo.err,
              "diarkes: κανείς δεν έχει το όνομα: Γιωρκος· μήπως Γιώργος, "
              "Γιάγκος, Γιώργης; / no one bears the name: Γιωρκος; did you "
              "mean Γιώργος, Γιάγκος, Γιώργης?\n")
        << years;
  }
  for (const std::string& name :
       {std::string("Qwxyz"), std::string(""), std::string(5000, 'x'),
        std::string("a\nb\x1b[2J"),
        // Γιώργος with its first letter in an overlong form.
        std::string("\xe0\x8e\x93ιώργος")}) {
    const RunResult run = runProgram({"--name", name, "--json"});
    EXPECT_EQ(run.status, 1) << name.size();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(linesStarting(run.err, "").size(), 1U) << run.err;
    EXPECT_TRUE(run.err.starts_with("diarkes: κανείς δεν έχει το όνομα: "))
        << run.err;
    EXPECT_NE(run.err.find(" / no one bears the name: "), std::string::npos);
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
  }
}

// Every line of the answers fits 80 columns, long lists of feasts and names
// wrapped under their label, on either calendar.
TEST(ChurchFormsTest, EveryLineFitsTheScreenWidth) {
  std::vector<std::vector<std::string>> commands = {{"--feasts", "2027"},
                                                    {"--feasts", "1500"}};
  for (int month = 1; month <= 12; ++month) {
    commands.push_back({"--feasts", std::to_string(month), "2027"});
    commands.push_back(
        {"--feasts", std::to_string(month), "1900", "--old-calendar"});
  }
  for (const std::vector<std::string>& arguments : commands) {
    const std::string out = runProgram(arguments).out;
    ASSERT_FALSE(out.empty()) << joined(arguments);
    for (const std::string& line : linesStarting(out, "")) {
      std::size_t characters = 0;
      for (const char c : line) {
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      }
      EXPECT_LE(characters, 80U) << joined(arguments) << ": " << line;
      EXPECT_FALSE(line.ends_with(" ")) << joined(arguments) << ": " << line;
    }
  }
}

// The JSON answers read back: the same days, feasts and names as the text.
TEST(ChurchFormsTest, JsonAgreesWithTheText) {
  const RunResult monthText = runProgram({"--feasts", "5", "2027"});
  const json month =
      json::parse(runProgram({"--feasts", "5", "2027", "--json"}).out);
  EXPECT_EQ(month["year"], 2027);
  EXPECT_EQ(month["month"], 5);
  EXPECT_EQ(month["church"], "new");
  ASSERT_EQ(month["days"].size(), 31U);
  // Each day's block of the text: its row, then its feasts and names.
  for (const json& day : month["days"]) {
    const std::string gregorian = day["gregorian"];
    const std::string julian = day["julian"];
    const auto shown = [](const std::string& iso) {
      return iso.substr(8, 2) + "-" + iso.substr(5, 2) + "-" + iso.substr(0, 4);
    };
    const std::string row = shown(julian) + "   " + shown(gregorian);
    const std::size_t at = monthText.out.find(row);
    ASSERT_NE(at, std::string::npos) << row;
    const std::size_t next = monthText.out.find("\n", at);
    std::size_t end = next;
    while (end + 1 < monthText.out.size() &&
           monthText.out.compare(end + 1, 2, "  ") == 0) {
      end = monthText.out.find('\n', end + 1);
    }
    const std::string block = monthText.out.substr(next, end - next);
    for (const json& feast : day["feasts"]) {
      EXPECT_NE(block.find(feast["name"].get<std::string>()), std::string::npos)
          << row << block;
    }
    for (const json& name : day["names"]) {
      EXPECT_NE(block.find(name.get<std::string>()), std::string::npos) << row;
    }
    EXPECT_EQ(block.find("Εορτές") != std::string::npos, !day["feasts"].empty())
        << row;
  }
  const json george =
      json::parse(runProgram({"--name", "Γιώργος", "2027", "--json"}).out);
  EXPECT_EQ(george["input"], "Γιώργος");
  EXPECT_EQ(george["names"], json::array({"Γεώργιος"}));
  ASSERT_EQ(george["days"].size(), 1U);
  EXPECT_EQ(george["days"][0]["gregorian"], "2027-05-03");
  EXPECT_EQ(george["days"][0]["julian"], "2027-04-20");
  EXPECT_EQ(george["days"][0]["weekday"]["name"], "Monday");
  const json date =
      json::parse(runProgram({"--date", "2027-05-03", "--json"}).out);
  EXPECT_EQ(date["church"], "new");
  // Bright Monday first, the movable cycle's own day, then Saint George,
  // moved to it.
  ASSERT_GE(date["feasts"].size(), 2U);
  EXPECT_EQ(date["feasts"][0]["name"], "Δευτέρα της Διακαινησίμου");
  EXPECT_EQ(date["feasts"][0]["kind"], "movable");
  EXPECT_EQ(date["feasts"][1]["name"], "Αγίου Γεωργίου του Τροπαιοφόρου");
  EXPECT_EQ(date["feasts"][1]["offset"], 1);
  EXPECT_EQ(date["names"][0], "Γεώργιος");
  const json old = json::parse(
      runProgram({"--date", "2027-05-06", "--json", "--old-calendar"}).out);
  EXPECT_EQ(old["church"], "old");
  ASSERT_FALSE(old["feasts"].empty());
  EXPECT_EQ(old["feasts"][0]["name"], "Αγίου Γεωργίου του Τροπαιοφόρου");
  EXPECT_TRUE(old["feasts"][0]["offset"].is_null());
}

// Βαΐων as each codeset can show it: whole where it has ΐ, with ϊ in code
// page 737, which lacks it.
TEST(ChurchFormsTest, TheTextsAreNarrowedOnlyWhereTheCodesetLacksALetter) {
  const std::string utf8 =
      runProgram({"--feasts", "2027"}, {"LC_ALL=C.UTF-8"}).out;
  EXPECT_NE(utf8.find("Κυριακή των Βαΐων"), std::string::npos);
  const std::string cp737 =
      runProgram({"--feasts", "2027"}, {"LC_ALL=el_GR.CP737"}).out;
  EXPECT_NE(cp737.find(cp737FromUtf8("Κυριακή των Βαϊων")), std::string::npos);
  EXPECT_EQ(cp737.find('?'), std::string::npos);
  const std::string greek =
      runProgram({"--feasts", "2027"}, {"LC_ALL=el_GR.ISO-8859-7"}).out;
  EXPECT_NE(greek.find("\xc2\xe1\xc0\xf9\xed"), std::string::npos);  // Βαΐων
}

}  // namespace
}  // namespace diarkes
