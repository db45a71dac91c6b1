// The reading rule for typed replies, and what its results become when the
// caller stores them in single precision.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "console/console.hpp"

namespace {

using diarkes::parseNumber;

struct Reading {
  std::string reply;
  long double value;
};

class ParseNumberTest : public ::testing::TestWithParam<Reading> {};

TEST_P(ParseNumberTest, ReadsTheReply) {
  const Reading& c = GetParam();
  const long double got = parseNumber(c.reply);
  // Exact where the power of ten is; otherwise to the last bits.
  const long double magnitude = std::fabs(c.value);
  if (magnitude == 0 || (magnitude < 1e27L && magnitude > 1e-27L)) {
    EXPECT_EQ(got, c.value) << '"' << c.reply << '"';
  } else {
    EXPECT_NEAR(static_cast<double>(got / c.value), 1.0, 1e-15)
        << '"' << c.reply << '"';
  }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ParseNumberTest,
    ::testing::Values(
        Reading{"  12", 12}, Reading{"\t\n 12", 12}, Reading{"12abc", 12},
        Reading{"2,5", 2}, Reading{"2.5", 2.5L}, Reading{".5", 0.5L},
        Reading{"5.", 5}, Reading{"-3", -3}, Reading{"+7", 7},
        Reading{"-.5", -0.5L}, Reading{"- 5", 0}, Reading{"1 2", 1},
        Reading{"\r12", 0}, Reading{"1e1", 10}, Reading{"1E1", 10},
        Reading{"1D2", 100}, Reading{"1d-1", 0.1L}, Reading{"1e+2", 100},
        Reading{"5.e1", 50}, Reading{"1E", 0}, Reading{"1E+", 0},
        Reading{"1e-", 0}, Reading{"2.5e", 0}, Reading{"1E400", 0},
        Reading{"1E325", 0}, Reading{"1E0000000000000000000000000002", 100},
        Reading{"", 0}, Reading{"abc", 0}, Reading{"+", 0}, Reading{".", 0},
        Reading{"-.", 0}, Reading{"e5", 0},
        // Eighteen digits at most, leading zeros and fraction included.
        Reading{"123456789012345678", 123456789012345678.0L},
        Reading{"1234567890123456789", 0}, Reading{"0000000000000000001", 0},
        Reading{"1.23456789012345678", 1.23456789012345678L},
        Reading{"1.234567890123456789", 0},
        Reading{"12345678901234567.8", 12345678901234567.8L},
        // The scale must lie in [-306, 306] once an exponent is written.
        Reading{"1E306", 1e306L}, Reading{"10E306", 1e307L},
        Reading{"1E307", 0}, Reading{"1.5E-305", 1.5e-305L},
        Reading{"1.5E-306", 0}, Reading{"1E-306", 1e-306L},
        Reading{"999999999999999999E306", 999999999999999999e306L},
        Reading{"-0", 0}, Reading{"0.000", 0},
        // Prefixed forms: 16 bits, read as signed.
        Reading{"&HC", 12}, Reading{"&h1f", 31}, Reading{"&17", 15},
        Reading{"&O17", 15}, Reading{"&Q17", 15}, Reading{"&q17", 15},
        Reading{"&B101", 5}, Reading{"&b2", 0}, Reading{"&HFFFF", -1},
        Reading{"&H8000", -32768}, Reading{"&H7FFF", 32767},
        Reading{"&H10000", 0}, Reading{"&H0000000000001", 1},
        Reading{"&177777", -1}, Reading{"&200000", 0}, Reading{"&", 0},
        Reading{"&H", 0}, Reading{"&8", 0}, Reading{"&HG", 0},
        Reading{"  &HA,1", 10}, Reading{"&X1", 0}));

// What the month and year checks see after storing in single precision.
TEST(ParseNumberSinglePrecision, NearWholeRepliesRoundAsStored) {
  EXPECT_EQ(static_cast<float>(parseNumber("2.0000001")), 2.0f);
  EXPECT_EQ(static_cast<float>(parseNumber("2599.0001")), 2599.0f);

  const struct {
    const char* reply;
  } notWhole[] = {{"12.000001"}, {"2000.0001"}, {"1.5"}, {"0.1"}};
  for (const auto& c : notWhole) {
    const float stored = static_cast<float>(parseNumber(c.reply));
    EXPECT_NE(stored, std::floor(stored)) << c.reply;
  }
}

TEST(ParseNumberSinglePrecision, LargeExponentIsLeftToTheCaller) {
  const long double value = parseNumber("1e39");
  EXPECT_GT(value, static_cast<long double>(FLT_MAX));
  EXPECT_NEAR(static_cast<double>(value / 1e39L), 1.0, 1e-18);
}

}  // namespace
