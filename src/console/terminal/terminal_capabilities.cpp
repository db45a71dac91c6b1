// Reading the terminfo entry. Only this file includes <term.h>: its macros
// (lines, columns, bell, ...) would clash with ordinary names elsewhere.
#include "console/terminal/terminal_capabilities.hpp"

#include <term.h>
// <term.h> names every capability as a macro; this one clashes with ours.
#undef bell

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

namespace diarkes {
namespace {

struct StringCapability {
  Capability capability;
  const char* name;
};

constexpr StringCapability stringCapabilities[] = {
    {Capability::cursorAddress, "cup"},
    {Capability::cursorHome, "home"},
    {Capability::clearScreen, "clear"},
    {Capability::clearToLineEnd, "el"},
    {Capability::repeatCharacter, "rep"},
    {Capability::cursorRight, "cuf1"},
    {Capability::cursorRightBy, "cuf"},
    {Capability::carriageReturn, "cr"},
    {Capability::cursorDown, "cud1"},
    {Capability::cursorHide, "civis"},
    {Capability::cursorShow, "cnorm"},
    {Capability::attributesOff, "sgr0"},
    {Capability::foreground, "setaf"},
    {Capability::background, "setab"},
    {Capability::keypadOn, "smkx"},
    {Capability::keypadOff, "rmkx"},
    {Capability::autoMarginsOn, "smam"},
    {Capability::autoMarginsOff, "rmam"},
    {Capability::bell, "bel"},
};
static_assert(std::size(stringCapabilities) == capabilityCount);

struct KeyCapability {
  const char* name;
  unsigned char scanCode;
};

constexpr KeyCapability keyCapabilities[] = {
    {"kcuu1", scan::up},    {"kcud1", scan::down},   {"kcub1", scan::left},
    {"kcuf1", scan::right}, {"khome", scan::home},   {"kend", scan::end},
    {"kpp", scan::pageUp},  {"knp", scan::pageDown}, {"kich1", scan::insert},
    {"kdch1", scan::del},   {"kf1", scan::f1},       {"kf2", scan::f1 + 1},
    {"kf3", scan::f1 + 2},  {"kf4", scan::f1 + 3},   {"kf5", scan::f1 + 4},
    {"kf6", scan::f1 + 5},  {"kf7", scan::f1 + 6},   {"kf8", scan::f1 + 7},
    {"kf9", scan::f1 + 8},  {"kf10", scan::f10},     {"kf11", scan::f11},
    {"kf12", scan::f12},
};

// tigetstr gives nullptr for an absent string and (char*)-1 for a name that
// is not a string capability; both count as absent.
std::string readString(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
    return {};
  }
  return value;
}

// Removes padding ("$<5>", "$<2/>", "$<1.5*>"): the
// terminals we meet need no delays, and the text must not reach the screen.
std::string withoutPadding(std::string_view text) {
  std::string result;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      std::size_t j = i + 2;
      while (j < text.size() &&
             ((text[j] >= '0' && text[j] <= '9') || text[j] == '.' ||
              text[j] == '*' || text[j] == '/')) {
        ++j;
      }
      if (j < text.size() && text[j] == '>' && j > i + 2) {
        i = j + 1;
        continue;
      }
    }
    result += text[i];
    ++i;
  }
  return result;
}

std::string setupError(int result, const char* terminalType) {
  std::string name = terminalType != nullptr ? terminalType : "";
  switch (result) {
    case 0:
      if (name.empty()) {
        return "TERM is not set";
      }
      return "unknown terminal type \"" + name + "\"";
    case -1:
      return "the terminfo database could not be found";
    default:
      return "the terminal type \"" + name + "\" cannot be used";
  }
}

// Reads one "%..." step of a field at text[i]: a constant pushed ("%{12}",
// "%'c'") and added or taken away ("%+", "%-"). False when text[i] is not
// such a step; i moves past it otherwise.
bool readOffset(std::string_view text, std::size_t& i, int& offset) {
  std::size_t j = i;
  int constant = 0;
  if (text.substr(j, 2) == "%{") {
    j += 2;
    const std::size_t digits = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9' &&
           j - digits < 4) {
      constant = constant * 10 + (text[j] - '0');
      ++j;
    }
    if (j == digits || j >= text.size() || text[j] != '}') {
      return false;
    }
    ++j;
  } else if (text.substr(j, 2) == "%'" && j + 3 < text.size() &&
             text[j + 3] == '\'') {
    constant = static_cast<unsigned char>(text[j + 2]);
    j += 4;
  } else {
    return false;
  }
  if (text.substr(j, 2) == "%+") {
    offset += constant;
  } else if (text.substr(j, 2) == "%-") {
    offset -= constant;
  } else {
    return false;
  }
  i = j + 2;
  return true;
}

// Decimal digits of value, with the sign, as printf's "%d" writes them.
std::size_t decimalLength(int value) {
  std::size_t length = value < 0 ? 2 : 1;
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value)
                                 : static_cast<unsigned>(value);
  while (magnitude >= 10) {
    magnitude /= 10;
    ++length;
  }
  return length;
}

