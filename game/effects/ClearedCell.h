// A cleared cell of an explosion, shrinking away.
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/sprite.h"
#include "game/board/board_geometry.h"

namespace quintet {

class ClearedCell : public eng::ComponentOf<ClearedCell> {
 public:
  std::array<eng::Image, kTopValue> img;  // entry v - 1 shows value v
  float fadeoutSpeed = 10.0f;
  bool action = false;

  void Update() override;
  void SetIndex(int index);
  void SetData(int data);
  void SetAction() { action = true; }
  static eng::Vec3 GetPosition(int index);

 private:
  static constexpr eng::Vec3 minScale{0.1f, 0.1f, 1};
};

}  // namespace quintet
