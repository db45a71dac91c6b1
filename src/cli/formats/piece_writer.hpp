// How an answer too large to hold is written: a piece at a time.
#pragma once

#include <functional>
#include <string_view>

namespace diarkes {

// Takes the next piece of an answer's text; false when it could not be
// written, which ends the answer.
using PieceWriter = std::function<bool(std::string_view bytes)>;

}  // namespace diarkes
