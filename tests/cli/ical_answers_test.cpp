// The iCalendar answers through the built program, read back with libical:
// the lines as the format wants them, one all-day event for each feast the
// text and JSON answers give for the same days, on its day (the proleptic
// Gregorian date from <chrono> before 1583), UIDs unique and the same from
// one run, one version and one form of the question to another, the stamp
// SOURCE_DATE_EPOCH gives, and UTF-8 in any locale.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "run_program.hpp"

namespace diarkes {
namespace {

using json = nlohmann::ordered_json;

const std::vector<std::string> environment = {"LC_ALL=C.UTF-8", "TZ=UTC0",
                                              "DIARKES_TEST_NOW=1700000000"};
// 1700000000 seconds after the epoch is 14 November 2023, 22:13:20 UTC.
const std::string stamp = "20231114T221320Z";
const std::string namesDash = " — ";
const std::string westernTag = " (Δυτική Εκκλησία)";

struct ComponentFree {
  void operator()(icalcomponent* component) const {
    icalcomponent_free(component);
  }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// An event as read back.
struct Event {
  std::string uid;
  std::string date;  // DTSTART, YYYY-MM-DD
  std::string feast;
  std::vector<std::string> names;
};

std::string isoOf(icaltimetype time) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", time.year, time.month,
                time.day);
  return text;
}

std::vector<std::string> splitNames(const std::string& text) {
  std::vector<std::string> names;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t comma = text.find(", ", at);
    names.push_back(text.substr(at, comma - at));
    if (comma == std::string::npos) {
      break;
    }
    at = comma + 2;
  }
  return names;
}

// True when the bytes are whole UTF-8 characters: no sequence cut at
// either end.
bool wholeUtf8(const std::string& bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    if (length == 0 || at + length > bytes.size()) {
      return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(bytes[at + k]) & 0xC0) != 0x80) {
        return false;
      }
    }
    at += length;
  }
  return true;
}

// The lines of an answer: each ended by CR LF, at most 75 octets long and
// folded between characters, with no CR or LF anywhere else.
void expectWellFormedLines(const std::string& text, const std::string& what) {
  ASSERT_FALSE(text.empty()) << what;
  EXPECT_TRUE(text.ends_with("\r\n")) << what;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << what;
    const std::string line = text.substr(at, end - at);
    EXPECT_LE(line.size(), 75U) << what << ": " << line;
    EXPECT_TRUE(wholeUtf8(line)) << what << ": " << line;
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos)
        << what << ": " << line;
    at = end + 2;
  }
}

// A date as YYYY-MM-DD.
std::string gregorianOfYmd(std::chrono::year_month_day date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", int{date.year()},
                unsigned{date.month()}, unsigned{date.day()});
  return text;
}

// The events of an answer read back with libical, the calendar's own
// properties checked on the way.
std::vector<Event> readEvents(const std::string& text, const std::string& what,
                              const std::string& expectedStamp = stamp) {
  const Component calendar(icalparser_parse_string(text.c_str()));
  EXPECT_NE(calendar, nullptr) << what;
  if (calendar == nullptr) {
    return {};
  }
  EXPECT_EQ(icalcomponent_isa(calendar.get()), ICAL_VCALENDAR_COMPONENT);
  EXPECT_EQ(icalcomponent_count_errors(calendar.get()), 0) << what;
  const std::string productId = icalproperty_get_prodid(
      icalcomponent_get_first_property(calendar.get(), ICAL_PRODID_PROPERTY));
  EXPECT_NE(productId.find("diarkes"), std::string::npos) << productId;
  EXPECT_STREQ(icalproperty_get_version(icalcomponent_get_first_property(
                   calendar.get(), ICAL_VERSION_PROPERTY)),
               "2.0");
  EXPECT_STREQ(icalproperty_get_calscale(icalcomponent_get_first_property(
                   calendar.get(), ICAL_CALSCALE_PROPERTY)),
               "GREGORIAN");
  std::vector<Event> events;
  for (icalcomponent* event = icalcomponent_get_first_component(
           calendar.get(), ICAL_VEVENT_COMPONENT);
       event != nullptr; event = icalcomponent_get_next_component(
                             calendar.get(), ICAL_VEVENT_COMPONENT)) {
    const icaltimetype start = icalcomponent_get_dtstart(event);
    const icaltimetype end = icalcomponent_get_dtend(event);
    EXPECT_TRUE(start.is_date) << what;
    // The day after, in the proleptic Gregorian calendar of the format
    // (libical itself counts the years before 1753 as Julian).
    const std::chrono::year_month_day next{
        std::chrono::sys_days{std::chrono::year{start.year} /
                              static_cast<unsigned>(start.month) /
                              static_cast<unsigned>(start.day)} +
        std::chrono::days{1}};
    EXPECT_EQ(isoOf(end), gregorianOfYmd(next)) << what << " " << isoOf(start);
    EXPECT_STREQ(icaltime_as_ical_string(icalcomponent_get_dtstamp(event)),
                 expectedStamp.c_str());
    const icalproperty* transp =
        icalcomponent_get_first_property(event, ICAL_TRANSP_PROPERTY);
    EXPECT_TRUE(transp != nullptr &&
                icalproperty_get_transp(transp) == ICAL_TRANSP_TRANSPARENT);
    const std::string summary = icalcomponent_get_summary(event);
    const std::size_t dash = summary.find(namesDash);
    Event read{icalcomponent_get_uid(event),
               isoOf(start),
               summary.substr(0, dash),
               {}};
    if (dash != std::string::npos) {
      read.names = splitNames(summary.substr(dash + namesDash.size()));
    }
    events.push_back(std::move(read));
  }
  return events;
}

