// Which options go with which form: the options that only modify an answer
// (--julian, --gregorian, --reform, --json, --old-calendar, --ics) held to a
// table of the forms each goes with, and the pairs that never go together.
#pragma once

#include <optional>

#include "cli/options/given_options.hpp"
#include "cli/options/request.hpp"

namespace diarkes {

// The first fault of the modifying options given with the request's form,
// in the table's order: --reform with a calendar on a printed calendar,
// each option against its forms, --reform with a calendar on a date, --json
// with --ics.
std::optional<ArgumentFault> checkOptionRules(const GivenOptions& given,
                                              const Request& request);

}  // namespace diarkes
