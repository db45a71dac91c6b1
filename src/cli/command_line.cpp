#include "cli/command_line.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>

#include "calendar/date_conversion.hpp"
#include "cli/answers/asked_day.hpp"
#include "cli/answers/day_answers.hpp"
#include "cli/formats/church_text.hpp"
#include "cli/formats/date_text.hpp"
#include "cli/formats/holiday_formats.hpp"
#include "cli/formats/ical_answers.hpp"
#include "cli/formats/json_answers.hpp"
#include "cli/formats/printed_months.hpp"
#include "cli/options/arguments.hpp"
#include "cli/options/today.hpp"
#include "cli/options/usage.hpp"
#include "cli/options/written_values.hpp"
#include "text/shown_text.hpp"

namespace diarkes {

namespace {

constexpr std::string_view tryHelp =
    "Δείτε 'diarkes --help'. / Try 'diarkes --help'.\n";

CommandOutcome answered(std::string out) {
  return {exitAnswered, std::move(out), {}, {}};
}

// A printed calendar with its marks.
CommandOutcome answered(PrintedText printed) {
  return {exitAnswered, std::move(printed.text), {}, std::move(printed.marks)};
}

// A bad command line: one line naming the fault, one pointing at the help.
CommandOutcome badArgument(const ArgumentFault& fault) {
  return {exitBadArgument,
          {},
          "diarkes: " + fault.text + "\n" + std::string(tryHelp),
          {}};
}

// An answer written as it is made, text to narrow as `out` is.
CommandOutcome streamedText(std::function<void(const PieceWriter&)> write) {
  CommandOutcome outcome;
  outcome.streamed = [write = std::move(write)](const OutputPiece& piece) {
    write(piece);
    return StreamedEnd{exitAnswered, {}};
  };
  return outcome;
}

// What an iCalendar answer has to say on standard error once written.
StreamedEnd icalEndOf(const IcalEnd& end) {
  if (!end.unavailable.empty()) {
    return {exitNoLibrary,
            "diarkes: το iCalendar θέλει τη μονάδα iCalendar του diarkes και "
            "τη βιβλιοθήκη libical / iCalendar needs the iCalendar module of "
            "diarkes and the libical library: " +
                // The loader's reason names the module by the program's own
                // path: shown with the stand-ins, but whole, since its end
                // says what is wrong.
                shownUtf8Text(end.unavailable, std::string::npos) + "\n"};
  }
  if (end.unwritten) {
    return {exitNoLibrary,
            "diarkes: το libical δεν έγραψε το ημερολόγιο ως το τέλος του / "
            "libical did not write the calendar to its end\n"};
  }
  if (end.leftOut == 0) {
    return {exitAnswered, {}};
  }
  const std::string count = std::to_string(end.leftOut);
  const bool one = end.leftOut == 1;
  return {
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
}

// An iCalendar answer, written as it is made: UTF-8 in any locale, CR LF
// ends.
CommandOutcome answeredIcal(IcalAnswer answer, const IcalContext& context) {
  CommandOutcome outcome;
  outcome.streamedBytes = true;
  outcome.streamed = [answer = std::move(answer),
                      context](const OutputPiece& piece) {
    return icalEndOf(writeIcal(answer, context, piece));
  };
  return outcome;
}

CommandOutcome answerDate(const Request& request,
                          std::optional<DayCount> today) {
  const auto day = askedDay(request, today);
  if (const auto* bad = std::get_if<ArgumentFault>(&day)) {
    return badArgument(*bad);
  }
  const DateAnswer answer = dateAnswerOf(std::get<AskedDay>(day), request);
  return answered(request.json ? dateJson(answer) : dateText(answer));
}

// The years of --easter, --feasts and --name: those written, or this one.
std::variant<Request, ArgumentFault> withYears(Request request,
                                               std::optional<DayCount> today) {
  if (request.thisYear) {
    const auto year = yearOfToday(today);
    if (const auto* bad = std::get_if<ArgumentFault>(&year)) {
      return *bad;
    }
    request.year = request.toYear = std::get<int>(year);
  }
  return request;
}

// The days a name is celebrated in the years asked for; a name no one
// bears is one line on standard error.
CommandOutcome answerName(const Request& request, const IcalContext& ical) {
  NameQuery query = nameQueryOf(request, request.year, request.toYear);
  if (query.lookup.fullNames.empty()) {
    return {exitNoSuchName, {}, noSuchNameText(query), {}};
  }
  if (request.ics) {
    return answeredIcal({query.from, query.to, std::nullopt, query.calendar,
                         query.lookup.fullNames},
                        ical);
  }
  if (request.json) {
    return streamedText([query = std::move(query)](const PieceWriter& write) {
      writeNameJson(query, write);
    });
  }
  std::vector<NameDate> days;
  for (int year = query.from; year <= query.to; ++year) {
    const std::vector<NameDate> ofYear = nameDaysOf(query, year);
    days.insert(days.end(), ofYear.begin(), ofYear.end());
  }
  return answered(nameText(query, days));
}

CommandOutcome answerEaster(const Request& request) {
  const int from = request.year;
  const int to = request.toYear;
  if (!request.yearRange) {
    const EasterYear easter = easterYearOf(from);
    return answered(request.json ? easterJson(easter, false)
                                 : easterText(easter));
  }
  if (request.json) {
    return streamedText([from, to](const PieceWriter& write) {
      writeJsonArrayOfYears(
          from, to,
          [](int year) { return easterJson(easterYearOf(year), true); }, write);
    });
  }
  return streamedText([from, to](const PieceWriter& write) {
    bool written = write(paschalionHeadings());
    for (int year = from; year <= to && written; ++year) {
      written = write(paschalionRow(easterYearOf(year)));
    }
  });
}

// --feasts: the movable feasts of a year or of each year FROM-TO (a blank
// line between two years), or a month of the church year.
CommandOutcome answerFeasts(const Request& request, const IcalContext& ical) {
  const int from = request.year;
  const int to = request.toYear;
  const ChurchCalendar calendar = churchCalendarOf(request);
  if (request.ics) {
    return answeredIcal({from, to, request.feastsMonth, calendar, {}}, ical);
  }
  if (request.feastsMonth) {
    const ChurchMonth month =
        churchMonthOf(*request.feastsMonth, from, calendar);
    return answered(request.json ? churchMonthJson(month)
                                 : churchMonthText(month));
  }
  if (!request.yearRange) {
    const MovableYear year = movableYearOf(from);
    return answered(request.json ? movableFeastsJson(year)
                                 : movableFeastsText(year));
  }
  if (request.json) {
    return streamedText([from, to](const PieceWriter& write) {
      writeJsonArrayOfYears(
          from, to,
          [](int year) { return movableFeastsJson(movableYearOf(year)); },
          write);
    });
  }
  return streamedText([from, to](const PieceWriter& write) {
    bool written = true;
    for (int year = from; year <= to && written; ++year) {
      if (year > from && !write("\n")) {
        break;
      }
      written = write(movableFeastsText(movableYearOf(year)));
    }
  });
}

// A year printed in the calendars the request asks for.
PrintedText printedYearOf(const Request& request, int year,
                          std::optional<DayCount> today) {
  if (request.lived) {
    return printedLivedYear(switchOf(request.reform), year, today);
  }
  switch (request.calendar) {
    case DateCalendar::Julian:
      return printedYearIn(CalendarKind::Julian, year, today);
    case DateCalendar::Gregorian:
      return printedYearIn(CalendarKind::Gregorian, year, today);
    case DateCalendar::ByReform:
      break;
  }
  return printedYear(year, today);
}

// The grid of the printed forms that cal users know.
GridStyle gridOf(const Request& request) {
  return {request.mondayFirst, request.dayOfYear, request.weekNumbers};
}

// A month, or a year, printed as the request asks: as the month view draws
// it, or laid across with the months before and after it.
PrintedText printedOf(const Request& request, int month, int year,
                      std::optional<DayCount> marked) {
  if (request.form == Form::Year) {
    return request.across
               ? printedMonthsAcross({1, year, 12}, gridOf(request), marked)
               : printedYearOf(request, year, marked);
  }
  if (request.lived) {
    return printedLivedMonth(switchOf(request.reform), month, year, marked);
  }
  if (!request.across) {
    return printedMonth(month, year, marked);
  }
  const int first = 12 * year + month - 1 - request.monthsBefore;
  const int from = std::max(first, 12 * firstYear);
  const int count =
      first + request.monthsBefore + request.monthsAfter + 1 - from;
  return printedMonthsAcross({from % 12 + 1, from / 12, count}, gridOf(request),
                             marked);
}

// The day to mark: -H DATE read as --date reads it, or today.
std::variant<std::optional<DayCount>, ArgumentFault> markedDay(
    const Request& request, std::optional<DayCount> today) {
  if (!request.markedDate) {
    return today;
  }
  Request asked;
  asked.date = request.markedDate;
  asked.dateText = request.markedText;
  const auto day = askedDay(asked, today);
  if (const auto* bad = std::get_if<ArgumentFault>(&day)) {
    return *bad;
  }
  return std::get<AskedDay>(day).count;
}

// A month or a year printed in the calendars the request asks for; this
// month or this year when none was given.
CommandOutcome answerPrinted(const Request& request,
                             std::optional<DayCount> today) {
  const auto marked = markedDay(request, today);
  if (const auto* bad = std::get_if<ArgumentFault>(&marked)) {
    return badArgument(*bad);
  }
  const auto shownDay = std::get<std::optional<DayCount>>(marked);
  const bool thisMonth = request.thisMonth || request.form == Form::Interactive;
  if (!thisMonth && !request.thisYear) {
    return answered(printedOf(request, request.month, request.year, shownDay));
  }
  const auto year = yearOfToday(today);
  if (const auto* bad = std::get_if<ArgumentFault>(&year)) {
    return badArgument(*bad);
  }
  return answered(printedOf(request, gregorianDateOf(*today).month,
                            std::get<int>(year), shownDay));
}

// Whether an answer shows today or defaults to it: the clock is read for
// those only.
bool readsTheClock(const Request& request, bool outputIsTerminal) {
  switch (request.form) {
    case Form::Interactive:
      return !outputIsTerminal;
    case Form::Month:
    case Form::Year:
      return true;
    case Form::Date:
      return !request.date;
    case Form::Easter:
    case Form::Feasts:
    case Form::Name:
    case Form::Holidays:
      return request.thisYear;
    case Form::Help:
    case Form::Version:
      break;
  }
  return false;
}

std::optional<CommandOutcome> answerOf(const Request& request,
                                       std::optional<DayCount> today,
                                       const CommandContext& context,
                                       const IcalContext& ical) {
  switch (request.form) {
    case Form::Interactive:
      if (context.outputIsTerminal) {
        return std::nullopt;
      }
      return answerPrinted(request, today);
    case Form::Help:
      return answered(std::string(usageText()));
    case Form::Version:
      return answered("diarkes " + std::string(context.version) + "\n");
    case Form::Month:
    case Form::Year:
      return answerPrinted(request, today);
    case Form::Date:
      return answerDate(request, today);
    case Form::Easter:
    case Form::Feasts:
    case Form::Name:
    case Form::Holidays:
      break;
  }
  const auto years = withYears(request, today);
  if (const auto* bad = std::get_if<ArgumentFault>(&years)) {
    return badArgument(*bad);
  }
  const Request& asked = std::get<Request>(years);
  if (asked.form == Form::Easter) {
    return answerEaster(asked);
  }
  if (asked.form == Form::Holidays) {
    const HolidayYear year = holidayYearOf(asked.year);
    return answered(asked.json ? holidaysJson(year) : holidaysText(year));
  }
  return asked.form == Form::Feasts ? answerFeasts(asked, ical)
                                    : answerName(asked, ical);
}

}  // namespace

CommandContext programContext(std::string_view version, bool outputIsTerminal) {
  return {version, std::nullopt, outputIsTerminal, localToday, stampTime};
}

std::optional<CommandOutcome> runCommandLine(
    std::span<const std::string_view> arguments,
    const CommandContext& context) {
  const auto read = readArguments(arguments);
  if (const auto* bad = std::get_if<ArgumentFault>(&read)) {
    return badArgument(*bad);
  }
  const Request& request = std::get<Request>(read);
  std::optional<DayCount> today = context.today;
  if (readsTheClock(request, context.outputIsTerminal) &&
      context.readToday != nullptr) {
    today = context.readToday();
  }
  IcalContext ical{context.version, 0};
  if (request.ics && context.readStamp != nullptr) {
    auto stamp = context.readStamp();
    if (auto* bad = std::get_if<std::string>(&stamp)) {
      return CommandOutcome{exitBadStamp, {}, "diarkes: " + *bad + "\n", {}};
    }
    ical.stamp = std::get<std::int64_t>(stamp);
  }
  return answerOf(request, today, context, ical);
}

}  // namespace diarkes