// The proleptic Gregorian date of a Julian day number, by <chrono>.
std::string gregorianOfJdn(long jdn) {
  return gregorianOfYmd(std::chrono::year_month_day{
      std::chrono::sys_days{std::chrono::days{jdn - 2440588}}});
}

using DatedTexts = std::set<std::pair<std::string, std::string>>;

// The (date, feast) pairs and (date, name) pairs of a JSON answer.
void jsonFacts(const json& answer, DatedTexts& feasts, DatedTexts& names) {
  if (answer.is_array()) {  // the movable feasts of several years
    for (const json& year : answer) {
      jsonFacts(year, feasts, names);
    }
    return;
  }
  const auto dateOf = [](const json& day) {
    return gregorianOfJdn(day["jdn"].get<long>());
  };
  if (answer.contains("orthodox")) {  // the movable feasts of a year
    for (const json& feast : answer["orthodox"]) {
      feasts.insert({dateOf(feast), feast["name"]});
    }
    for (const json& feast : answer["western"]) {
      feasts.insert(
          {dateOf(feast), feast["name"].get<std::string>() + westernTag});
    }
    return;
  }
  for (const json& day : answer["days"]) {
    if (day.contains("feasts")) {  // the days of a month
      for (const json& feast : day["feasts"]) {
        feasts.insert({dateOf(day), feast["name"]});
      }
      for (const json& name : day["names"]) {
        names.insert({dateOf(day), name});
      }
      if (!day["holiday"].is_null()) {  // the day's holiday, an event too
        feasts.insert(
            {dateOf(day), "Αργία: " + day["holiday"].get<std::string>()});
      }
    } else {  // the days of a name
      feasts.insert({dateOf(day), day["feast"]});
      names.insert({dateOf(day), day["name"]});
    }
  }
}

std::vector<std::string> with(std::vector<std::string> arguments,
                              const std::string& option) {
  arguments.push_back(option);
  return arguments;
}

