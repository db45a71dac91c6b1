#include "vterm_screen.hpp"

#include <vterm.h>

namespace diarkes::bench {

VtermScreen::VtermScreen() : vterm_(vterm_new(frameRows, frameColumns)) {
  vterm_set_utf8(vterm_, 1);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() { vterm_free(vterm_); }

void VtermScreen::feed(std::string_view bytes) {
  vterm_input_write(vterm_, bytes.data(), bytes.size());
}

bool VtermScreen::shows(const Frame& frame) const {
  VTermScreenCell cell;
  for (int row = 0; row < frameRows; ++row) {
    for (int column = 0; column < frameColumns; ++column) {
      vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
      char32_t shown = cell.chars[0] == 0 ? U' ' : cell.chars[0];
      if (shown != frame.cells[row][column]) {
        return false;
      }
    }
  }
  if (frame.cursorVisible) {
    VTermPos cursor;
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &cursor);
    return cursor.row + 1 == frame.cursorRow &&
           cursor.col + 1 == frame.cursorColumn;
  }
  return true;
}

Frame VtermScreen::frame() const {
  Frame shown;
  VTermScreenCell cell;
  for (int row = 0; row < frameRows; ++row) {
    for (int column = 0; column < frameColumns; ++column) {
      vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
      shown.cells[row][column] = cell.chars[0] == 0 ? U' ' : cell.chars[0];
    }
  }
  VTermPos cursor;
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &cursor);
  shown.cursorRow = cursor.row + 1;
  shown.cursorColumn = cursor.col + 1;
  return shown;
}

}  // namespace diarkes::bench