// The shortest of the strings that start at starts (one more: the end).
std::size_t shortest(const std::vector<std::uint32_t>& starts) {
  std::size_t length = static_cast<std::size_t>(-1);
  for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
    length = std::min<std::size_t>(length, starts[k + 1] - starts[k]);
  }
  return length;
}

constexpr std::size_t noCharacter = static_cast<std::size_t>(-1);

// Appends rep of count with a blank where its character goes and gives that
// place within the string; noCharacter, and out in any state, where the
// character is not exactly one field written as itself (then the interpreter
// fills rep in) or the count's field cannot be written.
std::size_t composeRepeat(std::string& out, const ParameterTemplate& shape,
                          int count) {
  const std::size_t start = out.size();
  std::size_t at = noCharacter;
  for (int k = 0; k < shape.pieceCount; ++k) {
    const auto& piece = shape.pieces[static_cast<std::size_t>(k)];
    out += piece.literal;
    if (piece.parameter == 0) {
      if (at != noCharacter || !piece.character || piece.offset != 0) {
        return noCharacter;
      }
      at = out.size() - start;
      out += ' ';
    } else if (piece.parameter == 1) {
      ParameterTemplate field;
      field.pieces[0] = piece;
      field.pieces[0].literal = {};
      field.pieceCount = 1;
      if (!appendComposed(out, field, 0, count)) {
        return noCharacter;
      }
    }
  }
  return at <= 0xFF ? at : noCharacter;
}

}  // namespace

std::optional<ParameterTemplate> parameterTemplate(
    std::string_view capability) {
  if (capability.empty()) {
    return std::nullopt;
  }
  ParameterTemplate shape;
  auto addPiece = [&shape](ParameterTemplate::Piece piece) {
    if (shape.pieceCount == ParameterTemplate::maxPieces) {
      return false;
    }
    shape.pieces[static_cast<std::size_t>(shape.pieceCount++)] = piece;
    return true;
  };
  int increments = 0;  // "%i" adds one to both parameters from there on
  std::size_t literal = 0;
  std::size_t i = 0;
  while (i < capability.size()) {
    if (capability[i] != '%') {
      ++i;
      continue;
    }
    ParameterTemplate::Piece piece;
    piece.literal = capability.substr(literal, i - literal);
    if (capability.substr(i, 2) == "%i") {
      ++increments;
      i += 2;
    } else {
      if (i + 2 >= capability.size() || capability[i + 1] != 'p' ||
          (capability[i + 2] != '1' && capability[i + 2] != '2')) {
        return std::nullopt;
      }
      piece.parameter = capability[i + 2] - '1';
      piece.offset = increments;
      i += 3;
      while (readOffset(capability, i, piece.offset)) {
      }
      if (capability.substr(i, 2) == "%d") {
        piece.character = false;
      } else if (capability.substr(i, 2) == "%c") {
        piece.character = true;
      } else {
        return std::nullopt;
      }
      i += 2;
    }
    if (!addPiece(piece)) {
      return std::nullopt;
    }
    literal = i;
  }
  if (literal < capability.size() &&
      !addPiece({capability.substr(literal), -1, 0, false})) {
    return std::nullopt;
  }
  return shape;
}

std::size_t composedLength(const ParameterTemplate& shape, int first,
                           int second) {
  std::size_t length = 0;
  for (int k = 0; k < shape.pieceCount; ++k) {
    const auto& piece = shape.pieces[static_cast<std::size_t>(k)];
    length += piece.literal.size();
    if (piece.parameter < 0) {
      continue;
    }
    const int value = (piece.parameter == 0 ? first : second) + piece.offset;
    if (!piece.character) {
      length += decimalLength(value);
    } else if (value >= 1 && value <= 255) {
      length += 1;
    } else {
      return 0;
    }
  }
  return length;
}

bool appendComposed(std::string& out, const ParameterTemplate& shape, int first,
                    int second) {
  if (composedLength(shape, first, second) == 0) {
    return false;
  }
  for (int k = 0; k < shape.pieceCount; ++k) {
    const auto& piece = shape.pieces[static_cast<std::size_t>(k)];
    out += piece.literal;
    if (piece.parameter < 0) {
      continue;
    }
    const int value = (piece.parameter == 0 ? first : second) + piece.offset;
    if (piece.character) {
      out += static_cast<char>(value);
    } else {
      char digits[12];
      const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
      out.append(digits, end);
    }
  }
  return true;
}

