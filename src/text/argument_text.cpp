#include "text/argument_text.hpp"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace diarkes {

namespace {

constexpr std::string_view standIn = "\xEF\xBF\xBD";  // U+FFFD

// "UTF-8", "utf8", "UTF_8" all name UTF-8.
bool namesUtf8(std::string_view codeset) {
  std::string folded;
  for (const char c : codeset) {
    if (c != '-' && c != '_') {
      folded += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return folded == "UTF8";
}

// A name iconv reads as a codeset and nothing more: it reads conversion
// options from "/" and ",", and "" means the current locale's codeset.
bool plainCodesetName(std::string_view codeset) {
  return !codeset.empty() && std::ranges::all_of(codeset, [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' ||
           c == '_' || c == '.' || c == ':';
  });
}

// Valid UTF-8 with every control character in it made the stand-in.
std::string withoutControls(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    const bool c1 = byte == 0xC2 && at + 1 < utf8.size() &&
                    static_cast<unsigned char>(utf8[at + 1]) <= 0x9F;
    if (byte < 0x20 || byte == 0x7F || c1) {
      text += standIn;
      at += c1 ? 1 : 0;
    } else {
      text += utf8[at];
    }
  }
  return text;
}

// ASCII as it is, every other byte the stand-in.
std::string asciiOnly(std::string_view argument) {
  std::string text;
  for (const char c : argument) {
    if (static_cast<unsigned char>(c) < 0x80) {
      text += c;
    } else {
      text += standIn;
    }
  }
  return text;
}

// The whole argument through iconv: where a byte does not convert (EILSEQ,
// or EINVAL for a sequence cut short at the end), the stand-in takes its
// place and the conversion goes on from the next byte.
std::string converted(iconv_t cd, std::string_view argument) {
  std::string in(argument);
  std::string out;
  char* inPtr = in.data();
  std::size_t inLeft = in.size();
  char buffer[256];
  while (true) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const bool flush = inLeft == 0;
    const std::size_t result =
        flush ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft)
              : iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer, outPtr);
    if (result != static_cast<std::size_t>(-1)) {
      if (flush) {
        return out;
      }
    } else if (errno == EILSEQ || errno == EINVAL) {
      out += standIn;
      ++inPtr;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    } else if (errno != E2BIG) {
      return out + std::string(standIn);
    }
  }
}

}  // namespace

std::string argumentAsUtf8(std::string_view argument,
                           std::string_view codeset) {
  if (namesUtf8(codeset)) {
    return std::string(argument);
  }
  const std::string name(codeset);
  const iconv_t cd = plainCodesetName(codeset)
                         ? iconv_open("UTF-8", name.c_str())
                         : reinterpret_cast<iconv_t>(-1);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    return withoutControls(asciiOnly(argument));
  }
  std::string text = withoutControls(converted(cd, argument));
  iconv_close(cd);
  return text;
}

std::vector<std::string> argumentsAsUtf8(std::span<char* const> arguments,
                                         std::string_view codeset) {
  std::vector<std::string> texts;
  texts.reserve(arguments.size());
  for (const char* argument : arguments) {
    texts.push_back(argumentAsUtf8(argument, codeset));
  }
  return texts;
}

}  // namespace diarkes
