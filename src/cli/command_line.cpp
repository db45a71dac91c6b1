#include "cli/command_line.hpp"

#include <variant>

#include "calendar/date_conversion.hpp"
#include "cli/answers.hpp"
#include "cli/arguments.hpp"
#include "cli/church_answers.hpp"
#include "cli/ical_answers.hpp"
#include "cli/json_answers.hpp"
#include "cli/printed_calendar.hpp"
#include "text/cp737.hpp"

namespace diarkes {

namespace {

constexpr auto usageText = cp737(
    "diarkes: διαρκές ημερολόγιο, Ιουλιανό και Γρηγοριανό, "
    "01-01-0001 έως 31-12-2599\n"
    "Χρήση:\n"
    "  diarkes                      το ημερολόγιο στην οθόνη (τέλος με "
    "Ctrl+C)\n"
    "  diarkes ΜΗΝΑΣ ΕΤΟΣ           ο μήνας και στα δύο ημερολόγια\n"
    "  diarkes ΕΤΟΣ                 όλο το έτος και στα δύο ημερολόγια\n"
    "  diarkes -3 [ΜΗΝΑΣ ΕΤΟΣ]      ο προηγούμενος μήνας, ο μήνας και ο "
    "επόμενος\n"
    "    --julian | --gregorian     με ΕΤΟΣ: μόνο το ένα ημερολόγιο\n"
    "    --reform 1582|greece|church  με ΜΗΝΑ ΕΤΟΣ ή ΕΤΟΣ: όπως τον έζησαν\n"
    "  diarkes --date [ΗΜΕΡΟΜΗΝΙΑ]  η ημέρα της εβδομάδας και η ίδια ημέρα "
    "στο\n"
    "                               άλλο ημερολόγιο· χωρίς ΗΜΕΡΟΜΗΝΙΑ ή με "
    "today,\n"
    "                               σήμερα, με τις εορτές και τα ονομαστήρια "
    "της\n"
    "                               ημέρας\n"
    "      ΗΜΕΡΟΜΗΝΙΑ: ΕΕΕΕ-ΜΜ-ΗΗ, ΗΗ-ΜΜ-ΕΕΕΕ, Η/Μ/ΕΕΕΕ ή ΗΗ/ΜΜ/ΕΕΕΕ\n"
    "    --julian | --gregorian     η ημερομηνία είναι Ιουλιανή | "
    "Γρηγοριανή\n"
    "    --reform 1582|greece|church  αλλιώς Ιουλιανή ως 14-10-1582 (1582, "
    "η\n"
    "                               προεπιλογή), ως 15-02-1923 (greece) ή ως\n"
    "                               09-03-1924 (church)\n"
    "  diarkes --easter ΕΤΟΣ        το Ορθόδοξο και το Δυτικό Πάσχα\n"
    "  diarkes --feasts ΕΤΟΣ        οι κινητές εορτές, Ορθόδοξες και "
    "Δυτικές\n"
    "  diarkes --feasts ΜΗΝΑΣ ΕΤΟΣ  ο μήνας ημέρα προς ημέρα, με τις εορτές "
    "και\n"
    "                               τα ονομαστήρια\n"
    "  diarkes --name ΟΝΟΜΑ [ΕΤΟΣ]  πότε γιορτάζει το ΟΝΟΜΑ (ή το "
    "υποκοριστικό του)\n"
    "                               το ΕΤΟΣ· χωρίς ΕΤΟΣ, φέτος\n"
    "    --old-calendar             με --date, --feasts, --name: οι ακίνητες "
    "εορτές\n"
    "                               με το παλαιό ημερολόγιο\n"
    "    --json                     με --date, --easter, --feasts ή --name: "
    "JSON\n"
    "    --ical                     με --feasts ή --name: iCalendar, για "
    "εισαγωγή σε\n"
    "                               πρόγραμμα ημερολογίου· όχι με --json\n"
    "  diarkes -h | --help          αυτή η βοήθεια\n"
    "  diarkes -V | --version       η έκδοση\n"
    "Παραδείγματα: diarkes 1924; diarkes 3 1924; diarkes --date 8/3/1924 "
    "--reform\n"
    "  church; diarkes --feasts 2027 --json; diarkes --feasts 5 2027; diarkes "
    "--name\n"
    "  Γιώργος 2027 --old-calendar; diarkes --feasts 5 2027 --ical\n"
    "\n"
    "diarkes: a perpetual Julian and Gregorian calendar, "
    "0001-01-01 to 2599-12-31\n"
    "Usage:\n"
    "  diarkes                      the calendar on the screen (Ctrl+C ends "
    "it)\n"
    "  diarkes MONTH YEAR           the month in both calendars\n"
    "  diarkes YEAR                 the whole year in both calendars\n"
    "  diarkes -3 [MONTH YEAR]      the month before, the month and the month "
    "after\n"
    "    --julian | --gregorian     with YEAR: in that calendar alone\n"
    "    --reform 1582|greece|church  with MONTH YEAR or YEAR: as lived\n"
    "  diarkes --date [DATE]        the weekday and the same day in the other\n"
    "                               calendar; without DATE or with today, "
    "today;\n"
    "                               with the feasts and name days of the day\n"
    "      DATE: YYYY-MM-DD, DD-MM-YYYY, D/M/YYYY or DD/MM/YYYY\n"
    "    --julian | --gregorian     the date is Julian | Gregorian\n"
    "    --reform 1582|greece|church  otherwise Julian up to 1582-10-14 "
    "(1582, the\n"
    "                               default), 1923-02-15 (greece) or "
    "1924-03-09\n"
    "                               (church)\n"
    "  diarkes --easter YEAR        Orthodox and Western Easter of the year\n"
    "  diarkes --feasts YEAR        the movable feasts, Orthodox and Western\n"
    "  diarkes --feasts MONTH YEAR  the month day by day, with its feasts and "
    "name\n"
    "                               days\n"
    "  diarkes --name NAME [YEAR]   the days NAME (or its short form) is "
    "celebrated\n"
    "                               in YEAR; without YEAR, this year\n"
    "    --old-calendar             with --date, --feasts, --name: the fixed "
    "feasts\n"
    "                               on the old calendar\n"
    "    --json                     with --date, --easter, --feasts or --name: "
    "JSON\n"
    "    --ical                     with --feasts or --name: iCalendar, to "
    "import\n"
    "                               into a calendar program; not with --json\n"
    "  diarkes -h | --help          this help\n"
    "  diarkes -V | --version       the version\n"
    "Examples: diarkes 1924; diarkes 3 1924; diarkes --date 8/3/1924 "
    "--reform\n"
    "  church; diarkes --feasts 2027 --json; diarkes --feasts 5 2027; diarkes "
    "--name\n"
    "  Γιώργος 2027 --old-calendar; diarkes --feasts 5 2027 --ical\n");

constexpr auto tryHelp =
    cp737("Δείτε 'diarkes --help'. / Try 'diarkes --help'.\n");

// An answer already in UTF-8.
CommandOutcome answeredUtf8(std::string out) {
  return {exitAnswered, std::move(out), {}, {}};
}

// An answer in code page 737, as the printed calendar and the date answers
// make it.
CommandOutcome answered(std::string_view cp737Text) {
  return answeredUtf8(utf8FromCp737(cp737Text));
}

// A printed calendar, its marks moved to where their cells' bytes are in
// the UTF-8 text.
CommandOutcome answered(const PrintedText& printed) {
  CommandOutcome outcome;
  std::size_t from = 0;
  for (const Mark& mark : printed.marks) {
    outcome.out += utf8FromCp737(
        std::string_view(printed.text).substr(from, mark.offset - from));
    const std::string marked = utf8FromCp737(
        std::string_view(printed.text).substr(mark.offset, mark.length));
    outcome.marks.push_back({outcome.out.size(), marked.size()});
    outcome.out += marked;
    from = mark.offset + mark.length;
  }
  outcome.out += utf8FromCp737(std::string_view(printed.text).substr(from));
  return outcome;
}

// A bad command line: one line naming the fault, one pointing at the help.
CommandOutcome badArgument(const ArgumentFault& fault) {
  return {exitBadArgument,
          {},
          utf8FromCp737("diarkes: " + fault.text + "\n" + tryHelp.str()),
          {}};
}

// An iCalendar answer, written as it is: UTF-8 in any locale, CR LF ends.
CommandOutcome answeredIcal(const IcalAnswer& answer) {
  if (answer.fault) {
    return badArgument(*answer.fault);
  }
  CommandOutcome outcome = answeredUtf8(answer.text);
  outcome.bytesAsTheyAre = true;
  return outcome;
}

ChurchCalendar churchCalendarOf(const Request& request) {
  return request.oldCalendar ? ChurchCalendar::Old : ChurchCalendar::New;
}

CommandOutcome answerDate(const Request& request,
                          std::optional<DayCount> today) {
  const auto day = askedDay(request, today);
  if (const auto* bad = std::get_if<ArgumentFault>(&day)) {
    return badArgument(*bad);
  }
  const AskedDay& asked = std::get<AskedDay>(day);
  if (request.json) {
    return answeredUtf8(dateJson(asked, request));
  }
  return answeredUtf8(
      utf8FromCp737(dateAnswer(asked)) +
      churchDayLines(asked.count, churchCalendarOf(request), ""));
}

CommandOutcome answerFeasts(const Request& request, const IcalContext& ical) {
  const ChurchCalendar calendar = churchCalendarOf(request);
  if (request.ical) {
    return answeredIcal(request.feastsMonth
                            ? churchMonthIcal(*request.feastsMonth,
                                              request.year, calendar, ical)
                            : movableFeastsIcal(request.year, calendar, ical));
  }
  if (request.feastsMonth) {
    return answeredUtf8(
        request.json
            ? churchMonthJson(*request.feastsMonth, request.year, calendar)
            : churchMonthAnswer(*request.feastsMonth, request.year, calendar));
  }
  return answeredUtf8(request.json ? movableFeastsJson(request.year)
                                   : movableFeastsAnswer(request.year));
}

// The days a name is celebrated; a name no one bears is one line on
// standard error.
CommandOutcome answerName(const Request& request, std::optional<DayCount> today,
                          const IcalContext& ical) {
  int year = 0;
  if (request.nameYear) {
    year = *request.nameYear;
  } else {
    const auto todayDay = askedDay(Request{}, today);
    if (const auto* bad = std::get_if<ArgumentFault>(&todayDay)) {
      return badArgument(*bad);
    }
    year = civilDateOf(std::get<AskedDay>(todayDay).count).year;
  }
  if (request.ical) {
    if (const auto answer =
            nameIcal(request.name, year, churchCalendarOf(request), ical)) {
      return answeredIcal(*answer);
    }
  }
  NameAnswer answer =
      nameAnswer(request.name, year, churchCalendarOf(request), request.json);
  if (!answer.known) {
    return {exitBadArgument, {}, std::move(answer.text), {}};
  }
  return answeredUtf8(std::move(answer.text));
}

constexpr auto todayUnknown = cp737(
    "η σημερινή ημερομηνία είναι έξω από τα όρια 0001 έως 2599 / today is "
    "outside the years 0001 to 2599");

const CalendarSwitch& switchOf(Reform reform) {
  switch (reform) {
    case Reform::Greece:
      return switchOfGreece;
    case Reform::Church:
      return switchOfChurch;
    case Reform::Rome1582:
      break;
  }
  return switchOf1582;
}

// A month or a year printed in the calendars the request asks for.
CommandOutcome answerPrinted(const Request& request,
                             std::optional<DayCount> today) {
  if (request.form == Form::Year) {
    if (request.lived) {
      return answered(
          printedLivedYear(switchOf(request.reform), request.year, today));
    }
    switch (request.calendar) {
      case DateCalendar::Julian:
        return answered(
            printedYearIn(CalendarKind::Julian, request.year, today));
      case DateCalendar::Gregorian:
        return answered(
            printedYearIn(CalendarKind::Gregorian, request.year, today));
      case DateCalendar::ByReform:
        break;
    }
    return answered(printedYear(request.year, today));
  }
  if (request.lived) {
    return answered(printedLivedMonth(switchOf(request.reform), request.month,
                                      request.year, today));
  }
  if (!request.threeMonths) {
    return answered(printedMonth(request.month, request.year, today));
  }
  if (!request.thisMonth) {
    return answered(printedThreeMonths(request.month, request.year, today));
  }
  if (!today || *today < firstGregorianDay || *today > lastDayCount) {
    return badArgument({todayUnknown.str()});
  }
  const CalendarDate date = gregorianDateOf(*today);
  return answered(printedThreeMonths(date.month, date.year, today));
}

}  // namespace

std::optional<CommandOutcome> runCommandLine(
    std::span<const std::string_view> arguments,
    const CommandContext& context) {
  if (arguments.empty()) {
    return std::nullopt;
  }
  const auto read = readArguments(arguments);
  if (const auto* bad = std::get_if<ArgumentFault>(&read)) {
    return badArgument(*bad);
  }
  const Request& request = std::get<Request>(read);
  const bool showsToday =
      request.form == Form::Month || request.form == Form::Year ||
      (request.form == Form::Date && !request.date) ||
      (request.form == Form::Name && !request.nameYear) || request.ical;
  std::optional<DayCount> today = context.today;
  if (showsToday && context.readToday != nullptr) {
    today = context.readToday();
  }
  const IcalContext ical{context.version, today};
  switch (request.form) {
    case Form::Interactive:
      return std::nullopt;
    case Form::Help:
      return answered(usageText.view());
    case Form::Version:
      return answered("diarkes " + std::string(context.version) + "\n");
    case Form::Month:
    case Form::Year:
      return answerPrinted(request, today);
    case Form::Date:
      return answerDate(request, today);
    case Form::Easter:
      return answered(request.json ? easterJson(request.year)
                                   : easterAnswer(request.year));
    case Form::Feasts:
      return answerFeasts(request, ical);
    case Form::Name:
      return answerName(request, today, ical);
  }
  return std::nullopt;
}

}  // namespace diarkes
