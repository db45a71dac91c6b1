// The options of the printed calendar that cal users know: -3, -A N, -B N,
// -y, -M and -S, -j, -w and -H DATE, read into the request of a printed
// month or year.
#pragma once

#include <optional>

#include "cli/options/given_options.hpp"
#include "cli/options/request.hpp"

namespace diarkes {

// Reads the printed calendar's options into the request, once its form is
// read: each goes only with MONTH YEAR, YEAR (not -3, -A, -B) or no value,
// which it makes this month (this year for -y); -M and -S exclude each
// other; the months laid across go with neither --reform nor a calendar.
std::optional<ArgumentFault> takePrintedOptions(const GivenOptions& given,
                                                Request& request);

}  // namespace diarkes
