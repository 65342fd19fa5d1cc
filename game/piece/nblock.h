// One cell object of the piece, tile or numeral: its value and the image for it.
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/sprite.h"
#include "game/board/board_geometry.h"

namespace quintet {

class nblock : public eng::ComponentOf<nblock> {
 public:
  // Image slots: values 1 to 6, the top level 7 and the bomb.
  static constexpr int one = 0, two = 1, three = 2, four = 3, five = 4, six = 5, merged = 6,
                       boomp = 7;

  eng::SharedImages<kBomb> img;
  bool fixRotate = false;  // stays upright while the piece turns (numerals)
  int dataIndex = 0;

  void SetData(int _dataIndex);
  int GetDataIndex() const { return dataIndex; }
  // Board column and row under the object's world position, -1 off the board.
  int GetXIndex() const;
  int GetYIndex() const;
  void FixRotateProcess();
  void SetFixRotate(bool fix) { fixRotate = fix; }

  // The column (or row) of a world coordinate, -1 off the board.
  static int IndexOf(float world);
};

}  // namespace quintet
