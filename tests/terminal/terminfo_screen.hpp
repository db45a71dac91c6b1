// A terminal that does what its terminfo entry says of the strings the
// renderer sends, and nothing more: the renderer's bytes checked by their
// effect on every installed entry, also those no emulator at hand speaks
// (vt52, for one).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "support/screen_oracle.hpp"
#include "terminal/renderer.hpp"
#include "terminal/terminal_capabilities.hpp"
#include "text/text_encoding.hpp"

namespace diarkes::testing {

class TerminfoScreen : public ShownScreen {
 public:
  // What the cells of the 80x25 screen show at the start: what was there
  // before is unknown, so a cell the renderer never writes shows it. The
  // window beyond the screen starts blank.
  static constexpr char32_t unknownCell = U'\uFFFD';

  TerminfoScreen(const TerminalCapabilities& capabilities,
                 const TextEncoding& encoding, WindowSize window);

  // Acts on the bytes: each is part of a string of the entry (cup, home,
  // clear, el, rep, cuf1, cuf, cr, cud1, civis, cnorm, sgr0, setaf, setab) or
  // of a character's text. A fault is recorded for a byte of neither, a
  // relative move or text where the cursor's place is unknown (after the
  // last column), a move off the window, and anything that would scroll it.
  void feed(std::string_view bytes);
  // Output the renderer did not write (another program's, within the 80x25
  // screen): the screen's cells, the cursor and its mark are unknown
  // afterwards.
  void disturb();
  // "" when no byte so far was a fault; otherwise the first few.
  std::string faults() const;

  int rows() const override { return window_.rows; }
  int columns() const override { return window_.columns; }
  char32_t character(int row, int column) const override;
  void rowCharacters(int row, char32_t* cells) const override;
  int cursorRow() const override { return row_; }
  int cursorColumn() const override { return column_; }
  bool cursorVisible() const override { return visible_; }
  int scrolledLines() const override { return 0; }

  // The longest cursor address string of the window.
  std::size_t longestAddress() const { return longestAddress_; }

 private:
  enum class Kind {
    moveTo,
    clear,
    clearToLineEnd,
    repeat,
    right,
    carriageReturn,
    down,
    hide,
    show,
    attributes
  };
  struct Action {
    Kind kind;
    int first = 0;   // row, count or character
    int second = 0;  // column or count
  };
  struct Node {
    std::vector<std::pair<unsigned char, int>> children;
    int action = -1;  // index into actions_
  };

  void forgetScreen();
  void add(const std::string& bytes, Action action);
  int child(int node, unsigned char byte) const;
  void act(const Action& action, std::string_view bytes);
  void write(char32_t character);
  void fault(const std::string& what);

  TextEncoding encoding_;
  WindowSize window_;
  bool autoMargins_;
  std::vector<Node> nodes_;
  std::array<int, 256> rootChildren_;  // the first byte's node, or -1
  std::vector<Action> actions_;
  std::size_t longestAddress_ = 0;

  std::vector<std::vector<char32_t>> cells_;
  int row_ = 0;  // 0: unknown
  int column_ = 0;
  bool visible_ = true;
  int faultCount_ = 0;
  std::string faults_;
};

}  // namespace diarkes::testing