// The facts of the JSON answers that cover the days of a question: the
// question's own answer, and for a question of whole years (--feasts,
// --feasts YEAR, --feasts FROM-TO), whose JSON answer holds the movable
// feasts only, the answer of each of their months too.
void expectedFacts(const std::vector<std::string>& question, DatedTexts& feasts,
                   DatedTexts& names) {
  const RunResult own = runProgram(with(question, "--json"), environment);
  ASSERT_EQ(own.status, 0) << joined(question);
  jsonFacts(json::parse(own.out), feasts, names);
  const bool wholeYears =
      question[0] == "--feasts" &&
      (question.size() == 1 || question[1].starts_with("--") ||
       question.size() == 2 || question[2].starts_with("--"));
  if (!wholeYears) {
    return;
  }
  int from = 2023;  // this year, by the clock of the environment
  int to = from;
  if (question.size() > 1 && !question[1].starts_with("--")) {
    const std::size_t dash = question[1].find('-');
    from = std::stoi(question[1].substr(0, dash));
    to = dash == std::string::npos ? from
                                   : std::stoi(question[1].substr(dash + 1));
  }
  const bool old = std::find(question.begin(), question.end(),
                             "--old-calendar") != question.end();
  for (int year = from; year <= to; ++year) {
    for (int month = 1; month <= 12; ++month) {
      std::vector<std::string> monthQuestion = {
          "--feasts", std::to_string(month), std::to_string(year), "--json"};
      if (old) {
        monthQuestion.push_back("--old-calendar");
      }
      const RunResult answer = runProgram(monthQuestion, environment);
      ASSERT_EQ(answer.status, 0) << joined(monthQuestion);
      jsonFacts(json::parse(answer.out), feasts, names);
    }
  }
}

// The facts on the days before the proleptic Gregorian 1 January 0001,
// which iCalendar cannot date, taken out; how many feasts they were.
int takeOutUndated(DatedTexts& facts) {
  int count = 0;
  for (auto fact = facts.begin(); fact != facts.end();) {
    if (fact->first < "0001-01-01") {
      fact = facts.erase(fact);
      ++count;
    } else {
      ++fact;
    }
  }
  return count;
}

const std::vector<std::string> questions[] = {
    {"--feasts", "2027"},  // the whole church year
    {"--feasts", "2027", "--old-calendar"},
    {"--feasts", "1000"},  // the Western feasts on the Julian computus
    {"--feasts", "1582"},  // the reform's year and its gap
    {"--feasts", "1924"},  // the Church's change of calendar
    {"--feasts", "2026-2028"},
    {"--feasts"},       // this year, by the clock
    {"--feasts", "1"},  // its first two days have no iCalendar date
    {"--feasts", "5", "2027"},
    {"--feasts", "4", "2026", "--old-calendar"},
    {"--feasts", "1", "2028", "--old-calendar"},
    {"--feasts", "3", "1924"},   // the Church's change of calendar
    {"--feasts", "10", "1582"},  // the reform's month
    {"--feasts", "12", "1000"},  // proleptic Gregorian dates
    {"--feasts", "1", "1"},
    {"--feasts", "2", "1"},
    {"--name", "Γιώργος", "2027"},
    {"--name", "Γιώργος", "2027", "--old-calendar"},
    {"--name", "Μαρία", "1900"},
    {"--name", "Αναστασία", "2027"},  // on Easter and on a fixed day
    {"--name", "Αλέξιος", "1924"},    // 17 March fell out: no event
    {"--name", "Βασίλης", "1"},       // on 1 January of year 1: no event
    // Years across the Church's change of calendar, 17 March 1924 left out.
    {"--name", "Αλέξιος", "1923-1925"},
};

TEST(IcalAnswersTest, EventsAgreeWithTheJsonAnswers) {
  for (const std::vector<std::string>& question : questions) {
    const std::string what = joined(question);
    DatedTexts jsonFeasts;
    DatedTexts jsonNames;
    expectedFacts(question, jsonFeasts, jsonNames);
    const int undated = takeOutUndated(jsonFeasts);
    takeOutUndated(jsonNames);

    const RunResult ical = runProgram(with(question, "--ics"), environment);
    ASSERT_EQ(ical.status, 0) << what << ical.err;
    if (undated == 0) {
      EXPECT_EQ(ical.err, "") << what;
    } else {
      // Left out, and said so on one line.
      EXPECT_TRUE(ical.err.starts_with("diarkes: " + std::to_string(undated) +
                                       " γεγον"))
          << what << ": " << ical.err;
      EXPECT_NE(ical.err.find(" left out: iCalendar has no date for "),
                std::string::npos)
          << what << ": " << ical.err;
      EXPECT_EQ(ical.err.find('\n'), ical.err.size() - 1) << what;
    }
    expectWellFormedLines(ical.out, what);
    const std::vector<Event> events = readEvents(ical.out, what);
    EXPECT_EQ(events.empty(), jsonFeasts.empty()) << what;

    DatedTexts icalFeasts;
    DatedTexts icalNames;
    std::set<std::string> uids;
    for (const Event& event : events) {
      EXPECT_TRUE(icalFeasts.insert({event.date, event.feast}).second)
          << what << ": twice " << event.date << " " << event.feast;
      EXPECT_TRUE(uids.insert(event.uid).second) << what << ": " << event.uid;
      EXPECT_TRUE(event.uid.ends_with("@diarkes")) << event.uid;
      for (const std::string& name : event.names) {
        icalNames.insert({event.date, name});
      }
    }
    EXPECT_EQ(icalFeasts, jsonFeasts) << what;
    if (question[0] == "--name") {
      // Each day of the name is in its event, beside the others of it.
      for (const auto& dated : jsonNames) {
        EXPECT_TRUE(icalNames.contains(dated)) << what << ": " << dated.second;
      }
    } else {
      EXPECT_EQ(icalNames, jsonNames) << what;
    }
  }
}

