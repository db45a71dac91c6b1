#include "terminfo_screen.hpp"

#include <algorithm>
#include <cstdio>

namespace diarkes::testing {

TerminfoScreen::TerminfoScreen(const TerminalCapabilities& capabilities,
                               const TextEncoding& encoding, WindowSize window)
    : encoding_(encoding),
      window_(window),
      autoMargins_(capabilities.autoMargins),
      nodes_(1) {
  rootChildren_.fill(-1);
  const auto& get = [&](Capability capability) -> const std::string& {
    return capabilities.get(capability);
  };
  // The parameterised strings for every parameter the window allows, as
  // the terminfo interpreter makes them.
  for (int row = 0; row < window.rows; ++row) {
    for (int column = 0; column < window.columns; ++column) {
      const std::string cup =
          parameterized(get(Capability::cursorAddress), row, column);
      longestAddress_ = std::max(longestAddress_, cup.size());
      add(cup, {Kind::moveTo, row + 1, column + 1});
    }
  }
  add(get(Capability::cursorHome), {Kind::moveTo, 1, 1});
  add(get(Capability::clearScreen), {Kind::clear});
  add(get(Capability::clearToLineEnd), {Kind::clearToLineEnd});
  if (capabilities.has(Capability::repeatCharacter)) {
    for (int character = 0x20; character < 0x7F; ++character) {
      for (int count = 1; count <= window.columns; ++count) {
        add(parameterized(get(Capability::repeatCharacter), character, count),
            {Kind::repeat, character, count});
      }
    }
  }
  add(get(Capability::cursorRight), {Kind::right, 1});
  if (capabilities.has(Capability::cursorRightBy)) {
    for (int count = 1; count <= window.columns; ++count) {
      add(parameterized(get(Capability::cursorRightBy), count),
          {Kind::right, count});
    }
  }
  add(get(Capability::carriageReturn), {Kind::carriageReturn});
  add(get(Capability::cursorDown), {Kind::down});
  add(get(Capability::cursorHide), {Kind::hide});
  add(get(Capability::cursorShow), {Kind::show});
  add(get(Capability::attributesOff), {Kind::attributes});
  for (int colour = 0; colour < 8; ++colour) {
    add(parameterized(get(Capability::foreground), colour), {Kind::attributes});
    add(parameterized(get(Capability::background), colour), {Kind::attributes});
  }

  cells_.assign(window.rows, std::vector<char32_t>(window.columns, U' '));
  forgetScreen();
}

void TerminfoScreen::forgetScreen() {
  for (int row = 0; row < std::min(window_.rows, screenRows); ++row) {
    std::fill_n(cells_[row].begin(), std::min(window_.columns, screenColumns),
                unknownCell);
  }
}

// The first string given for the bytes keeps its meaning: where an entry
// gives two capabilities the same string (home and a cup of 1,1), both move
// alike.
void TerminfoScreen::add(const std::string& bytes, Action action) {
  if (bytes.empty()) {
    return;
  }
  int node = 0;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    int next = child(node, byte);
    if (next < 0) {
      next = static_cast<int>(nodes_.size());
      nodes_[node].children.emplace_back(byte, next);
      nodes_.emplace_back();
      if (node == 0) {
        rootChildren_[byte] = next;
      }
    }
    node = next;
  }
  if (nodes_[node].action < 0) {
    nodes_[node].action = static_cast<int>(actions_.size());
    actions_.push_back(action);
  }
}

int TerminfoScreen::child(int node, unsigned char byte) const {
  if (node == 0) {
    return rootChildren_[byte];
  }
  for (const auto& [key, next] : nodes_[node].children) {
    if (key == byte) {
      return next;
    }
  }
  return -1;
}

