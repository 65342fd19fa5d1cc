// Boards drawn as text, for the rule tests:
//
//   Picture("..2..\n"
//           ".22..\n"
//           ".....\n"
//           ".....\n"
//           ".....")
//
// One line per row, the TOP row first: row 0 is at the bottom of the board, so
// the last line is row 0 and the first character of a line is column 0. '.' is an
// empty cell, '1' to '8' a value (7 the top value, 8 the bomb), 'a' to 'g' the
// pending codes 51 to 57. Missing lines or characters are empty cells.
#pragma once

#include <string>
#include <string_view>

#include "game/board/board_geometry.h"
#include "game/board/rules.h"

namespace quintet::test {

inline rules::Board Picture(std::string_view text) {
  rules::Board b;
  int row = kSide - 1, col = 0;
  for (char c : text) {
    if (c == '\n') {
      --row;
      col = 0;
      continue;
    }
    if (row >= 0 && col < kSide) {
      int v = kEmpty;
      if (c >= '1' && c <= '8') v = c - '0';
      if (c >= 'a' && c <= 'g') v = AsPending(c - 'a' + 1);
      b[Index(col, row)] = v;
    }
    ++col;
  }
  return b;
}

// The cells of `set` as a picture of '#' and '.', in the layout of Picture.
inline std::string SetPicture(const rules::CellSet& set) {
  std::string out;
  for (int row = kSide - 1; row >= 0; --row) {
    for (int col = 0; col < kSide; ++col)
      out += set[static_cast<size_t>(Index(col, row))] ? '#' : '.';
    if (row > 0) out += '\n';
  }
  return out;
}

}  // namespace quintet::test