// "DD-MM-YYYY" as "YYYY-MM-DD".
std::string isoOfShown(const std::string& shown) {
  return shown.substr(6, 4) + "-" + shown.substr(3, 2) + "-" +
         shown.substr(0, 2);
}

std::vector<std::string> splitAt(const std::string& text,
                                 const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  for (std::size_t next; (next = text.find(separator, at)) != std::string::npos;
       at = next + separator.size()) {
    parts.push_back(text.substr(at, next - at));
  }
  parts.push_back(text.substr(at));
  return parts;
}

// The (date, feast) and (date, name) facts of a month's text answer: a line
// for each day that ends with its Gregorian date, then its "Εορτές:" and
// "Ονομαστήρια:" lines, each continued on the lines indented below it.
void monthTextFacts(const std::string& text, DatedTexts& feasts,
                    DatedTexts& names) {
  const std::string feastsLabel = "  Εορτές: ";
  const std::string namesLabel = "  Ονομαστήρια: ";
  std::string date;
  std::string* field = nullptr;
  std::string feastText;
  std::string nameText;
  const auto endDay = [&] {
    if (!feastText.empty()) {
      for (const std::string& feast : splitAt(feastText, "; ")) {
        feasts.insert({date, feast});
      }
    }
    if (!nameText.empty()) {
      for (const std::string& name : splitAt(nameText, ", ")) {
        names.insert({date, name});
      }
    }
    feastText.clear();
    nameText.clear();
    field = nullptr;
  };
  const std::vector<std::string> lines = splitAt(text, "\n");
  for (std::size_t i = 3; i < lines.size(); ++i) {  // after the column heads
    const std::string& line = lines[i];
    if (line.empty()) {
      continue;
    }
    if (line[0] != ' ') {
      endDay();
      date = isoOfShown(line.substr(line.size() - 10));
    } else if (line.starts_with(feastsLabel)) {
      field = &feastText;
      feastText = line.substr(feastsLabel.size());
    } else if (line.starts_with(namesLabel)) {
      field = &nameText;
      nameText = line.substr(namesLabel.size());
    } else if (line.starts_with("  Αργία: ")) {
      field = nullptr;  // the day's holiday, an event of its own
      std::string holiday = line.substr(2);
      const std::size_t note = holiday.find(" (η ημέρα μπορεί");
      feasts.insert({date, holiday.substr(0, note)});
    } else if (line.starts_with("  Νηστεία: ") ||
               line.starts_with("  Ήχος: ")) {
      field = nullptr;  // the day's fast and tone: no feast's
    } else {
      ASSERT_NE(field, nullptr) << line;
      *field += " " + line.substr(line.find_first_not_of(' '));
    }
  }
  endDay();
}