PreparedMoves prepareMoves(const TerminalCapabilities& capabilities) {
  PreparedMoves moves;
  const std::string& cup = capabilities.get(Capability::cursorAddress);
  if (const auto shape = parameterTemplate(cup)) {
    moves.address.reserve(PreparedMoves::rowCount * PreparedMoves::columnCount +
                          1);
    moves.bytes.reserve(PreparedMoves::rowCount * PreparedMoves::columnCount *
                        8);
    bool complete = true;
    for (int row = 0; row < PreparedMoves::rowCount && complete; ++row) {
      for (int column = 0; column < PreparedMoves::columnCount && complete;
           ++column) {
        moves.address.push_back(static_cast<std::uint32_t>(moves.bytes.size()));
        complete = appendComposed(moves.bytes, *shape, row, column);
      }
    }
    moves.address.push_back(static_cast<std::uint32_t>(moves.bytes.size()));
    if (complete) {
      moves.addressSource = cup;
      moves.addressMinimum = shortest(moves.address);
    } else {
      moves.address.clear();
      moves.bytes.clear();
    }
  }
  const std::string& cuf = capabilities.get(Capability::cursorRightBy);
  if (const auto shape = parameterTemplate(cuf)) {
    const std::size_t start = moves.bytes.size();
    std::vector<std::uint32_t> starts;
    bool complete = true;
    for (int count = 1; count <= PreparedMoves::columnCount && complete;
         ++count) {
      starts.push_back(static_cast<std::uint32_t>(moves.bytes.size()));
      complete = appendComposed(moves.bytes, *shape, count);
    }
    starts.push_back(static_cast<std::uint32_t>(moves.bytes.size()));
    if (complete) {
      moves.rightByMinimum = shortest(starts);
      moves.rightBy = std::move(starts);
      moves.rightBySource = cuf;
    } else {
      moves.bytes.resize(start);
    }
  }
  const std::string& rep = capabilities.get(Capability::repeatCharacter);
  if (const auto shape = parameterTemplate(rep)) {
    const std::size_t start = moves.bytes.size();
    std::vector<std::uint32_t> starts;
    std::vector<std::uint8_t> characterAt;
    bool complete = true;
    for (int count = 1; count <= PreparedMoves::columnCount && complete;
         ++count) {
      starts.push_back(static_cast<std::uint32_t>(moves.bytes.size()));
      const std::size_t at = composeRepeat(moves.bytes, *shape, count);
      complete = at != noCharacter;
      characterAt.push_back(static_cast<std::uint8_t>(at));
    }
    starts.push_back(static_cast<std::uint32_t>(moves.bytes.size()));
    if (complete) {
      moves.repeatMinimum = shortest(starts);
      moves.repeat = std::move(starts);
      moves.repeatCharacterAt = std::move(characterAt);
      moves.repeatSource = rep;
    } else {
      moves.bytes.resize(start);
    }
  }
  return moves;
}

bool loadCapabilities(const char* terminalType, int fd,
                      TerminalCapabilities& capabilities, std::string& error) {
  if (terminalType == nullptr) {
    terminalType = std::getenv("TERM");
  }
  if (terminalType == nullptr || *terminalType == '\0') {
    error = setupError(0, nullptr);
    return false;
  }
  TERMINAL* previous = cur_term;
  int result = 0;
  if (setupterm(terminalType, fd, &result) != 0) {
    error = setupError(result, terminalType);
    return false;
  }
  if (previous != nullptr && previous != cur_term) {
    del_curterm(previous);
  }
  if (tigetflag("hc") > 0) {
    error = "the terminal type \"" + std::string(terminalType) +
            "\" is a hard-copy terminal";
    return false;
  }

  TerminalCapabilities loaded;
  for (const auto& [capability, name] : stringCapabilities) {
    loaded.strings[static_cast<std::size_t>(capability)] =
        withoutPadding(readString(name));
  }
  if (!loaded.has(Capability::cursorAddress)) {
    error = "the terminal type \"" + std::string(terminalType) +
            "\" cannot move the cursor";
    return false;
  }
  loaded.autoMargins = tigetflag("am") > 0;
  loaded.newlineGlitch = tigetflag("xenl") > 0;
  int colors = tigetnum("colors");
  loaded.colors = colors > 0 ? colors : 0;
  for (const auto& [name, scanCode] : keyCapabilities) {
    std::string bytes = withoutPadding(readString(name));
    if (!bytes.empty()) {
      loaded.keys.emplace_back(std::move(bytes), Key{0, scanCode});
    }
  }
  // F13 and beyond are F keys with Shift, Ctrl or Alt, mapped differently
  // on each terminal, so they have no PC scan code here; they are still
  // keys, which tells xterm's Shift+F3 ("CSI 1 ; 2 R") from a report.
  for (int number = 13; number <= 63; ++number) {
    std::string bytes =
        withoutPadding(readString(("kf" + std::to_string(number)).c_str()));
    if (!bytes.empty()) {
      loaded.keys.emplace_back(std::move(bytes), Key{0, scan::unknown});
    }
  }
  loaded.moves = prepareMoves(loaded);
  capabilities = std::move(loaded);
  return true;
}

std::string parameterized(const std::string& capability, int first,
                          int second) {
  if (capability.empty()) {
    return {};
  }
  const char* result = tiparm(capability.c_str(), first, second);
  if (result == nullptr) {
    return {};
  }
  return result;
}

}  // namespace diarkes
