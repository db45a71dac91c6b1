#include "random_frames.hpp"

#include <algorithm>

namespace diarkes::testing {

void changeScreen(ScreenModel& screen, const Numbers& below) {
  const int changes = 1 + below(4);
  for (int k = 0; k < changes; ++k) {
    auto& cells = screen.cells[below(screenRows)];
    const int column = below(screenColumns);
    switch (below(8)) {
      case 0:
      case 1:
      case 2: {
        const int end = std::min(screenColumns, column + 1 + below(40));
        for (int c = column; c < end; ++c) {
          cells[c] = static_cast<unsigned char>(32 + below(224));
        }
        break;
      }
      case 3: {
        const auto code =
            static_cast<unsigned char>(below(2) != 0 ? '-' : 32 + below(224));
        const int end = std::min(screenColumns, column + 1 + below(70));
        std::fill(cells.begin() + column, cells.begin() + end, code);
        break;
      }
      case 4:
        std::fill(cells.begin() + column, cells.end(), ' ');
        break;
      case 5:
        std::copy(screen.cells.begin() + 1,
                  screen.cells.begin() + scrollBottomRow, screen.cells.begin());
        screen.cells[scrollBottomRow - 1].fill(' ');
        break;
      case 6:
        cells[column] = static_cast<unsigned char>(below(256));
        break;
      default:
        if (below(6) == 0) {
          screen.cells = ScreenModel::blankCells();
        }
        break;
    }
  }
  screen.cursorRow = 1 + below(screenRows);
  screen.cursorColumn = 1 + below(screenColumns);
  screen.cursorVisible = below(3) == 0;
}

}  // namespace diarkes::testing
