#include "text/text_encoding.hpp"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>

#include "text/cp737.hpp"
#include "text/utf8.hpp"

namespace diarkes {

namespace {

// A codeset name folded for comparison: upper case, without '-' and '_'.
std::string foldedName(std::string_view codeset) {
  std::string folded;
  for (const char c : codeset) {
    if (c != '-' && c != '_') {
      folded += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return folded;
}

// "UTF-8", "utf8", "UTF_8" all name UTF-8.
bool namesUtf8(std::string_view codeset) {
  return foldedName(codeset) == "UTF8";
}

// ASCII under the names locales and users give it.
bool namesAscii(std::string_view codeset) {
  const std::string folded = foldedName(codeset);
  return folded == "ANSIX3.41968" || folded == "ASCII" || folded == "USASCII";
}

// A plain codeset name: iconv reads more than the name from "/" and ","
// (conversion options), and "" means the current locale's codeset to it.
bool plainCodesetName(std::string_view codeset) {
  if (codeset.empty()) {
    return false;
  }
  return std::ranges::all_of(codeset, [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' ||
           c == '_' || c == '.' || c == ':';
  });
}

bool iconvKnows(const std::string& codeset) {
  if (!plainCodesetName(codeset)) {
    return false;
  }
  const iconv_t cd = iconv_open(codeset.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    return false;
  }
  iconv_close(cd);
  return true;
}

// The codeset part of a locale name: "el_GR.ISO-8859-7@euro" gives
// "ISO-8859-7"; a name without a dot gives "".
std::string_view codesetOfLocaleName(std::string_view name) {
  const auto dot = name.find('.');
  if (dot == std::string_view::npos) {
    return {};
  }
  name.remove_prefix(dot + 1);
  return name.substr(0, name.find('@'));
}

// The code point of a text of exactly one well-formed UTF-8 character (as
// iconv gives it); 0 otherwise.
char32_t singleCodePoint(std::string_view utf8) {
  if (utf8.empty()) {
    return 0;
  }
  const Utf8Char c = decodeUtf8Char(utf8);
  return c.status == Utf8Status::complete && c.length == utf8.size()
             ? c.codePoint
             : 0;
}

// C0 and C1 controls and DEL.
bool isControlCodePoint(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// True for the UTF-8 form of a C0 control, DEL or a C1 control.
bool isControlCharacter(std::string_view utf8) {
  const Utf8Char c = utf8.empty() ? Utf8Char{} : decodeUtf8Char(utf8);
  return c.status == Utf8Status::complete && c.length == utf8.size() &&
         isControlCodePoint(c.codePoint);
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

// The next character of a UTF-8 text from `at`, moving `at` past it; 0xFFFD
// for a byte that starts no well-formed character, which moves one byte, so
// that each such byte is shown as one stand-in.
char32_t nextCodePoint(std::string_view utf8, std::size_t& at) {
  const Utf8Char c = decodeUtf8Char(utf8.substr(at));
  if (c.status != Utf8Status::complete) {
    ++at;
    return 0xFFFD;
  }
  at += c.length;
  return c.codePoint;
}

// What a byte that starts a character tells of it, for the output's runs
// of characters that pass as they are: 1, a printable ASCII character or a
// line feed; 2, the lead of a two-byte character above U+00BF (C3..DF),
// which passes to a UTF-8 output when a continuation byte follows; 0, any
// other byte, whose character the full decoder reads (the C1 controls are
// C2 80..C2 9F, so every lead C2 goes there).
constexpr std::array<unsigned char, 256> passingLeads = [] {
  std::array<unsigned char, 256> leads{};
  for (std::size_t byte = 0; byte < leads.size(); ++byte) {
    if ((byte >= 0x20 && byte < 0x7F) || byte == '\n') {
      leads[byte] = 1;
    } else if (byte >= 0xC3 && byte <= 0xDF) {
      leads[byte] = 2;
    }
  }
  return leads;
}();

// Where the run of characters from `at` that pass as they are ends, read
// by their lead bytes without decoding. The character the run stops at is
// left to the full decoder.
std::size_t endOfPassingRun(std::string_view utf8, std::size_t at,
                            bool toUtf8) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t size = utf8.size();
  while (at < size) {
    const unsigned char lead = passingLeads[bytes[at]];
    if (lead == 1) {
      ++at;
      continue;
    }
    if (lead == 0 || !toUtf8 || at + 1 >= size ||
        (bytes[at + 1] & 0xC0U) != 0x80U) {
      break;
    }
    at += 2;
  }
  return at;
}

// True when the text is made of printable ASCII characters, line feeds and
// well-formed two-byte characters above U+009F only: every answer of the
// command line that has no rarer character (most of Greek is two bytes) and
// passes to a UTF-8 output as it stands. The check looks at each byte and
// the byte before it with no branch, so that the compiler can run it over
// many bytes at a time: the output of a long answer is checked for the cost
// of a copy instead of a decoding (a month of feasts, ten thousand bytes,
// would take more instructions to decode than the rest of its answer).
// With printable ASCII, leads C2..DF and continuation bytes alone, a text
// is well-formed exactly when a continuation byte follows each lead and no
// other byte; C2 80..C2 9F are the C1 controls, refused.
bool passesToUtf8AsIs(std::string_view text) {
  using Bit = unsigned char;  // a test's 0 or 1, a byte wide like the text
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  const auto isLead = [](unsigned char byte) {
    return static_cast<Bit>(static_cast<unsigned char>(byte - 0xC2U) < 0x1EU);
  };
  const auto isContinuation = [](unsigned char byte) {
    return static_cast<Bit>((byte & 0xC0U) == 0x80U);
  };
  const auto isPlain = [](unsigned char byte) {
    return static_cast<Bit>(
        static_cast<Bit>(static_cast<unsigned char>(byte - 0x20U) < 0x5FU) |
        static_cast<Bit>(byte == '\n'));
  };
  if (size == 0) {
    return true;
  }
  Bit refused = static_cast<Bit>((isPlain(bytes[0]) | isLead(bytes[0])) ^ 1U);
  for (std::size_t at = 1; at < size; ++at) {
    const unsigned char byte = bytes[at];
    const unsigned char before = bytes[at - 1];
    const auto known =
        static_cast<Bit>(isPlain(byte) | isLead(byte) | isContinuation(byte));
    const auto misplaced =
        static_cast<Bit>(isContinuation(byte) ^ isLead(before));
    const auto control = static_cast<Bit>(static_cast<Bit>(before == 0xC2U) &
                                          static_cast<Bit>(byte < 0xA0U));
    refused |= static_cast<Bit>((known ^ 1U) | misplaced | control);
  }
  return refused == 0 && isLead(bytes[size - 1]) == 0;
}

// Letters to show in place of one an encoding lacks, the closest first:
// the diaeresis kept before the accent, then the plain vowel.
std::array<char32_t, 2> standIns(char32_t c) {
  switch (c) {
    case U'ΐ':
      return {U'ϊ', U'ι'};
    case U'ΰ':
      return {U'ϋ', U'υ'};
    case U'ά':
      return {U'α', 0};
    case U'έ':
      return {U'ε', 0};
    case U'ή':
      return {U'η', 0};
    case U'ί':
    case U'ϊ':
      return {U'ι', 0};
    case U'ό':
      return {U'ο', 0};
    case U'ύ':
    case U'ϋ':
      return {U'υ', 0};
    case U'ώ':
      return {U'ω', 0};
    case U'Ά':
      return {U'Α', 0};
    case U'Έ':
      return {U'Ε', 0};
    case U'Ή':
      return {U'Η', 0};
    case U'Ί':
    case U'Ϊ':
      return {U'Ι', 0};
    case U'Ό':
      return {U'Ο', 0};
    case U'Ύ':
    case U'Ϋ':
      return {U'Υ', 0};
    case U'Ώ':
      return {U'Ω', 0};
    default:
      return {0, 0};
  }
}

}  // namespace

constexpr std::array<TextEncoding::CellBytes, 256> TextEncoding::utf8Cells() {
  std::array<CellBytes, 256> cells{};
  for (std::size_t code = 0; code < cells.size(); ++code) {
    const bool control = code < 0x20 || code == 0x7F;
    char bytes[4]{};
    const std::size_t length =
        encodeUtf8(control ? U'?' : cp737ToUnicode[code], bytes);
    for (std::size_t i = 0; i < length; ++i) {
      cells[code].bytes[i] = bytes[i];
    }
    cells[code].length = static_cast<unsigned char>(length);
  }
  return cells;
}

TextEncoding TextEncoding::utf8() {
  static constexpr std::array<CellBytes, 256> cells = utf8Cells();
  TextEncoding encoding;
  encoding.utf8_ = true;
  encoding.cells_ = cells;
  return encoding;
}

TextEncoding TextEncoding::forCodeset(std::string_view codeset) {
  if (namesUtf8(codeset)) {
    return utf8();
  }
  TextEncoding encoding;
  for (std::size_t code = 0; code < encoding.cells_.size(); ++code) {
    const bool ascii = code >= 0x20 && code < 0x7F;
    const char byte = ascii ? static_cast<char>(code) : '?';
    encoding.setCell(code, std::string_view(&byte, 1));
  }
  if (!plainCodesetName(codeset)) {
    return encoding;
  }
  const std::string name(codeset);
  // What each byte >= 128 means in the codeset, as UTF-8; "" where it
  // means nothing on its own.
  std::array<std::string, 256> meaning;
  const iconv_t fromTerminal = iconv_open("UTF-8", name.c_str());
  if (fromTerminal != reinterpret_cast<iconv_t>(-1)) {
    for (std::size_t byte = 0x80; byte < meaning.size(); ++byte) {
      meaning[byte] =
          convert(fromTerminal, std::string(1, static_cast<char>(byte)));
      encoding.inputUnicode_[byte] = singleCodePoint(meaning[byte]);
      const std::string code = cp737FromUtf8(meaning[byte], '\0');
      if (code.size() == 1 && static_cast<unsigned char>(code[0]) >= 0x80) {
        encoding.input_[byte] = static_cast<unsigned char>(code[0]);
      }
    }
    iconv_close(fromTerminal);
  }
  // A byte may be sent as part of a character when it is no control in the
  // codeset: C0 and DEL never, 0x80..0x9F where the codeset makes them C1
  // controls (ISO-8859-x) but not where they are letters (CP737, CP1253).
  const auto showable = [&meaning](unsigned char byte) {
    if (byte < 0x80) {
      return byte >= 0x20 && byte != 0x7F;
    }
    return !meaning[byte].empty() && !isControlCharacter(meaning[byte]);
  };
  const iconv_t toTerminal = iconv_open(name.c_str(), "UTF-8");
  if (toTerminal != reinterpret_cast<iconv_t>(-1)) {
    for (std::size_t code = 0x80; code < encoding.cells_.size(); ++code) {
      std::string utf8;
      appendUtf8(utf8, cp737ToUnicode[code]);
      const std::string bytes = convert(toTerminal, utf8);
      // Only one showable byte per cell: anything longer would not fill
      // exactly one cell, or might carry control bytes.
      if (bytes.size() == 1 && showable(static_cast<unsigned char>(bytes[0]))) {
        encoding.setCell(code, bytes);
      }
    }
    iconv_close(toTerminal);
  }
  return encoding;
}

bool TextEncoding::isUtf8() const { return utf8_; }

bool TextEncoding::passesAsIs(std::string_view utf8) const {
  return utf8_ && passesToUtf8AsIs(utf8);
}

std::string TextEncoding::textBytes(std::string_view utf8) const {
  std::string bytes;
  bytes.reserve(utf8.size());
  // Characters that pass as they are (a line feed, and any other character
  // this encoding writes as its UTF-8 bytes) are copied a run at a time,
  // from run up to the next character that needs a byte of its own.
  std::size_t run = 0;
  std::size_t at = 0;
  while (at < utf8.size()) {
    at = endOfPassingRun(utf8, at, utf8_);
    if (at == utf8.size()) {
      break;
    }
    const std::size_t start = at;
    const char32_t c = nextCodePoint(utf8, at);
    const bool shownAsQuestionMark =
        c != U'\n' && (isControlCodePoint(c) || c == 0xFFFD);
    if (!shownAsQuestionMark && (c < 0x80 || utf8_)) {
      continue;
    }
    bytes.append(utf8.substr(run, start - run));
    bytes += shownAsQuestionMark ? '?' : byteFor(c);
    run = at;
  }
  bytes.append(utf8.substr(run));
  return bytes;
}

char TextEncoding::byteFor(char32_t codePoint) const {
  const auto find = [this](char32_t wanted) -> char {
    // Bytes 0x80 to 0x9F are C1 controls in ISO-8859-x: never sent.
    for (std::size_t byte = 0xA0; byte < inputUnicode_.size(); ++byte) {
      if (inputUnicode_[byte] == wanted) {
        return static_cast<char>(byte);
      }
    }
    for (std::size_t byte = 0x80; byte < 0xA0; ++byte) {
      if (inputUnicode_[byte] == wanted && wanted > 0x9F) {
        return static_cast<char>(byte);
      }
    }
    return '\0';
  };
  if (const char byte = find(codePoint)) {
    return byte;
  }
  for (const char32_t standIn : standIns(codePoint)) {
    if (standIn == 0) {
      break;
    }
    if (const char byte = find(standIn)) {
      return byte;
    }
  }
  return '?';
}

std::string_view TextEncoding::cellBytes(unsigned char cp737Code) const {
  const CellBytes& cell = cells_[cp737Code];
  return {cell.bytes.data(), cell.length};
}

void TextEncoding::setCell(std::size_t code, std::string_view bytes) {
  CellBytes& cell = cells_[code];
  if (bytes.size() > cell.bytes.size()) {
    bytes = "?";
  }
  std::copy(bytes.begin(), bytes.end(), cell.bytes.begin());
  cell.length = static_cast<unsigned char>(bytes.size());
}

std::optional<unsigned char> TextEncoding::cp737FromInputByte(
    unsigned char byte) const {
  if (utf8_ || byte < 0x80 || input_[byte] == 0) {
    return std::nullopt;
  }
  return input_[byte];
}

std::optional<char32_t> TextEncoding::unicodeFromInputByte(
    unsigned char byte) const {
  if (utf8_ || byte < 0x80 || inputUnicode_[byte] == 0) {
    return std::nullopt;
  }
  return inputUnicode_[byte];
}

std::string chooseCodeset(const LocaleFacts& facts) {
  constexpr std::string_view utf8 = "UTF-8";
  if (facts.localeSet) {
    if (facts.codeset.empty() || namesAscii(facts.codeset)) {
      return std::string(utf8);
    }
    return std::string(facts.codeset);
  }
  // The locale named is not installed: the first variable set is the one
  // setlocale read, and its codeset is still what the user asked for.
  std::string codeset(codesetOfLocaleName(characterTypeLocaleName(facts)));
  // UTF-8 needs no iconv, which would load its module list to say so.
  if (codeset.empty() || namesUtf8(codeset) || namesAscii(codeset) ||
      !iconvKnows(codeset)) {
    return std::string(utf8);
  }
  return codeset;
}

std::string_view characterTypeLocaleName(const LocaleFacts& facts) {
  for (const std::string_view name : {facts.lcAll, facts.lcCtype, facts.lang}) {
    if (!name.empty()) {
      return name;
    }
  }
  return {};
}

bool nameSettlesUtf8(std::string_view localeName) {
  return localeName.empty() || localeName == "C" || localeName == "POSIX" ||
         namesUtf8(codesetOfLocaleName(localeName));
}

std::string localeCodeset() {
  const auto variable = [](const char* name) -> std::string_view {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
  };
  LocaleFacts facts;
  facts.lcAll = variable("LC_ALL");
  facts.lcCtype = variable("LC_CTYPE");
  facts.lang = variable("LANG");
  // The locale (its files, the alias list, the converters' cache) is read
  // only where its name leaves the codeset open.
  if (nameSettlesUtf8(characterTypeLocaleName(facts))) {
    return "UTF-8";
  }
  facts.localeSet = std::setlocale(LC_CTYPE, "") != nullptr;
  const std::string codeset = nl_langinfo(CODESET);
  facts.codeset = codeset;
  return chooseCodeset(facts);
}

TextEncoding localeEncoding() {
  return TextEncoding::forCodeset(localeCodeset());
}

}  // namespace diarkes