void TerminfoScreen::feed(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    // The longest string of the entry that starts here.
    int action = -1;
    std::size_t end = at;
    for (std::size_t k = at, node = 0; k < bytes.size(); ++k) {
      const int next =
          child(static_cast<int>(node), static_cast<unsigned char>(bytes[k]));
      if (next < 0) {
        break;
      }
      node = static_cast<std::size_t>(next);
      if (nodes_[node].action >= 0) {
        action = nodes_[node].action;
        end = k + 1;
      }
    }
    if (action >= 0) {
      act(actions_[action], bytes.substr(at, end - at));
      at = end;
      continue;
    }
    // Otherwise the text of one character.
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x20 || lead == 0x7F) {
      char what[64];
      std::snprintf(what, sizeof what, "control byte 0x%02X of no string",
                    lead);
      fault(what);
      ++at;
      continue;
    }
    if (!encoding_.isUtf8() || lead < 0x80) {
      write(lead < 0x80 ? char32_t{lead}
                        : encoding_.unicodeFromInputByte(lead).value_or(U'?'));
      ++at;
      continue;
    }
    std::size_t length = 1;
    while (at + length < bytes.size() && length < 4 &&
           (static_cast<unsigned char>(bytes[at + length]) & 0xC0) == 0x80) {
      ++length;
    }
    const std::vector<char32_t> decoded =
        charactersOf(std::string(bytes.substr(at, length)));
    if (decoded.size() != 1) {
      fault("malformed UTF-8");
    }
    write(decoded.front());
    at += length;
  }
}

void TerminfoScreen::act(const Action& action, std::string_view bytes) {
  const bool known = row_ > 0 && column_ > 0;
  const auto relative = [&]() {
    if (!known) {
      std::string what = "a relative move from an unknown place:";
      for (const char c : bytes) {
        char hex[8];
        std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned char>(c));
        what += hex;
      }
      fault(what);
    }
    return known;
  };
  switch (action.kind) {
    case Kind::moveTo:
      row_ = action.first;
      column_ = action.second;
      break;
    case Kind::clear:
      for (auto& row : cells_) {
        std::fill(row.begin(), row.end(), U' ');
      }
      row_ = 1;
      column_ = 1;
      break;
    case Kind::clearToLineEnd:
      if (relative()) {
        std::fill(cells_[row_ - 1].begin() + (column_ - 1),
                  cells_[row_ - 1].end(), U' ');
      }
      break;
    case Kind::repeat:
      for (int k = 0; k < action.second; ++k) {
        write(static_cast<char32_t>(action.first));
      }
      break;
    case Kind::right:
      if (relative()) {
        column_ += action.first;
        if (column_ > window_.columns) {
          fault("a move right off the window");
          row_ = column_ = 0;
        }
      }
      break;
    case Kind::carriageReturn:
      if (relative()) {
        column_ = 1;
      }
      break;
    case Kind::down:
      if (relative()) {
        if (row_ == window_.rows) {
          fault("a line feed on the last row: it scrolls");
          row_ = column_ = 0;
        } else {
          ++row_;
        }
      }
      break;
    case Kind::hide:
      visible_ = false;
      break;
    case Kind::show:
      visible_ = true;
      break;
    case Kind::attributes:
      break;
  }
}

// Text moves the cursor one column on; past the last column its place is
// unknown (a wrap, a pending wrap or no move at all, by terminal), and with
// automatic margins the bottom-right cell scrolls the window.
void TerminfoScreen::write(char32_t character) {
  if (row_ == 0 || column_ == 0) {
    fault("text where the cursor's place is unknown");
    return;
  }
  cells_[row_ - 1][column_ - 1] = character;
  if (column_ < window_.columns) {
    ++column_;
    return;
  }
  if (autoMargins_ && row_ == window_.rows) {
    fault("the bottom-right cell written: it scrolls");
  }
  row_ = column_ = 0;
}

void TerminfoScreen::disturb() {
  forgetScreen();
  row_ = column_ = 0;
  visible_ = !visible_;
}

void TerminfoScreen::fault(const std::string& what) {
  if (++faultCount_ <= 5) {
    faults_ += what + "\n";
  }
}

std::string TerminfoScreen::faults() const {
  return faultCount_ <= 5
             ? faults_
             : faults_ + "(" + std::to_string(faultCount_ - 5) + " more)\n";
}

void TerminfoScreen::rowCharacters(int row, char32_t* cells) const {
  std::copy(cells_[row - 1].begin(), cells_[row - 1].end(), cells);
}

char32_t TerminfoScreen::character(int row, int column) const {
  if (row < 1 || row > window_.rows || column < 1 || column > window_.columns) {
    return U'?';
  }
  return cells_[row - 1][column - 1];
}

}  // namespace diarkes::testing
