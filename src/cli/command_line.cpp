#include "cli/command_line.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>

#include "calendar/date_conversion.hpp"
#include "cli/answers.hpp"
#include "cli/arguments.hpp"
#include "cli/church_answers.hpp"
#include "cli/ical_answers.hpp"
#include "cli/json_answers.hpp"
#include "cli/printed_calendar.hpp"
#include "text/cp737.hpp"
#include "text/shown_text.hpp"

namespace diarkes {

namespace {

constexpr auto usageText = cp737(
    "diarkes: διαρκές ημερολόγιο, Ιουλιανό και Γρηγοριανό, 01-01-0001 έως "
    "31-12-2599\n"
    "Χρήση:\n"
    "  diarkes                      το ημερολόγιο στην οθόνη (τέλος με "
    "Ctrl+C)·\n"
    "                               σε σωλήνωση ή αρχείο τυπώνει τον τρέχοντα "
    "μήνα\n"
    "  diarkes ΜΗΝΑΣ ΕΤΟΣ           ο μήνας και στα δύο ημερολόγια\n"
    "      ΜΗΝΑΣ: 1 έως 12 ή το όνομά του, κεφαλαία ή πεζά, με ή χωρίς "
    "τόνους:\n"
    "             Μάρτιος, Μαρτίου, Μαρ, March, Mar\n"
    "  diarkes ΕΤΟΣ                 όλο το έτος και στα δύο ημερολόγια\n"
    "  diarkes -3 [ΜΗΝΑΣ ΕΤΟΣ]      ο προηγούμενος μήνας, ο μήνας και ο "
    "επόμενος\n"
    "    --julian | --gregorian     με ΕΤΟΣ: μόνο το ένα ημερολόγιο\n"
    "    --reform 1582|greece|church  με ΜΗΝΑ ΕΤΟΣ ή ΕΤΟΣ: όπως τον έζησαν\n"
    "  diarkes --date [ΗΜΕΡΟΜΗΝΙΑ]  η ημέρα της εβδομάδας και η ίδια ημέρα "
    "στο\n"
    "                               άλλο ημερολόγιο· χωρίς ΗΜΕΡΟΜΗΝΙΑ ή με "
    "today,\n"
    "                               σήμερα: η σημερινή· με τις εορτές και τα\n"
    "                               ονομαστήρια της ημέρας\n"
    "      ΗΜΕΡΟΜΗΝΙΑ: ΕΕΕΕ-ΜΜ-ΗΗ, ΗΗ-ΜΜ-ΕΕΕΕ, ΗΗ/ΜΜ/ΕΕΕΕ ή ΗΗ.ΜΜ.ΕΕΕΕ· ημέρα "
    "και\n"
    "                  μήνας και με ένα ψηφίο: 1924-3-10, 10.3.1924\n"
    "    --julian | --gregorian     η ημερομηνία είναι Ιουλιανή | Γρηγοριανή\n"
    "    --reform 1582|greece|church  αλλιώς Ιουλιανή ως 04-10-1582 (1582, η\n"
    "                               προεπιλογή), 15-02-1923 (greece) ή "
    "09-03-1924\n"
    "                               (church) και Γρηγοριανή μετά· οι ημέρες "
    "που\n"
    "                               παραλείφθηκαν είναι σφάλμα\n"
    "  diarkes --easter [ΕΤΟΣ]      το Ορθόδοξο και το Δυτικό Πάσχα, φέτος αν\n"
    "                               λείπει το ΕΤΟΣ\n"
    "  diarkes --easter ΑΠΟ-ΕΩΣ     Πασχάλιο: ένα έτος τη γραμμή, τα δύο "
    "Πάσχα\n"
    "                               και στα δύο ημερολόγια, \"ίδια ημέρα\" "
    "όταν\n"
    "                               συμπίπτουν\n"
    "  diarkes --feasts [ΕΤΟΣ|ΑΠΟ-ΕΩΣ]  οι κινητές εορτές, Ορθόδοξες και\n"
    "                               Δυτικές, του έτους (φέτος αν λείπει) ή "
    "κάθε\n"
    "                               έτους ΑΠΟ-ΕΩΣ\n"
    "  diarkes --feasts ΜΗΝΑΣ ΕΤΟΣ  ο μήνας ημέρα προς ημέρα, με τις εορτές "
    "και\n"
    "                               τα ονομαστήρια\n"
    "  diarkes --name ΟΝΟΜΑ [ΕΤΟΣ|ΑΠΟ-ΕΩΣ]  πότε γιορτάζει το ΟΝΟΜΑ (ή το\n"
    "                               υποκοριστικό του) το ΕΤΟΣ (φέτος αν "
    "λείπει)\n"
    "                               ή σε όλα τα έτη ΑΠΟ-ΕΩΣ\n"
    "    --old-calendar             με --date, --feasts, --name: οι ακίνητες "
    "εορτές\n"
    "                               με το παλαιό ημερολόγιο\n"
    "    --json                     με --date, --easter, --feasts ή --name: "
    "JSON\n"
    "    --ics                      με --feasts ή --name: ένα ημερολόγιο "
    "iCalendar,\n"
    "                               για εισαγωγή σε πρόγραμμα ημερολογίου· όχι "
    "με\n"
    "                               --json· το --feasts ΕΤΟΣ --ics έχει όλο "
    "το\n"
    "                               εκκλησιαστικό έτος: τις κινητές και τις\n"
    "                               ακίνητες εορτές και τα ονομαστήρια\n"
    "      Εισαγωγή: diarkes --feasts 2027 --ics > eortes-2027.ics και μετά\n"
    "                khal import eortes-2027.ics, ή το αρχείο ανοίγεται στο\n"
    "                πρόγραμμα ημερολογίου· οδηγίες στο man diarkes\n"
    "  diarkes -h | --help          αυτή η βοήθεια\n"
    "  diarkes -V | --version       η έκδοση\n"
    "Παραδείγματα: diarkes Μάρτιος 1924; diarkes --date 10.3.1924 --julian;\n"
    "  diarkes --date 8/3/1924 --reform church; diarkes --easter 2000-2030;\n"
    "  diarkes --feasts 2027 --json; diarkes --feasts 5 2027; diarkes --name\n"
    "  Γιώργος 2027 --old-calendar; diarkes --feasts 5 2027 --ics\n"
    "\n"
    "diarkes: a perpetual Julian and Gregorian calendar, 0001-01-01 to "
    "2599-12-31\n"
    "Usage:\n"
    "  diarkes                      the calendar on the screen (Ctrl+C ends "
    "it);\n"
    "                               in a pipe or a file, this month printed\n"
    "  diarkes MONTH YEAR           the month in both calendars\n"
    "      MONTH: 1 to 12 or its name, Greek or English, any case, with or\n"
    "             without accents: March, Mar, Μάρτιος, Μαρτίου, Μαρ\n"
    "  diarkes YEAR                 the whole year in both calendars\n"
    "  diarkes -3 [MONTH YEAR]      the month before, the month and the month "
    "after\n"
    "    --julian | --gregorian     with YEAR: in that calendar alone\n"
    "    --reform 1582|greece|church  with MONTH YEAR or YEAR: as lived\n"
    "  diarkes --date [DATE]        the weekday and the same day in the other\n"
    "                               calendar; without DATE or with today,\n"
    "                               σήμερα: today; with the feasts and name "
    "days\n"
    "                               of the day\n"
    "      DATE: YYYY-MM-DD, DD-MM-YYYY, DD/MM/YYYY or DD.MM.YYYY; day and "
    "month\n"
    "            may have one digit: 1924-3-10, 10.3.1924\n"
    "    --julian | --gregorian     the date is Julian | Gregorian\n"
    "    --reform 1582|greece|church  otherwise Julian up to 1582-10-04 "
    "(1582,\n"
    "                               the default), 1923-02-15 (greece) or\n"
    "                               1924-03-09 (church) and Gregorian after; "
    "the\n"
    "                               days skipped are an error\n"
    "  diarkes --easter [YEAR]      Orthodox and Western Easter, this year "
    "when\n"
    "                               YEAR is left out\n"
    "  diarkes --easter FROM-TO     a Paschalion: a line a year, both Easters "
    "in\n"
    "                               both calendars, \"ίδια ημέρα\" (same day) "
    "where\n"
    "                               they coincide\n"
    "  diarkes --feasts [YEAR|FROM-TO]  the movable feasts, Orthodox and\n"
    "                               Western, of the year (this one when left\n"
    "                               out) or of each year FROM-TO\n"
    "  diarkes --feasts MONTH YEAR  the month day by day, with its feasts and "
    "name\n"
    "                               days\n"
    "  diarkes --name NAME [YEAR|FROM-TO]  the days NAME (or its short form) "
    "is\n"
    "                               celebrated in YEAR (this year when left "
    "out)\n"
    "                               or in every year FROM-TO\n"
    "    --old-calendar             with --date, --feasts, --name: the fixed "
    "feasts\n"
    "                               on the old calendar\n"
    "    --json                     with --date, --easter, --feasts or --name: "
    "JSON\n"
    "    --ics                      with --feasts or --name: an iCalendar "
    "calendar,\n"
    "                               to import into a calendar program; not "
    "with\n"
    "                               --json; --feasts YEAR --ics holds the "
    "whole\n"
    "                               church year: the movable and the fixed "
    "feasts\n"
    "                               and the name days\n"
    "      Import: diarkes --feasts 2027 --ics > eortes-2027.ics, then\n"
    "              khal import eortes-2027.ics, or open the file in the "
    "calendar\n"
    "              program; the steps are in man diarkes\n"
    "  diarkes -h | --help          this help\n"
    "  diarkes -V | --version       the version\n"
    "Examples: diarkes March 1924; diarkes --date 10.3.1924 --julian;\n"
    "  diarkes --date 8/3/1924 --reform church; diarkes --easter 2000-2030;\n"
    "  diarkes --feasts 2027 --json; diarkes --feasts 5 2027; diarkes --name\n"
    "  Γιώργος 2027 --old-calendar; diarkes --feasts 5 2027 --ics\n");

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

// An iCalendar answer, written as it is made: UTF-8 in any locale, CR LF
// ends. `write` writes the calendar through the piece writer it is given.
CommandOutcome answeredIcal(
    std::function<IcalEnd(const OutputPiece& write)> write) {
  CommandOutcome outcome;
  outcome.streamed = [write = std::move(write)](const OutputPiece& piece) {
    const IcalEnd end = write(piece);
    if (!end.unavailable.empty()) {
      return StreamedEnd{
          exitNoLibrary,
          "diarkes: το iCalendar θέλει τη μονάδα iCalendar του diarkes και "
          "τη βιβλιοθήκη libical / iCalendar needs the iCalendar module of "
          "diarkes and the libical library: " +
              utf8FromCp737(shownText(end.unavailable)) + "\n"};
    }
    if (end.unwritten) {
      return StreamedEnd{exitNoLibrary,
                         "diarkes: το libical δεν έγραψε το ημερολόγιο ως το "
                         "τέλος του / libical did not write the calendar to "
                         "its end\n"};
    }
    if (end.leftOut == 0) {
      return StreamedEnd{exitAnswered, {}};
    }
    const std::string count = std::to_string(end.leftOut);
    const bool one = end.leftOut == 1;
    return StreamedEnd{
        exitAnswered,
        "diarkes: " + count +
            (one ? " γεγονός πριν από την 01-01-0001 του Γρηγοριανού δεν "
                   "γράφτηκε: το iCalendar δεν έχει ημερομηνία γι' αυτό / "
                 : " γεγονότα πριν από την 01-01-0001 του Γρηγοριανού δεν "
                   "γράφτηκαν: το iCalendar δεν έχει ημερομηνία γι' αυτά / ") +
            count +
            (one ? " event before Gregorian 0001-01-01 left out: iCalendar "
                   "has no date for it\n"
                 : " events before Gregorian 0001-01-01 left out: iCalendar "
                   "has no date for them\n")};
  };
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

// The days a name is celebrated in a year (this one when none is given) or
// in the years FROM-TO; a name no one bears is one line on standard error.
CommandOutcome answerName(const Request& request, std::optional<DayCount> today,
                          const IcalContext& ical) {
  int from = request.year;
  int to = request.toYear;
  if (request.thisYear) {
    const auto todayDay = askedDay(Request{}, today);
    if (const auto* bad = std::get_if<ArgumentFault>(&todayDay)) {
      return badArgument(*bad);
    }
    from = to = civilDateOf(std::get<AskedDay>(todayDay).count).year;
  }
  const ChurchCalendar calendar = churchCalendarOf(request);
  if (request.ics) {
    // A name no one bears gets the text answer's message.
    NameLookup lookup = lookUpName(request.name);
    if (!lookup.fullNames.empty()) {
      return answeredIcal([names = std::move(lookup.fullNames), from, to,
                           calendar, ical](const OutputPiece& write) {
        return writeNameIcal(names, from, to, calendar, ical, write);
      });
    }
  }
  NameAnswer answer =
      nameAnswer(request.name, from,
                 request.yearRange ? std::optional<int>(to) : std::nullopt,
                 calendar, request.json);
  if (!answer.known) {
    return {exitNoSuchName, {}, std::move(answer.text), {}};
  }
  return answeredUtf8(std::move(answer.text));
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
  const auto year = yearOfToday(today);
  if (const auto* bad = std::get_if<ArgumentFault>(&year)) {
    return badArgument(*bad);
  }
  const int month = gregorianDateOf(*today).month;
  return answered(printedThreeMonths(month, std::get<int>(year), today));
}

// The movable feasts of each year [from, to] as --feasts YEAR gives them, a
// blank line between two years.
std::string feastsOfYears(int from, int to) {
  std::string out;
  for (int year = from; year <= to; ++year) {
    if (year > from) {
      out += '\n';
    }
    out += movableFeastsAnswer(year);
  }
  return out;
}

// --easter and --feasts: one year (this one when none is given) or the
// years FROM-TO; --feasts MONTH YEAR, the church year's month.
CommandOutcome answerYears(Request request, std::optional<DayCount> today,
                           const IcalContext& ical) {
  if (request.thisYear) {
    const auto year = yearOfToday(today);
    if (const auto* bad = std::get_if<ArgumentFault>(&year)) {
      return badArgument(*bad);
    }
    request.year = request.toYear = std::get<int>(year);
  }
  const int from = request.year;
  const int to = request.toYear;
  if (request.form == Form::Easter) {
    if (request.json) {
      return answered(request.yearRange ? easterJson(from, to)
                                        : easterJson(from));
    }
    return answered(request.yearRange ? paschalionAnswer(from, to)
                                      : easterAnswer(from));
  }
  const ChurchCalendar calendar = churchCalendarOf(request);
  if (request.ics) {
    if (request.feastsMonth) {
      return answeredIcal([month = *request.feastsMonth, from, calendar,
                           ical](const OutputPiece& write) {
        return writeChurchMonthIcal(month, from, calendar, ical, write);
      });
    }
    return answeredIcal([from, to, calendar, ical](const OutputPiece& write) {
      return writeChurchYearsIcal(from, to, calendar, ical, write);
    });
  }
  if (request.feastsMonth) {
    return answeredUtf8(
        request.json ? churchMonthJson(*request.feastsMonth, from, calendar)
                     : churchMonthAnswer(*request.feastsMonth, from, calendar));
  }
  if (!request.yearRange) {
    return answeredUtf8(request.json ? movableFeastsJson(from)
                                     : movableFeastsAnswer(from));
  }
  if (request.json) {
    return answeredUtf8(jsonArrayOfYears(
        from, to, [](int year) { return movableFeastsJson(year); }));
  }
  return answeredUtf8(feastsOfYears(from, to));
}

// The interactive program's place taken by a printed answer: this month.
std::optional<CommandOutcome> answerWithoutTerminal(
    const CommandContext& context, std::optional<DayCount> today) {
  if (context.outputIsTerminal) {
    return std::nullopt;
  }
  const auto year = yearOfToday(today);
  if (const auto* bad = std::get_if<ArgumentFault>(&year)) {
    return badArgument(*bad);
  }
  const int month = gregorianDateOf(*today).month;
  return answered(printedMonth(month, std::get<int>(year), today));
}

}  // namespace

std::optional<CommandOutcome> runCommandLine(
    std::span<const std::string_view> arguments,
    const CommandContext& context) {
  const auto read = readArguments(arguments);
  if (const auto* bad = std::get_if<ArgumentFault>(&read)) {
    return badArgument(*bad);
  }
  const Request& request = std::get<Request>(read);
  // The clock is read for the answers that show today or default to it.
  const bool yearOfClock =
      (request.form == Form::Easter || request.form == Form::Feasts ||
       request.form == Form::Name) &&
      request.thisYear;
  const bool showsToday =
      (request.form == Form::Interactive && !context.outputIsTerminal) ||
      request.form == Form::Month || request.form == Form::Year ||
      (request.form == Form::Date && !request.date) || yearOfClock;
  std::optional<DayCount> today = context.today;
  if (showsToday && context.readToday != nullptr) {
    today = context.readToday();
  }
  IcalContext ical{context.version, 0};
  if (request.ics && context.readStamp != nullptr) {
    auto stamp = context.readStamp();
    if (auto* bad = std::get_if<std::string>(&stamp)) {
      return CommandOutcome{
          exitBadStamp, {}, utf8FromCp737("diarkes: " + *bad + "\n"), {}};
    }
    ical.stamp = std::get<std::int64_t>(stamp);
  }
  switch (request.form) {
    case Form::Interactive:
      return answerWithoutTerminal(context, today);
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
    case Form::Feasts:
      return answerYears(request, today, ical);
    case Form::Name:
      return answerName(request, today, ical);
  }
  return std::nullopt;
}

}  // namespace diarkes
