// Screens as text, for golden comparisons and readable failures.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/screen_model.hpp"

namespace diarkes::testing {

// A text of `length` letters A, B, C, ... Z, A, ..., so that a text moved or
// cut by one cell shows.
std::string letters(int length);

// A row of 80 cells: `text` from `column` on, blanks elsewhere.
std::string rowWith(int column, const std::string& text);

// Row [1, 25] as UTF-8, all 80 cells (trailing blanks kept).
std::string rowText(const ScreenModel& screen, int row);

// The golden form: a first line "cursor R,C visible|hidden[ wrap]", then
// 25 lines "NN|<80 cells in UTF-8>|".
std::string screenToText(const ScreenModel& screen);

// A screen model from UTF-8 rows (missing rows and cells blank), cursor as
// given; for building expected screens in tests.
ScreenModel screenFromRows(const std::vector<std::string>& utf8Rows,
                           int cursorRow, int cursorColumn,
                           bool cursorVisible = false);

// The lines of a text, without their line feeds.
std::vector<std::string> linesOf(const std::string& text);

// The cell-by-cell differences of two screens, one line each, or "" when
// they are equal; cursor and mark included.
std::string describeDifferences(const ScreenModel& expected,
                                const ScreenModel& actual);

}  // namespace diarkes::testing
