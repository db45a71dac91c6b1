#include "console/terminal/text_encoding.hpp"

#include <iconv.h>

#include <cctype>

#include "text/cp737.hpp"

namespace diarkes {

namespace {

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

// A byte the terminal may be sent as part of a character: not a C0 or C1
// control (0x80..0x9F act as controls on 8-bit terminals) and not DEL.
bool showableByte(unsigned char byte) {
  return byte >= 0x20 && byte != 0x7F && (byte < 0x80 || byte > 0x9F);
}

// One conversion through an open iconv descriptor, with the shift state
// reset before and flushed after, so stateful encodings show their escapes
// and are refused by the one-byte rule.
std::string convert(iconv_t cd, std::string in) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char buffer[16];
  char* inPtr = in.data();
  std::size_t inLeft = in.size();
  char* outPtr = buffer;
  std::size_t outLeft = sizeof buffer;
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) ==
          static_cast<std::size_t>(-1) ||
      iconv(cd, nullptr, nullptr, &outPtr, &outLeft) ==
          static_cast<std::size_t>(-1)) {
    return {};
  }
  return std::string(buffer, outPtr);
}

}  // namespace

TextEncoding TextEncoding::utf8() {
  TextEncoding encoding;
  encoding.utf8_ = true;
  for (std::size_t code = 0; code < encoding.cells_.size(); ++code) {
    const bool control = code < 0x20 || code == 0x7F;
    appendUtf8(encoding.cells_[code], control ? U'?' : cp737ToUnicode[code]);
  }
  return encoding;
}

TextEncoding TextEncoding::forCodeset(std::string_view codeset) {
  if (namesUtf8(codeset)) {
    return utf8();
  }
  TextEncoding encoding;
  for (std::size_t code = 0; code < encoding.cells_.size(); ++code) {
    const bool ascii = code >= 0x20 && code < 0x7F;
    encoding.cells_[code] =
        ascii ? std::string(1, static_cast<char>(code)) : "?";
  }
  const std::string name(codeset);
  const iconv_t toTerminal = iconv_open(name.c_str(), "UTF-8");
  const iconv_t fromTerminal = iconv_open("UTF-8", name.c_str());
  if (toTerminal != reinterpret_cast<iconv_t>(-1)) {
    for (std::size_t code = 0x80; code < encoding.cells_.size(); ++code) {
      std::string utf8;
      appendUtf8(utf8, cp737ToUnicode[code]);
      const std::string bytes = convert(toTerminal, utf8);
      // Only one showable byte per cell: anything longer would not fill
      // exactly one cell, or might carry control bytes.
      if (bytes.size() == 1 &&
          showableByte(static_cast<unsigned char>(bytes[0]))) {
        encoding.cells_[code] = bytes;
      }
    }
    iconv_close(toTerminal);
  }
  if (fromTerminal != reinterpret_cast<iconv_t>(-1)) {
    for (std::size_t byte = 0x80; byte < encoding.input_.size(); ++byte) {
      const std::string utf8 =
          convert(fromTerminal, std::string(1, static_cast<char>(byte)));
      const std::string code = cp737FromUtf8(utf8, '\0');
      if (code.size() == 1 && static_cast<unsigned char>(code[0]) >= 0x80) {
        encoding.input_[byte] = static_cast<unsigned char>(code[0]);
      }
    }
    iconv_close(fromTerminal);
  }
  return encoding;
}

bool TextEncoding::isUtf8() const { return utf8_; }

std::string_view TextEncoding::cellBytes(unsigned char cp737Code) const {
  return cells_[cp737Code];
}

std::optional<unsigned char> TextEncoding::cp737FromInputByte(
    unsigned char byte) const {
  if (utf8_ || byte < 0x80 || input_[byte] == 0) {
    return std::nullopt;
  }
  return input_[byte];
}

}  // namespace diarkes
