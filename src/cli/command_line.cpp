#include "cli/command_line.hpp"

#include <variant>

#include "calendar/date_conversion.hpp"
#include "cli/answers.hpp"
#include "cli/arguments.hpp"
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
    "  diarkes --date [ΗΜΕΡΟΜΗΝΙΑ]  η ημέρα της εβδομάδας και η ίδια ημέρα "
    "στο\n"
    "                               άλλο ημερολόγιο· χωρίς ΗΜΕΡΟΜΗΝΙΑ ή με "
    "today,\n"
    "                               σήμερα\n"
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
    "    --json                     με --date, --easter ή --feasts: "
    "απάντηση JSON\n"
    "  diarkes -h | --help          αυτή η βοήθεια\n"
    "  diarkes -V | --version       η έκδοση\n"
    "Παραδείγματα: diarkes 1924; diarkes 3 1924; diarkes --date 8/3/1924 "
    "--reform\n"
    "  church; diarkes --feasts 2027 --json\n"
    "\n"
    "diarkes: a perpetual Julian and Gregorian calendar, "
    "0001-01-01 to 2599-12-31\n"
    "Usage:\n"
    "  diarkes                      the calendar on the screen (Ctrl+C ends "
    "it)\n"
    "  diarkes MONTH YEAR           the month in both calendars\n"
    "  diarkes YEAR                 the whole year in both calendars\n"
    "  diarkes --date [DATE]        the weekday and the same day in the other\n"
    "                               calendar; without DATE or with today, "
    "today\n"
    "      DATE: YYYY-MM-DD, DD-MM-YYYY, D/M/YYYY or DD/MM/YYYY\n"
    "    --julian | --gregorian     the date is Julian | Gregorian\n"
    "    --reform 1582|greece|church  otherwise Julian up to 1582-10-14 "
    "(1582, the\n"
    "                               default), 1923-02-15 (greece) or "
    "1924-03-09\n"
    "                               (church)\n"
    "  diarkes --easter YEAR        Orthodox and Western Easter of the year\n"
    "  diarkes --feasts YEAR        the movable feasts, Orthodox and Western\n"
    "    --json                     with --date, --easter or --feasts: a JSON "
    "answer\n"
    "  diarkes -h | --help          this help\n"
    "  diarkes -V | --version       the version\n"
    "Examples: diarkes 1924; diarkes 3 1924; diarkes --date 8/3/1924 "
    "--reform\n"
    "  church; diarkes --feasts 2027 --json\n");

constexpr auto tryHelp =
    cp737("Δείτε 'diarkes --help'. / Try 'diarkes --help'.\n");

CommandOutcome answered(std::string out) {
  return {exitAnswered, std::move(out), {}, {}};
}

CommandOutcome answered(PrintedText printed) {
  return {exitAnswered, std::move(printed.text), {}, std::move(printed.marks)};
}

// A bad command line: one line naming the fault, one pointing at the help.
CommandOutcome badArgument(const ArgumentFault& fault) {
  return {
      exitBadArgument, {}, "diarkes: " + fault.text + "\n" + tryHelp.str(), {}};
}

CommandOutcome answerDate(const Request& request,
                          std::optional<DayCount> today) {
  const auto day = askedDay(request, today);
  if (const auto* bad = std::get_if<ArgumentFault>(&day)) {
    return badArgument(*bad);
  }
  const AskedDay& asked = std::get<AskedDay>(day);
  return answered(request.json ? dateJson(asked, request) : dateAnswer(asked));
}

// --easter and --feasts: one year (this one when none is given) or the
// years FROM-TO.
CommandOutcome answerYears(Request request, std::optional<DayCount> today) {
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
  if (request.json) {
    return answered(request.yearRange ? feastsJson(from, to)
                                      : feastsJson(from));
  }
  return answered(request.yearRange ? feastsAnswer(from, to)
                                    : feastsAnswer(from));
}

// The interactive program's place taken by a printed answer: this month.
std::optional<CommandOutcome> answerWithoutTerminal(
    const CommandContext& context) {
  if (context.outputIsTerminal) {
    return std::nullopt;
  }
  const auto year = yearOfToday(context.today);
  if (const auto* bad = std::get_if<ArgumentFault>(&year)) {
    return badArgument(*bad);
  }
  const int month = gregorianDateOf(*context.today).month;
  return answered(printedMonth(month, std::get<int>(year), context.today));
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
  switch (request.form) {
    case Form::Interactive:
      return answerWithoutTerminal(context);
    case Form::Help:
      return answered(usageText.str());
    case Form::Version:
      return answered("diarkes " + std::string(context.version) + "\n");
    case Form::Month:
      return answered(printedMonth(request.month, request.year, context.today));
    case Form::Year:
      return answered(printedYear(request.year, context.today));
    case Form::Date:
      return answerDate(request, context.today);
    case Form::Easter:
    case Form::Feasts:
      return answerYears(request, context.today);
  }
  return std::nullopt;
}

}  // namespace diarkes
