#include "game/board/CellNames.h"

#include "game/board/board_geometry.h"

namespace quintet {

std::string CellPlace(int x, int y) {
  return "row " + std::to_string(kSide - y) + ", column " + std::to_string(x + 1);
}

std::string CellName(int x, int y, int code) {
  // A pending cell shows nothing: its group is on its way into another cell.
  return CellPlace(x, y) + ": " + (IsValue(code) ? std::to_string(code) : std::string("empty"));
}

std::string CellHolds(int x, int y, int code) {
  if (!IsValue(code)) return CellPlace(x, y) + " is taken";
  return CellPlace(x, y) + " holds a " + std::to_string(code);
}

}  // namespace quintet