// Every event of a year's calendar is a feast of the text answers, and
// every feast and name of them is in an event: the months' answers for the
// days, the year's movable feasts for the Western ones.
TEST(IcalAnswersTest, EveryEventOf2027IsInTheTextAnswers) {
  for (const char* calendar : {"", "--old-calendar"}) {
    std::vector<std::string> year = {"--feasts", "2027"};
    if (*calendar != 0) {
      year.emplace_back(calendar);
    }
    DatedTexts textFeasts;
    DatedTexts textNames;
    for (int month = 1; month <= 12; ++month) {
      std::vector<std::string> question = {"--feasts", std::to_string(month),
                                           "2027"};
      if (*calendar != 0) {
        question.emplace_back(calendar);
      }
      const RunResult answer = runProgram(question, environment);
      ASSERT_EQ(answer.status, 0) << joined(question);
      monthTextFacts(answer.out, textFeasts, textNames);
    }
    const RunResult movable = runProgram(year, environment);
    const std::string western = movable.out.substr(movable.out.find("Δυτικές"));
    for (const std::string& line : splitAt(western, "\n")) {
      if (line.starts_with("  ")) {
        textFeasts.insert(
            {isoOfShown(line.substr(line.size() - 10)),
             line.substr(2, line.find("  ", 2) - 2) + westernTag});
      }
    }

    const RunResult ical = runProgram(with(year, "--ics"), environment);
    DatedTexts icalFeasts;
    DatedTexts icalNames;
    for (const Event& event : readEvents(ical.out, joined(year))) {
      icalFeasts.insert({event.date, event.feast});
      for (const std::string& name : event.names) {
        icalNames.insert({event.date, name});
      }
    }
    EXPECT_GT(icalFeasts.size(), 150U) << calendar;
    EXPECT_EQ(icalFeasts, textFeasts) << calendar;
    EXPECT_EQ(icalNames, textNames) << calendar;
  }
}

// Known days, as a calendar program shows them.
const std::string christmas =
    "Χριστούγεννα — Χρήστος, Χριστίνα, Χρυσή, Εμμανουήλ, Εμμανουέλα, "
    "Βηθλεέμ, Μελχιόρ, Γκάσπαρος, Μπαλταζάρ";
struct KnownEvent {
  std::vector<std::string> question;
  std::string date;
  std::string summary;
};
const KnownEvent knownEvents[] = {
    {{"--feasts", "12", "2027"}, "2027-12-25", christmas},
    {{"--feasts", "1", "2028", "--old-calendar"}, "2028-01-07", christmas},
    {{"--feasts", "1", "1900"}, "1900-01-06", christmas},
    {{"--feasts", "12", "1000"}, "1000-12-31", christmas},
    {{"--name", "Γιώργος", "2027"},
     "2027-05-03",
     "Αγίου Γεωργίου του Τροπαιοφόρου — Γεώργιος, Γεωργία"},
    {{"--name", "Γιώργος", "2026"},
     "2026-04-23",
     "Αγίου Γεωργίου του Τροπαιοφόρου — Γεώργιος, Γεωργία"},
    {{"--feasts", "2027"},
     "2027-04-25",
     "Κυριακή των Βαΐων — Βάιος, Βάια, Δάφνη, Δάφνης"},
    // The whole church year: the fixed feasts beside the movable ones.
    {{"--feasts", "2027"},
     "2027-05-02",
     "Κυριακή του Πάσχα — Αναστάσιος, Αναστασία, Λάμπρος, Λαμπρινή, "
     "Πασχάλης, Πασχαλιά"},
    {{"--feasts", "2027"},
     "2027-05-03",
     "Αγίου Γεωργίου του Τροπαιοφόρου — Γεώργιος, Γεωργία"},
    {{"--feasts", "2027"}, "2027-12-25", christmas},
    // Christmas of the Julian 2026, in the civil year 2027.
    {{"--feasts", "2027", "--old-calendar"}, "2027-01-07", christmas},
    {{"--feasts", "2027-2030"},
     "2030-04-28",
     "Κυριακή του Πάσχα — Αναστάσιος, Αναστασία, Λάμπρος, Λαμπρινή, "
     "Πασχάλης, Πασχαλιά"},
    // 23 April 2030 falls before Easter: Saint George on Easter Monday.
    {{"--feasts", "2027-2030"},
     "2030-04-29",
     "Αγίου Γεωργίου του Τροπαιοφόρου — Γεώργιος, Γεωργία"},
    {{"--feasts", "2027"}, "2027-03-28", "Κυριακή του Πάσχα (Δυτική Εκκλησία)"},
    // 29 February's feast on 28 February in a common year.
    {{"--feasts", "2", "2024"},
     "2024-02-29",
     "Οσίου Κασσιανού του Ρωμαίου — Κασσιανός"},
    {{"--feasts", "2", "2025"},
     "2025-02-28",
     "Οσίου Κασσιανού του Ρωμαίου — Κασσιανός"},
};

