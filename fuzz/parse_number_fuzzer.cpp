// Any typed reply reads as a finite number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/console.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const long double value = diarkes::parseNumber(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (!std::isfinite(value)) {
    std::abort();
  }
  return 0;
}
