// The fast, the tone and eothinon and the public holidays as the built
// program answers them: known days checked against the printed rules, the
// whole of 2027 read back from JSON and held to the text answers, the
// holidays of a year, and the movable list of a year held to its days.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "run_program.hpp"

namespace diarkes {
namespace {

using json = nlohmann::ordered_json;

json jsonOf(std::vector<std::string> arguments) {
  arguments.emplace_back("--json");
  const RunResult run = runProgram(arguments);
  EXPECT_EQ(run.status, 0) << joined(arguments) << run.err;
  return json::parse(run.out);
}

// Known days. The fasts are the rules the Church of Greece's yearly
// calendar (Ημερολόγιο της Εκκλησίας της Ελλάδος, Αποστολική Διακονία)
// prints beside every year's days: fish on the Annunciation and the
// Transfiguration, the strict fast on Good Friday and on the eves of
// Christmas and Theophany that fall on a weekday, no fast in Bright Week.
// The tones and eothina are those of the Pentecostarion and the Octoechos
// as the chanters' books set them: in 2027 (Easter 2 May) the Sunday of the
// Myrrhbearers in the second tone, All Saints (27 June) in the plagal
// fourth with the first eothinon.
TEST(Observances, KnownDaysInJsonAndText) {
  const struct Case {
    std::vector<std::string> question;
    std::string fasting;
    json tone;
    json eothinon;
    json holiday;
    std::string fastLine;
    std::string toneLine;  // empty: the line is not checked
  } cases[] = {
      {{"--date", "2027-03-25"},
       "fish",
       1,
       nullptr,
       "Ευαγγελισμός της Θεοτόκου, Εθνική Εορτή",
       "Νηστεία: Κατάλυση ιχθύος",
       ""},
      {{"--date", "2027-04-30"},
       "strict",
       nullptr,
       nullptr,
       "Μεγάλη Παρασκευή",
       "Νηστεία: αυστηρή",
       "Ήχος: Ακολουθία του Τριωδίου"},
      {{"--date", "2027-05-05"},
       "none",
       nullptr,
       nullptr,
       nullptr,
       "Νηστεία: Κατάλυση εις πάντα",
       ""},
      {{"--date", "2027-05-16"},
       "none",
       2,
       nullptr,
       nullptr,
       "Νηστεία: Κατάλυση εις πάντα",
       "Ήχος: β΄ · Εωθινό Ευαγγέλιο του Πεντηκοσταρίου"},
      {{"--date", "2027-06-27"},
       "none",
       8,
       1,
       nullptr,
       "Νηστεία: Κατάλυση εις πάντα",
       "Ήχος: πλ. δ΄ · Εωθινό Α΄"},
      {{"--date", "2027-08-06"},
       "fish",
       5,
       nullptr,
       nullptr,
       "Νηστεία: Κατάλυση ιχθύος",
       "Ήχος: πλ. α΄"},
      {{"--date", "2027-12-24"},
       "strict",
       1,
       nullptr,
       nullptr,
       "Νηστεία: αυστηρή",
       "Ήχος: α΄"},
      {{"--date", "2027-05-01"},
       "strict",
       nullptr,
       nullptr,
       "Πρωτομαγιά",
       "Νηστεία: αυστηρή",
       ""},
      // The eve of Theophany: 18 January 2028 on the old calendar, a plain
      // Tuesday on the new; the Transfiguration 13 days later on the old.
      {{"--date", "2028-01-18", "--old-calendar"},
       "strict",
       5,
       nullptr,
       nullptr,
       "Νηστεία: αυστηρή",
       ""},
      {{"--date", "2028-01-18"},
       "none",
       5,
       nullptr,
       nullptr,
       "Νηστεία: Κατάλυση εις πάντα",
       ""},
      {{"--date", "2027-08-19", "--old-calendar"},
       "fish",
       7,
       nullptr,
       nullptr,
       "Νηστεία: Κατάλυση ιχθύος",
       ""},
  };
  for (const Case& c : cases) {
    const std::string what = joined(c.question);
    const json day = jsonOf(c.question);
    EXPECT_EQ(day["fasting"], c.fasting) << what;
    EXPECT_EQ(day["tone"], c.tone) << what;
    EXPECT_EQ(day["eothinon"], c.eothinon) << what;
    EXPECT_EQ(day["holiday"], c.holiday) << what;
    const std::string text = runProgram(c.question).out;
    EXPECT_NE(text.find("\n" + c.fastLine + "\n"), std::string::npos)
        << what << "\n"
        << text;
    if (!c.toneLine.empty()) {
      EXPECT_NE(text.find("\n" + c.toneLine + "\n"), std::string::npos)
          << what << "\n"
          << text;
    }
  }
  // 1 May in Holy Week: the law's day, said to move.
  EXPECT_NE(runProgram({"--date", "2027-05-01"})
                .out.find("\nΑργία: Πρωτομαγιά (η ημέρα μπορεί να "
                          "μετατεθεί)\n"),
            std::string::npos);
}

// The block of a month's text answer that belongs to one day: from its
// row to the next day's.
std::string dayBlock(const std::string& text, const std::string& shownDate,
                     std::size_t& from) {
  const std::size_t row = text.find(shownDate + "\n", from);
  EXPECT_NE(row, std::string::npos) << shownDate;
  std::size_t end = row + shownDate.size() + 1;
  while (end < text.size() && text[end] == ' ') {
    end = text.find('\n', end) + 1;
  }
  from = end;
  return text.substr(row, end - row);
}

std::string shown(const std::string& iso) {
  return iso.substr(8, 2) + "-" + iso.substr(5, 2) + "-" + iso.substr(0, 4);
}

// Every day of 2027 on both calendars: the JSON keys in their ranges, an
// eothinon on Sundays only, the tones and eothina of successive Sundays in
// turn, the holidays those of --holidays, and the month's text showing the
// fast, the tone and the holiday where the JSON has them.
TEST(Observances, EveryDayOf2027AgreesWithTheText) {
  std::set<std::string> holidays;
  const json year = jsonOf({"--holidays", "2027"});
  for (const json& holiday : year["holidays"]) {
    holidays.insert(holiday["date"]);
  }
  for (const char* calendar : {"", "--old-calendar"}) {
    std::set<std::string> seenHolidays;
    json lastSunday;
    for (int month = 1; month <= 12; ++month) {
      std::vector<std::string> question = {"--feasts", std::to_string(month),
                                           "2027"};
      if (*calendar != 0) {
        question.emplace_back(calendar);
      }
      const std::string text = runProgram(question).out;
      std::size_t at = 0;
      const json answer = jsonOf(question);
      for (const json& day : answer["days"]) {
        const std::string date = day["gregorian"];
        const std::string block = dayBlock(text, shown(date), at);
        const std::string what = date + " " + calendar + "\n" + block;
        const std::string fasting = day["fasting"];
        EXPECT_TRUE(
            std::set<std::string>({"none", "dairy", "fish", "oil", "strict"})
                .contains(fasting))
            << what;
        EXPECT_EQ(block.find("\n  Νηστεία: ") != std::string::npos,
                  fasting != "none")
            << what;
        const bool sunday = day["weekday"]["iso"] == 7;
        if (!day["tone"].is_null()) {
          EXPECT_GE(day["tone"], 1) << what;
          EXPECT_LE(day["tone"], 8) << what;
        }
        EXPECT_TRUE(sunday || day["eothinon"].is_null()) << what;
        if (!day["eothinon"].is_null()) {
          EXPECT_GE(day["eothinon"], 1) << what;
          EXPECT_LE(day["eothinon"], 11) << what;
        }
        // The tone under a Sunday (or the note of a book that sets its
        // own), and under no other day.
        const bool toneShown = block.find("\n  Ήχος: ") != std::string::npos;
        EXPECT_TRUE(!toneShown || sunday) << what;
        EXPECT_TRUE(toneShown || !sunday || day["tone"].is_null()) << what;
        if (sunday && !day["tone"].is_null() && !lastSunday.is_null() &&
            !lastSunday["tone"].is_null()) {
          EXPECT_EQ(day["tone"], lastSunday["tone"].get<int>() % 8 + 1) << what;
        }
        if (sunday && !day["eothinon"].is_null() && !lastSunday.is_null() &&
            !lastSunday["eothinon"].is_null()) {
          EXPECT_EQ(day["eothinon"], lastSunday["eothinon"].get<int>() % 11 + 1)
              << what;
        }
        if (sunday) {
          lastSunday = day;
        }
        EXPECT_EQ(block.find("\n  Αργία: ") != std::string::npos,
                  !day["holiday"].is_null())
            << what;
        if (!day["holiday"].is_null()) {
          seenHolidays.insert(date);
        }
      }
    }
    // The civil holidays do not move with the church calendar.
    EXPECT_EQ(seenHolidays, holidays) << calendar;
  }
}

// The public holidays of 2027 (Easter on 2 May) as the law of Greece names
// them, in text and in JSON; none before the state; one year only.
TEST(Observances, TheHolidaysOfAYear) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"2027-01-01", "Πρωτοχρονιά"},
      {"2027-01-06", "Θεοφάνεια"},
      {"2027-03-15", "Καθαρά Δευτέρα"},
      {"2027-03-25", "Ευαγγελισμός της Θεοτόκου, Εθνική Εορτή"},
      {"2027-04-30", "Μεγάλη Παρασκευή"},
      {"2027-05-01", "Πρωτομαγιά"},
      {"2027-05-02", "Κυριακή του Πάσχα"},
      {"2027-05-03", "Δευτέρα του Πάσχα"},
      {"2027-06-21", "Δευτέρα του Αγίου Πνεύματος"},
      {"2027-08-15", "Κοίμηση της Θεοτόκου"},
      {"2027-10-28", "Επέτειος του Όχι"},
      {"2027-12-25", "Χριστούγεννα"},
      {"2027-12-26", "Δεύτερη ημέρα των Χριστουγέννων"},
  };
  const json year = jsonOf({"--holidays", "2027"});
  EXPECT_EQ(year["year"], 2027);
  ASSERT_EQ(year["holidays"].size(), expected.size());
  const std::string text = runProgram({"--holidays", "2027"}).out;
  EXPECT_TRUE(text.starts_with("Αργίες του 2027\n\n")) << text;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const json& holiday = year["holidays"][i];
    EXPECT_EQ(holiday["date"], expected[i].first);
    EXPECT_EQ(holiday["name"], expected[i].second);
    EXPECT_EQ(holiday.contains("may_move"), expected[i].first == "2027-05-01");
    EXPECT_NE(text.find(shown(expected[i].first) + "   " + expected[i].second),
              std::string::npos)
        << text;
  }
  // Before 1923 the civil calendar of Greece was the Julian one.
  EXPECT_EQ(jsonOf({"--holidays", "1922"})["holidays"][0]["date"],
            "1922-01-01");
  EXPECT_EQ(runProgram({"--holidays", "1700"}).out,
            "Αργίες του 1700\n\nΚαμία δημόσια αργία το 1700.\n");
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--holidays", "2027-2028"},
        {"--holidays", "2027", "--ics"},
        {"--holidays", "2027", "--old-calendar"},
        {"--holidays", "0"},
        {"--holidays", "2027", "--easter"}}) {
    const RunResult run = runProgram(bad);
    EXPECT_EQ(run.status, 2) << joined(bad);
    EXPECT_EQ(run.out, "") << joined(bad);
  }
}

