#include "cli/options/option_rules.hpp"

#include <array>
#include <initializer_list>
#include <string>

namespace diarkes {

namespace {

constexpr std::string_view onlyWithWrittenDate =
    " ισχύει μόνο με --date ΗΜΕΡΟΜΗΝΙΑ / goes only with --date DATE";
constexpr std::string_view jsonOnlyWith =
    "--json ισχύει μόνο με --date, --easter, --feasts, --name ή --holidays / "
    "goes only with --date, --easter, --feasts, --name or --holidays";
constexpr std::string_view oldCalendarOnlyWith =
    "--old-calendar ισχύει μόνο με --date, --feasts ή --name / goes only "
    "with --date, --feasts or --name";
constexpr std::string_view icsOnlyWith =
    "--ics ισχύει μόνο με --feasts ή --name / goes only with --feasts or "
    "--name";
constexpr std::string_view calendarOnlyWith =
    " ισχύει μόνο με --date ΗΜΕΡΟΜΗΝΙΑ ή ΕΤΟΣ / goes only with --date DATE "
    "or YEAR";
constexpr std::string_view reformOnlyWith =
    "--reform ισχύει μόνο με --date ΗΜΕΡΟΜΗΝΙΑ, ΜΗΝΑ ΕΤΟΣ ή ΕΤΟΣ / goes only "
    "with --date DATE, MONTH YEAR or YEAR";
constexpr std::string_view notTogether = " δεν πάνε μαζί / do not go together";

ArgumentFault fault(std::string_view text, std::string_view argument = {}) {
  return {std::string(text) + std::string(argument)};
}

// The shape of a request once its form is read: the forms, with a date's
// form split into a written date and today, and --feasts into years and a
// month. The options that only modify an answer are checked against it.
enum class Shape {
  None,
  Month,
  Year,
  WrittenDate,
  TodaysDate,
  Easter,
  FeastYears,
  FeastMonth,
  Name,
  Holidays
};

using Shapes = unsigned;
constexpr Shapes shapes(std::initializer_list<Shape> list) {
  Shapes set = 0;
  for (const Shape shape : list) {
    set |= 1U << static_cast<unsigned>(shape);
  }
  return set;
}
constexpr bool holds(Shapes set, Shape shape) {
  return (set & (1U << static_cast<unsigned>(shape))) != 0;
}

Shape shapeOf(const Request& request) {
  switch (request.form) {
    case Form::Month:
      return Shape::Month;
    case Form::Year:
      return Shape::Year;
    case Form::Date:
      return request.date ? Shape::WrittenDate : Shape::TodaysDate;
    case Form::Easter:
      return Shape::Easter;
    case Form::Feasts:
      return request.feastsMonth ? Shape::FeastMonth : Shape::FeastYears;
    case Form::Name:
      return Shape::Name;
    case Form::Holidays:
      return Shape::Holidays;
    default:
      return Shape::None;
  }
}

// Which shapes an option goes with, and the fault of any other: the fault
// of `narrower` where the shape is one of those, of `wider` elsewhere. A
// fault starting with a blank follows the option's name as written.
struct OptionRule {
  Option option;
  Shapes goesWith;
  Shapes narrower;
  std::string_view narrowerFault;
  std::string_view widerFault;
};

constexpr Shapes dateShapes = shapes({Shape::WrittenDate, Shape::TodaysDate});
constexpr Shapes feastShapes =
    shapes({Shape::FeastYears, Shape::FeastMonth, Shape::Name});

// The options that modify an answer by the shape of the request, checked in
// this order (--julian and --gregorian are one calendar option).
constexpr std::array<OptionRule, 5> optionRules = {{
    {Option::Julian, shapes({Shape::WrittenDate, Shape::Year}),
     shapes({Shape::TodaysDate}), onlyWithWrittenDate, calendarOnlyWith},
    {Option::Reform, shapes({Shape::WrittenDate, Shape::Month, Shape::Year}),
     shapes({Shape::TodaysDate}), onlyWithWrittenDate, reformOnlyWith},
    {Option::Json,
     dateShapes | feastShapes | shapes({Shape::Easter, Shape::Holidays}),
     0,
     {},
     jsonOnlyWith},
    {Option::OldCalendar, dateShapes | feastShapes, 0, {}, oldCalendarOnlyWith},
    {Option::Ics, feastShapes, 0, {}, icsOnlyWith},
}};

// Two options that never go together, where the shape is one of `on`.
struct ClashRule {
  Option first;
  Option second;
  Shapes on;
};
constexpr Shapes everyShape = ~0U;

std::optional<Given> givenFor(const GivenOptions& given, Option option) {
  return option == Option::Julian ? calendarOption(given) : given[option];
}

std::optional<ArgumentFault> clash(const GivenOptions& given, Shape shape,
                                   const ClashRule& rule) {
  const auto first = givenFor(given, rule.first);
  const auto second = givenFor(given, rule.second);
  if (!first || !second || !holds(rule.on, shape)) {
    return std::nullopt;
  }
  return fault(std::string(first->name) + " " + std::string(second->name) +
               std::string(notTogether));
}

}  // namespace

std::optional<ArgumentFault> checkOptionRules(const GivenOptions& given,
                                              const Request& request) {
  const Shape shape = shapeOf(request);
  const Shapes printed = shapes({Shape::Month, Shape::Year});
  if (auto bad =
          clash(given, shape, {Option::Reform, Option::Julian, printed})) {
    return bad;
  }
  for (const OptionRule& rule : optionRules) {
    const auto option = givenFor(given, rule.option);
    if (!option || holds(rule.goesWith, shape)) {
      continue;
    }
    const std::string_view text =
        holds(rule.narrower, shape) ? rule.narrowerFault : rule.widerFault;
    return text.starts_with(' ') ? fault(option->name, text) : fault(text);
  }
  if (auto bad =
          clash(given, shape, {Option::Reform, Option::Julian, everyShape})) {
    return bad;
  }
  if (given[Option::Json] && given[Option::Ics]) {
    return fault("--json --ics", notTogether);
  }
  return std::nullopt;
}

}  // namespace diarkes
