#include "game/piece/nblock.h"

#include "engine/object.h"

namespace quintet {

void nblock::SetData(int _dataIndex) {
  dataIndex = _dataIndex;
  if (dataIndex < 1 || dataIndex > 8) return;
  if (auto* sprite = object().GetComponent<eng::Sprite>())
    sprite->image = img[static_cast<size_t>(dataIndex - 1)];
}

int nblock::IndexOf(float world) {
  // Strict less-than tests in this order; anything else (NaN included) is off.
  if (world < -43.75f) return -1;
  if (world < -26.25f) return 0;
  if (world < -8.75f) return 1;
  if (world < 8.75f) return 2;
  if (world < 26.25f) return 3;
  if (world < 43.75f) return 4;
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
