// The kinds of fast a day may have, shared by the fasting rules' table and
// the fast of the day.
#pragma once

namespace diarkes {

// From the least to the most strict; each allows what the next does not.
enum class Fasting {
  none,    // no fast
  dairy,   // no meat: cheese, eggs, milk and fish allowed
  fish,    // fish, wine and oil allowed
  oil,     // wine and oil allowed
  strict,  // neither wine nor oil
};

}  // namespace diarkes
