// The code page 737 table and its conversions, checked against glibc's own
// CP737 converter for every one of the 256 codes in both directions.
#include "text/cp737.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

namespace diarkes {
namespace {

static_assert(cp737("ΔΙΑΡΚΕΣ").size() == 7,
              "a text's size is its number of screen cells");
static_assert(cp737("Κυ Δε Τρ Τε Πέ Πα Σά").size() == 20);
static_assert(cp737("A").view() == "A");

// One iconv conversion of a whole buffer, or nothing when iconv refuses it.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) {
      iconv_close(handle_);
    }
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  std::optional<std::string> convert(std::string_view input) {
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // reset the state
    std::string in(input);
    std::string out(16 * input.size() + 16, '\0');
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    if (iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft) ==
            static_cast<std::size_t>(-1) ||
        inLeft != 0) {
      return std::nullopt;
    }
    out.resize(out.size() - outLeft);
    return out;
  }

 private:
  iconv_t handle_;
};

std::string utf32be(char32_t codePoint) {
  std::string bytes;
  for (int shift = 24; shift >= 0; shift -= 8) {
    bytes += static_cast<char>((codePoint >> shift) & 0xFF);
  }
  return bytes;
}

char32_t fromUtf32be(std::string_view bytes) {
  char32_t codePoint = 0;
  for (const char byte : bytes) {
    codePoint = (codePoint << 8) | static_cast<unsigned char>(byte);
  }
  return codePoint;
}

class Cp737AgainstIconv : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(toUtf32.ok()) << "iconv lacks CP737";
    ASSERT_TRUE(toUtf8.ok());
    fromUtf32.emplace("CP737", "UTF-32BE");
    ASSERT_TRUE(fromUtf32->ok());
  }
  Converter toUtf32{"UTF-32BE", "CP737"};
  Converter toUtf8{"UTF-8", "CP737"};
  std::optional<Converter> fromUtf32;
};

TEST_F(Cp737AgainstIconv, EveryCodeToUnicode) {
  for (int code = 0; code < 256; ++code) {
    const std::string byte(1, static_cast<char>(code));
    const auto utf32 = toUtf32.convert(byte);
    ASSERT_TRUE(utf32.has_value()) << "code " << code;
    ASSERT_EQ(utf32->size(), 4u) << "code " << code;
    EXPECT_EQ(static_cast<std::uint32_t>(fromUtf32be(*utf32)),
              static_cast<std::uint32_t>(cp737ToUnicode[code]))
        << "code " << code;
    EXPECT_EQ(toUtf8.convert(byte), utf8FromCp737(byte)) << "code " << code;
  }
}

TEST_F(Cp737AgainstIconv, EveryTableCharacterBackToItsCode) {
  for (int code = 0; code < 256; ++code) {
    const char32_t codePoint = cp737ToUnicode[code];
    const std::string expected(1, static_cast<char>(code));
    EXPECT_EQ(fromUtf32->convert(utf32be(codePoint)), expected)
        << "code " << code;
    EXPECT_EQ(unicodeToCp737(codePoint), static_cast<unsigned char>(code))
        << "code " << code;
    std::string utf8;
    appendUtf8(utf8, codePoint);
    EXPECT_EQ(cp737FromUtf8(utf8), expected) << "code " << code;
  }
}

TEST(Cp737, AllCodesSurviveTheRoundTripThroughUtf8) {
  std::string all;
  for (int code = 0; code < 256; ++code) {
    all += static_cast<char>(code);
  }
  EXPECT_EQ(cp737FromUtf8(utf8FromCp737(all)), all);
}

TEST(Cp737, CompileTimeAndRunTimeConversionsAgree) {
  constexpr auto header = cp737("Κυ Δε Τρ Τε Πέ Πα Σά");
  EXPECT_EQ(cp737FromUtf8("Κυ Δε Τρ Τε Πέ Πα Σά"), header.view());
  EXPECT_EQ(utf8FromCp737(header), "Κυ Δε Τρ Τε Πέ Πα Σά");
}

TEST(Cp737, CharactersOutsideTheCodePageBecomeTheReplacement) {
  struct Case {
    std::string_view utf8;
    std::string_view expected;
  } const cases[] = {
      {"€", "?"},            // three bytes, not in the code page
      {"é", "?"},            // two bytes, Latin
      {"ΐ", "?"},            // Greek, but not in the code page
      {"😀", "?"},            // four bytes
      {"Α€Β", "\x80?\x81"},  // the neighbours are kept
      {"\x80"
       "A",
       "?A"},         // a lone continuation byte
      {"\xCE", "?"},  // cut off at the end
      {"\xCE"
       "A",
       "?A"},                 // cut off before an ASCII letter
      {"\xFF", "?"},          // never a UTF-8 byte
      {"\xC0\x80", "?"},      // NUL in an overlong form
      {"\xC1\x81", "?"},      // 'A' in an overlong form
      {"\xE0\x80\x9B", "?"},  // Esc in an overlong form
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp737FromUtf8(c.utf8), c.expected) << c.utf8;
  }
  EXPECT_EQ(cp737FromUtf8("€", '_'), "_");
}

}  // namespace
}  // namespace diarkes
