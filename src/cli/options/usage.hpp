// The text of --help, in Greek and then in English (UTF-8).
#pragma once

#include <string_view>

namespace diarkes {

std::string_view usageText();

}  // namespace diarkes
