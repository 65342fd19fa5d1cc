// A discarded numeral flying off below the board and shrinking away.
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/sprite.h"
#include "game/board/board_geometry.h"

namespace quintet {

class E_BlockDelete : public eng::ComponentOf<E_BlockDelete> {
 public:
  std::array<eng::Image, kBomb> img;  // slot v - 1 shows value v
  eng::Vec3 targetPos;
  eng::Vec3 targetScale{0, 0, 0};
  bool active = false;
  float moveSpeed = 10.0f;
  float scaleSpeed = 10.0f;

  void Start() override;
  void Update() override { Process(); }
  void SetData(int data);
  void SetPosition(eng::Vec3 world);
  void SetAction() { active = true; }

 private:
  void Process();
};

}  // namespace quintet
