// The values written on a command line: numbers, dates, month names, and
// any argument made safe to print inside a message.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "calendar/date_conversion.hpp"
#include "cli/options/request.hpp"

namespace diarkes {

// A whole number [low, high] written in decimal digits only; nothing for
// any other text.
std::optional<int> wholeNumber(std::string_view text, int low, int high);

// A date in one of the written forms: YYYY-MM-DD, DD-MM-YYYY, DD/MM/YYYY,
// DD.MM.YYYY, YYYY/MM/DD, YYYY.MM.DD (the year always four digits, day and
// month one or two) or DD MONTH YYYY with the month's name (10 Μαρτίου
// 1924, 10 March 1924); the fields as written, not yet checked against any
// calendar.
std::optional<CalendarDate> writtenDate(std::string_view text);

// Whether the text is a date of those forms but for a year of fewer than
// four digits (10.3.24), which is never taken for a century.
bool hasShortYear(std::string_view text);

// The month [1, 12] of a name, as writtenMonth reads names.
std::optional<int> namedMonth(std::string_view text);

// The month [1, 12] of a number or of a name in UTF-8: Greek in the
// nominative or the genitive (Μάρτιος, Μαρτίου), the everyday name
// (Μάρτης, Μάρτη), English (March), or a beginning of three letters or
// more that one month alone has (Μαρ, Φεβρ, Σεπτ, Sept; Ιουν and Ιουλ for
// June and July), with or without a dot after it, in any case, with or
// without accents.
std::optional<int> writtenMonth(std::string_view text);

// The fault of a month that writtenMonth does not read.
ArgumentFault badMonthFault(std::string_view text);

// The year [1, lastYear] of a value, or the fault that names it.
std::variant<int, ArgumentFault> yearValue(std::string_view text);

// An argument as typed, made safe to print, in UTF-8 (shownUtf8Text): a
// character the screen's code page lacks, a malformed sequence and any
// control character shown as "?".
std::string shownArgument(std::string_view argument);

}  // namespace diarkes
