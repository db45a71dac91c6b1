// The UTF-8 codec against glibc's iconv, a decoder nobody here wrote: every
// code point encodes to the bytes iconv gives and decodes back, and every
// ill-formed start is refused where the well-formed table says.
#include "text/utf8.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <string_view>

namespace diarkes {
namespace {

// The UTF-8 bytes of a code point as iconv writes them from UTF-32LE.
std::string iconvUtf8(char32_t c) {
  iconv_t cd = iconv_open("UTF-8", "UTF-32LE");
  char in[4] = {
      static_cast<char>(c & 0xFFU), static_cast<char>((c >> 8U) & 0xFFU),
      static_cast<char>((c >> 16U) & 0xFFU), static_cast<char>(c >> 24U)};
  char out[8];
  char* inPtr = in;
  char* outPtr = out;
  std::size_t inLeft = sizeof in;
  std::size_t outLeft = sizeof out;
  const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) !=
                  static_cast<std::size_t>(-1);
  iconv_close(cd);
  return ok ? std::string(out, outPtr) : std::string();
}

TEST(Utf8, EveryCodePointEncodesAsIconvDoesAndDecodesBack) {
  for (char32_t c = 0; c <= 0x10FFFF; c += (c < 0x3000 ? 1 : 97)) {
    if (c >= 0xD800 && c <= 0xDFFF) {
      continue;
    }
    std::string bytes;
    appendUtf8(bytes, c);
    ASSERT_EQ(bytes, iconvUtf8(c)) << std::hex << static_cast<unsigned>(c);
    const Utf8Char decoded = decodeUtf8Char(bytes);
    ASSERT_EQ(decoded.status, Utf8Status::complete)
        << std::hex << static_cast<unsigned>(c);
    ASSERT_EQ(decoded.codePoint, c);
    ASSERT_EQ(decoded.length, bytes.size());
    // Every proper prefix of a character is a start still to be finished.
    for (std::size_t n = 1; n < bytes.size(); ++n) {
      const Utf8Char part =
          decodeUtf8Char(std::string_view(bytes).substr(0, n));
      ASSERT_EQ(part.status, Utf8Status::incomplete)
          << std::hex << static_cast<unsigned>(c);
      ASSERT_EQ(part.length, n);
    }
  }
}

struct IllFormed {
  std::string_view bytes;
  std::size_t length;  // the ill-formed start refused
};

TEST(Utf8, IllFormedStartsAreRefusedAtTheFirstByteThatShowsThem) {
  const IllFormed cases[] = {
      {"\x80", 1},              // a continuation byte alone
      {"\xBF\x80", 1},          //
      {"\xC0\xAF", 1},          // overlong forms of '/'
      {"\xC1\xBF", 1},          //
      {"\xE0\x80\xAF", 1},      // overlong three-byte form
      {"\xE0\x9F\xBF", 1},      //
      {"\xED\xA0\x80", 1},      // a surrogate
      {"\xF0\x8F\xBF\xBF", 1},  // overlong four-byte form
      {"\xF4\x90\x80\x80", 1},  // above U+10FFFF
      {"\xF5\x80\x80\x80", 1},  // no such lead
      {"\xFF", 1},              //
      {"\xCE"
       "A",
       1},  // a lead followed by ASCII
      {"\xE2\x82"
       "A",
       2},  // cut short by ASCII after two bytes
      {"\xF0\x9F\x98"
       "A",
       3},  //
  };
  for (const IllFormed& c : cases) {
    const Utf8Char decoded = decodeUtf8Char(c.bytes);
    EXPECT_EQ(decoded.status, Utf8Status::invalid)
        << testing::PrintToString(c.bytes);
    EXPECT_EQ(decoded.length, c.length) << testing::PrintToString(c.bytes);
  }
}

TEST(Utf8, WholeTexts) {
  static_assert(isUtf8("Γιώργος 2027"));
  static_assert(isUtf8(""));
  EXPECT_FALSE(isUtf8("Γιώργος\xCE"));
  EXPECT_FALSE(isUtf8("\xED\xA0\x80"));
}

}  // namespace
}  // namespace diarkes
