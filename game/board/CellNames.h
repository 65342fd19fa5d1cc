// The words for a board cell that a screen reader says: rows are counted from the
// top and columns from the left, both from 1, as a sighted player reads the board.
#pragma once

#include <string>

namespace quintet {

// "row 2, column 3" for the cell at (x, y), row 0 being the bottom row.
std::string CellPlace(int x, int y);
// "row 2, column 3: 4" or "row 2, column 3: empty" for the cell's value code.
std::string CellName(int x, int y, int code);
// "row 2, column 3 holds a 4": why a piece cannot be dropped on that cell.
std::string CellHolds(int x, int y, int code);

}  // namespace quintet