// The saints' days the table counts from Easter, which the month shows and
// the year's list of feasts leaves out (offsets from Easter).
const std::set<int> saintsFromEaster = {-59, -50, -43, -25, -17, 2,
                                        3,   4,   6,   38,  57,  63};

std::set<std::string> namesOf(
    const std::set<std::pair<int, std::string>>& feasts) {
  std::set<std::string> names;
  for (const auto& feast : feasts) {
    names.insert(feast.second);
  }
  return names;
}

// The year's movable list and the days of its months name the same days of
// the cycle, each of kind "movable"; the Sunday of Gregory Palamas from 1368
// only.
TEST(Observances, TheYearsMovableListIsTheCycleOfItsMonths) {
  for (const int year : {1367, 1368, 2027}) {
    std::set<std::pair<int, std::string>> listed;
    const json movable = jsonOf({"--feasts", std::to_string(year)});
    for (const json& feast : movable["orthodox"]) {
      listed.insert(
          {feast["offset"].get<int>(), feast["name"].get<std::string>()});
    }
    std::set<std::pair<int, std::string>> inMonths;
    for (int month = 1; month <= 12; ++month) {
      const json answer =
          jsonOf({"--feasts", std::to_string(month), std::to_string(year)});
      for (const json& day : answer["days"]) {
        for (const json& feast : day["feasts"]) {
          if (feast["kind"].get<std::string>() != "movable") {
            continue;
          }
          const int offset = feast["offset"];
          if (!saintsFromEaster.contains(offset)) {
            inMonths.insert({offset, feast["name"].get<std::string>()});
          }
        }
      }
    }
    EXPECT_EQ(listed, inMonths) << year;
    const std::set<std::string> names = namesOf(listed);
    EXPECT_EQ(names.contains("Κυριακή του Γρηγορίου Παλαμά"), year >= 1368)
        << year;
    for (const char* name :
         {"Δευτέρα της Διακαινησίμου", "Κυριακή του Παραλύτου",
          "Κυριακή της Σαμαρείτιδος", "Κυριακή του Τυφλού",
          "Κυριακή των Αγίων Πατέρων", "Ψυχοσάββατο της Πεντηκοστής"}) {
      EXPECT_TRUE(names.contains(name)) << year << " " << name;
    }
  }
}

}  // namespace
}  // namespace diarkes