TEST(IcalAnswersTest, KnownDaysOnTheirCivilDates) {
  for (const KnownEvent& known : knownEvents) {
    const RunResult run =
        runProgram(with(known.question, "--ics"), environment);
    const std::vector<Event> events =
        readEvents(run.out, joined(known.question));
    bool found = false;
    for (const Event& event : events) {
      std::string summary = event.feast;
      for (std::size_t i = 0; i < event.names.size(); ++i) {
        summary += (i == 0 ? namesDash : ", ") + event.names[i];
      }
      found = found || (event.date == known.date && summary == known.summary);
    }
    EXPECT_TRUE(found) << joined(known.question) << " " << known.date << " "
                       << known.summary << "\n"
                       << run.out;
  }
}

TEST(IcalAnswersTest, UidsStayTheSameAcrossRunsAndForms) {
  const std::vector<std::string> month = {"--feasts", "5", "2027", "--ics"};
  const RunResult first = runProgram(month, environment);
  const RunResult again = runProgram(month, environment);
  EXPECT_EQ(first.out, again.out);  // the same day: the same bytes
  const RunResult later = runProgram(
      month, {"LC_ALL=C.UTF-8", "TZ=UTC0", "DIARKES_TEST_NOW=1900000000"});
  const std::vector<Event> firstEvents = readEvents(first.out, "first");
  std::vector<std::string> firstUids;
  for (const Event& event : firstEvents) {
    firstUids.push_back(event.uid);
  }
  std::vector<std::string> laterUids;
  // 1900000000 seconds: 17 March 2030, 17:46:40 UTC.
  for (const Event& event :
       readEvents(later.out, "later", "20300317T174640Z")) {
    laterUids.push_back(event.uid);
  }
  EXPECT_EQ(laterUids, firstUids);
  EXPECT_NE(later.out, first.out);  // another DTSTAMP

  // Saint George of 2027 asked by his name and by the month is one event:
  // importing both answers keeps him once.
  const RunResult byName =
      runProgram({"--name", "Γιώργος", "2027", "--ics"}, environment);
  const std::vector<Event> nameEvents = readEvents(byName.out, "name");
  ASSERT_FALSE(nameEvents.empty());
  bool inMonth = false;
  for (const Event& event : firstEvents) {
    inMonth = inMonth || (event.uid == nameEvents[0].uid &&
                          event.feast == nameEvents[0].feast &&
                          event.names == nameEvents[0].names);
  }
  EXPECT_TRUE(inMonth) << nameEvents[0].uid;
  // The same feast on another day is another event.
  const RunResult oldCalendar = runProgram(
      {"--name", "Γιώργος", "2027", "--ics", "--old-calendar"}, environment);
  EXPECT_NE(readEvents(oldCalendar.out, "old")[0].uid, nameEvents[0].uid);
}

// The name a calendar program shows for the calendar: what it holds and
// the calendar its fixed feasts are kept on.
TEST(IcalAnswersTest, TheCalendarIsNamedForWhatItHolds) {
  const std::pair<std::vector<std::string>, std::string> named[] = {
      {{"--feasts", "2027"},
       "Εορτές και ονομαστήρια του 2027 (Εκκλησία της Ελλάδος)"},
      {{"--feasts", "2027-2030", "--old-calendar"},
       "Εορτές και ονομαστήρια 2027-2030 (παλαιό ημερολόγιο)"},
      {{"--feasts", "5", "2027"},
       "Εορτές και ονομαστήρια: Μάιος 2027 (Εκκλησία της Ελλάδος)"},
      {{"--name", "Γιώργος", "2027"},
       "Ονομαστήρια του 2027 (Εκκλησία της Ελλάδος): Γεώργιος"},
  };
  for (const auto& [question, name] : named) {
    const RunResult run = runProgram(with(question, "--ics"), environment);
    const Component calendar(icalparser_parse_string(run.out.c_str()));
    ASSERT_NE(calendar, nullptr) << joined(question);
    std::string found;
    for (icalproperty* property =
             icalcomponent_get_first_property(calendar.get(), ICAL_X_PROPERTY);
         property != nullptr; property = icalcomponent_get_next_property(
                                  calendar.get(), ICAL_X_PROPERTY)) {
      if (std::string(icalproperty_get_x_name(property)) == "X-WR-CALNAME") {
        found = icalproperty_get_x(property);
      }
    }
    EXPECT_EQ(found, name) << joined(question);
  }
}

