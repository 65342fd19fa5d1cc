/*
 * Holds a cell's value with its picture and finds the board column and row it stands over.
 */
#include "game/piece/nblock.h"

#include "engine/object.h"
#include "game/board/board_geometry.h"

namespace quintet {

void nblock::SetData(int _dataIndex) {
  dataIndex = _dataIndex;
  if (dataIndex < 1 || dataIndex > kBomb) return;
  if (auto* sprite = object().GetComponent<eng::Sprite>())
    sprite->image = img ? (*img)[static_cast<size_t>(dataIndex - 1)] : eng::Image{};
}

int nblock::IndexOf(float world) {
  // Strict less-than tests in this order; anything else (NaN included) is off.
  if (world < kFirstCentre - kHalfCell) return -1;
  // Upper edges are tried in rising order, so a coordinate exactly between two cells belongs to
  // the higher one, and one on the last edge is off the board.
  for (int k = 0; k < kSide; ++k)
    if (world < kFirstCentre + kHalfCell + kCellPitch * static_cast<float>(k)) return k;
  return -1;
}

int nblock::GetXIndex() const {
  return IndexOf(object().Position().x);
}

int nblock::GetYIndex() const {
  return IndexOf(object().Position().y);
}

void nblock::FixRotateProcess() {
  if (fixRotate) object().SetEulerZ(0);
}

}  // namespace quintet
