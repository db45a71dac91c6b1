// Reading the command line: options and values checked strictly, so that a
// slip is an error and never a different answer.
#pragma once

#include <span>
#include <string_view>
#include <variant>

#include "cli/options/request.hpp"

namespace diarkes {

// The arguments after the program's name read into a request, or the first
// fault found. Options are GNU long options ("--date=VALUE" or "--date
// VALUE", "--" ends them), written out in full, each at most once, in any
// order among the values.
std::variant<Request, ArgumentFault> readArguments(
    std::span<const std::string_view> arguments);

}  // namespace diarkes