// The UIDs of events that calendars hold from earlier files: a new version
// that made them otherwise would double every event on the next import.
TEST(IcalAnswersTest, UidsStayTheSameFromVersionToVersion) {
  const std::pair<std::string, std::string> known[] = {
      {"2027-05-03", "20270503-fb5a7d8eccd7da3c@diarkes"},  // Saint George
      {"2027-12-25", "20271225-3e2abf16acfdfd02@diarkes"},  // Christmas
  };
  const RunResult year = runProgram({"--feasts", "2027", "--ics"}, environment);
  const std::vector<Event> events = readEvents(year.out, "2027");
  for (const auto& [date, uid] : known) {
    bool found = false;
    for (const Event& event : events) {
      found = found || (event.date == date && event.uid == uid);
    }
    EXPECT_TRUE(found) << date << " " << uid;
  }
}

// SOURCE_DATE_EPOCH stamps the file: the same question gives the same
// bytes whenever it is asked.
TEST(IcalAnswersTest, SourceDateEpochFixesTheStamp) {
  const std::vector<std::string> question = {"--feasts", "2027", "--ics"};
  const RunResult first = runProgram(
      question, {"LC_ALL=C.UTF-8", "TZ=UTC0", "DIARKES_TEST_NOW=1700000000",
                 "SOURCE_DATE_EPOCH=1234567890"});
  const RunResult later = runProgram(
      question, {"LC_ALL=C.UTF-8", "TZ=UTC0", "DIARKES_TEST_NOW=1900000000",
                 "SOURCE_DATE_EPOCH=1234567890"});
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.out, later.out);
  EXPECT_FALSE(readEvents(first.out, "fixed", "20090213T233130Z").empty());
  // From the epoch to the last second of the year 3000, the last libical
  // writes; past 2038, beyond a 32-bit time_t.
  const std::pair<const char*, const char*> stamps[] = {
      {"0", "19700101T000000Z"},
      {"4102444800", "21000101T000000Z"},
      {"32535215999", "30001231T235959Z"},
  };
  for (const auto& [seconds, expected] : stamps) {
    const RunResult run =
        runProgram({"--feasts", "5", "2027", "--ics"},
                   {"LC_ALL=C.UTF-8", "TZ=UTC0",
                    std::string("SOURCE_DATE_EPOCH=") + seconds});
    EXPECT_FALSE(readEvents(run.out, seconds, expected).empty()) << seconds;
  }
}

// A SOURCE_DATE_EPOCH that is no whole number of seconds up to the end of
// the year 3000 stamps nothing: one line, status 1, nothing written.
TEST(IcalAnswersTest, AMalformedSourceDateEpochIsOneLine) {
  for (const char* bad :
       {"", "abc", "-1", "+1", " 1", "1 ", "1.5", "0x10", "32535216000",
        "99999999999999999999999", "1\x1b[2J"}) {
    const RunResult run = runProgram(
        {"--feasts", "5", "2027", "--ics"},
        {"LC_ALL=C.UTF-8", "TZ=UTC0", std::string("SOURCE_DATE_EPOCH=") + bad});
    EXPECT_EQ(run.status, 1) << bad;
    EXPECT_EQ(run.out, "") << bad;
    EXPECT_TRUE(run.err.starts_with("diarkes: SOURCE_DATE_EPOCH: ")) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
  }
  // The text answers do not read it.
  EXPECT_EQ(runProgram({"--feasts", "5", "2027"},
                       {"LC_ALL=C.UTF-8", "SOURCE_DATE_EPOCH=abc"})
                .status,
            0);
}

// A calendar of many years that cannot be written out stops at the first
// failed write with one line in both languages.
TEST(IcalAnswersTest, AWriteFailureEndsALongAnswer) {
  const RunResult full =
      runProgram({"--feasts", "2000-2599", "--ics"}, environment, "/dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err,
            "diarkes: stdout: σφάλμα εγγραφής / write error: No space left "
            "on device\n");
  // The events left out are not worth a word when nothing could be
  // written.
  const RunResult first =
      runProgram({"--feasts", "1", "--ics"}, environment, "/dev/full");
  EXPECT_EQ(first.status, 1);
  EXPECT_EQ(first.err,
            "diarkes: stdout: σφάλμα εγγραφής / write error: No space left "
            "on device\n");
}

