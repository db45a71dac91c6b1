/*
 * Fits the options of a printed calendar (-y, -3, -A, -B, the grid's options and -H) into a
 * request whose form is already set, and returns the first fault found. Each step may turn the
 * interactive form into a printed one, and the later steps check the form it leaves, so their
 * order decides both the result and which fault is reported. A fault can leave the request partly
 * changed. The last step holds the sideways layout against --reform, --julian and --gregorian.
 */
#include "cli/options/printed_options.hpp"

#include <string>

#include "cli/options/written_values.hpp"

namespace diarkes {

namespace {

constexpr std::string_view threeMonthsTake =
    "-3 παίρνει ΜΗΝΑ ΕΤΟΣ ή τίποτα / -3 takes MONTH YEAR or nothing";
constexpr std::string_view oneFormOnly =
    "μία μορφή τη φορά / one form at a time";
constexpr std::string_view notTogether = " δεν πάνε μαζί / do not go together";
constexpr std::string_view monthOnly =
    " ισχύει μόνο με ΜΗΝΑ ΕΤΟΣ ή χωρίς ορίσματα / goes only with MONTH YEAR "
    "or nothing";
constexpr std::string_view printedOnly =
    " ισχύει μόνο με ΜΗΝΑ ΕΤΟΣ, ΕΤΟΣ ή χωρίς ορίσματα / goes only with MONTH "
    "YEAR, YEAR or nothing";
constexpr std::string_view yearTake =
    "-y παίρνει ΕΤΟΣ ή τίποτα / -y takes YEAR or nothing";
constexpr std::string_view badCount =
    " παίρνει πλήθος μηνών από 0 έως 31188 / takes a number of months from 0 "
    "to 31188: ";
// Twelve months for each year up to lastYear, here 2599. The assertion below stops the build if
// lastYear changes while the number written out in badCount does not.
constexpr int mostMonths = 12 * lastYear;
static_assert(mostMonths == 31188, "the count's fault names the most months");
constexpr std::string_view badMarked =
    "-H θέλει ημερομηνία ΕΕΕΕ-ΜΜ-ΗΗ, ΗΗ-ΜΜ-ΕΕΕΕ, ΗΗ/ΜΜ/ΕΕΕΕ, ΗΗ.ΜΜ.ΕΕΕΕ ή ΗΗ "
    "ΜΗΝΑΣ ΕΕΕΕ / -H takes a date: YYYY-MM-DD, DD-MM-YYYY, DD/MM/YYYY, "
    "DD.MM.YYYY or DD MONTH YYYY: ";

ArgumentFault fault(std::string_view text, std::string_view argument = {}) {
  return {std::string(text) + std::string(argument)};
}

// -3 [MONTH YEAR]: the printed month with its neighbours, laid across.
std::optional<ArgumentFault> takeThreeMonths(Request& request) {
  if (request.form == Form::Year) {
    return fault(threeMonthsTake);
  }
  if (request.form != Form::Interactive && request.form != Form::Month) {
    return fault(oneFormOnly);
  }
  // Read before the form is overwritten: only the interactive form, with no month written, means
  // the current month.
  request.thisMonth = request.form == Form::Interactive;
  request.form = Form::Month;
  request.threeMonths = true;
  // Assigned, not added, so this has to run before -A and -B add their counts: "-3 -A 2" gives one
  // month before and three after.
  request.monthsBefore = request.monthsAfter = 1;
  return std::nullopt;
}

// The count of -A or -B, added to the request's.
std::optional<ArgumentFault> takeCount(const Given& given, int& months) {
  // The value is there to dereference because scanArguments already refuses -A or -B without one.
  const auto count = wholeNumber(*given.value, 0, mostMonths);
  if (!count) {
    return fault(given.name,
                 std::string(badCount) + shownArgument(*given.value));
  }
  months += *count;
  return std::nullopt;
}

// A printed form's option: MONTH YEAR, YEAR when `withYear`, or nothing
// for this month.
std::optional<ArgumentFault> takePrinted(const Given& given, Request& request,
                                         bool withYear) {
  if (request.form == Form::Interactive) {
    request.form = Form::Month;
    request.thisMonth = true;
  }
  // A year passes for the grid's options and -H but not for -A and -B, which count from a month.
  if (request.form == Form::Month || (withYear && request.form == Form::Year)) {
    return std::nullopt;
  }
  return fault(given.name, withYear ? printedOnly : monthOnly);
}

// The options of the grid and -H DATE.
std::optional<ArgumentFault> takeGrid(const GivenOptions& given,
                                      Request& request) {
  // The first of these on an interactive request makes it this month, and the others then find a
  // month form and pass.
  for (const Option option : {Option::Monday, Option::Sunday, Option::DayOfYear,
                              Option::WeekNumbers, Option::Marked}) {
    if (const auto& one = given[option]) {
      if (auto bad = takePrinted(*one, request, true)) {
        return bad;
      }
    }
  }
  if (given[Option::Monday] && given[Option::Sunday]) {
    return fault(std::string(given[Option::Monday]->name) + " " +
                     std::string(given[Option::Sunday]->name),
                 notTogether);
  }
  request.mondayFirst = given[Option::Monday].has_value();
  request.dayOfYear = given[Option::DayOfYear].has_value();
  request.weekNumbers = given[Option::WeekNumbers].has_value();
  if (const auto& marked = given[Option::Marked]) {
    // Kept before the date is read, since the fault below quotes it.
    request.markedText = shownArgument(*marked->value);
    request.markedDate = writtenDate(*marked->value);
    if (!request.markedDate) {
      return fault(badMarked, request.markedText);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<ArgumentFault> takePrintedOptions(const GivenOptions& given,
                                                Request& request) {
  // Comes first because the later options would turn an interactive request into a month, and -y
  // would then be refused.
  if (given[Option::ThisYear]) {
    if (request.form == Form::Interactive) {
      request.form = Form::Year;
      request.thisYear = true;
    } else if (request.form != Form::Year) {
      return fault(yearTake);
    }
  }
  if (given[Option::ThreeMonths]) {
    if (auto bad = takeThreeMonths(request)) {
      return bad;
    }
  }
  for (const Option option : {Option::MonthsAfter, Option::MonthsBefore}) {
    if (const auto& one = given[option]) {
      if (auto bad = takePrinted(*one, request, false)) {
        return bad;
      }
      if (auto bad = takeCount(*one, option == Option::MonthsAfter
                                         ? request.monthsAfter
                                         : request.monthsBefore)) {
        return bad;
      }
    }
  }
  if (auto bad = takeGrid(given, request)) {
    return bad;
  }
  // -S and -H alone do not lay the months across, so they still go with --reform or a calendar
  // option.
  request.across = request.threeMonths || given[Option::MonthsAfter] ||
                   given[Option::MonthsBefore] || request.mondayFirst ||
                   request.dayOfYear || request.weekNumbers;
  const auto& reform = given[Option::Reform];
  const auto other = reform ? reform : calendarOption(given);
  if (request.across && other) {
    // The options that can set across, in the order they are looked for: "-w -j --julian" is
    // answered with "-j --julian".
    const Option first[] = {Option::ThreeMonths,  Option::MonthsAfter,
                            Option::MonthsBefore, Option::Monday,
                            Option::DayOfYear,    Option::WeekNumbers};
    for (const Option option : first) {
      if (given[option]) {
        return fault(
            std::string(given[option]->name) + " " + std::string(other->name),
            notTogether);
      }
    }
  }
  return std::nullopt;
}

}  // namespace diarkes