// libical that fails after the calendar's first event: the answer ends
// there, with status 1 and one line, never passed off as a whole calendar.
TEST(IcalAnswersTest, ACalendarLibicalCannotFinishIsAFailure) {
  const RunResult run =
      runProgram({"--feasts", "5", "2027", "--ics"},
                 {"LC_ALL=C.UTF-8", "TZ=UTC0", "DIARKES_TEST_NOW=1700000000",
                  "LD_PRELOAD=" DIARKES_FAILING_LIBICAL,
                  // A sanitizer build wants its runtime first; the stand-in
                  // goes before it.
                  "ASAN_OPTIONS=verify_asan_link_order=0"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "diarkes: το libical δεν έγραψε το ημερολόγιο ως το τέλος του / "
            "libical did not write the calendar to its end\n");
  EXPECT_EQ(run.out.find("END:VCALENDAR"), std::string::npos);
  EXPECT_NE(run.out.find("BEGIN:VEVENT"), std::string::npos) << run.out;
}

TEST(IcalAnswersTest, Utf8WhateverTheLocale) {
  const std::vector<std::string> question = {"--feasts", "2027", "--ics"};
  const std::string utf8 = runProgram(question, environment).out;
  EXPECT_NE(utf8.find("Κυριακή των Βαΐων"), std::string::npos);
  for (const char* locale :
       {"LC_ALL=el_GR.ISO-8859-7", "LC_ALL=C", "LC_ALL=el_GR.CP737"}) {
    EXPECT_EQ(
        runProgram(question, {locale, "TZ=UTC0", "DIARKES_TEST_NOW=1700000000"})
            .out,
        utf8)
        << locale;
  }
}

const std::string moduleNeeded =
    "diarkes: το iCalendar θέλει τη μονάδα iCalendar του diarkes και τη "
    "βιβλιοθήκη libical / iCalendar needs the iCalendar module of diarkes "
    "and the libical library: ";

// A libical that lacks its functions, and a program away from its module:
// one line on standard error that names what is missing, status 1, nothing
// on standard output.
TEST(IcalAnswersTest, AMissingLibraryOrModuleIsOneLine) {
  const RunResult run =
      runProgram({"--feasts", "5", "2027", "--ics"},
                 {"LC_ALL=C.UTF-8", "TZ=UTC0", "DIARKES_TEST_NOW=1700000000",
                  "LD_LIBRARY_PATH=" DIARKES_STAND_IN_LIBICAL_DIR});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with(moduleNeeded)) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;

  // The program copied alone into another folder.
  char folder[] = "/tmp/diarkes-alone-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string alone = std::string(folder) + "/diarkes";
  std::filesystem::copy_file(DIARKES_BINARY, alone);
  std::filesystem::permissions(alone, std::filesystem::perms::owner_all);
  harness::ChildOptions options;
  options.command = {alone, "--feasts", "5", "2027", "--ics"};
  options.environment = environment;
  const harness::ChildRun away = harness::runChild(options);
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(away.finished);
  EXPECT_TRUE(away.status.exited && away.status.code == 1)
      << away.status.describe();
  EXPECT_EQ(away.out, "");
  EXPECT_TRUE(away.err.starts_with(moduleNeeded)) << away.err;
  EXPECT_NE(away.err.find("diarkes-icalendar.so"), std::string::npos)
      << away.err;
  EXPECT_EQ(away.err.find('\n'), away.err.size() - 1) << away.err;
  // Every other answer needs no module.
  options.command = {alone, "--feasts", "5", "2027"};
  std::filesystem::create_directory(folder);
  std::filesystem::copy_file(DIARKES_BINARY, alone);
  std::filesystem::permissions(alone, std::filesystem::perms::owner_all);
  const harness::ChildRun text = harness::runChild(options);
  std::filesystem::remove_all(folder);
  EXPECT_TRUE(text.status.exited && text.status.code == 0);
  EXPECT_NE(text.out.find("Εορτές και ονομαστήρια"), std::string::npos);
}

}  // namespace
}  // namespace diarkes
