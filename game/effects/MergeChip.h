// A colour chip of a merge group: travels one cell step toward the cell that
// reached it.
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/sprite.h"
#include "game/board/ENear.h"
#include "game/board/board_geometry.h"

namespace quintet {

class MergeChip : public eng::ComponentOf<MergeChip> {
 public:
  static constexpr float moveSpeed = 7.0f;

  eng::SharedImages<kTopValue> img;  // entry v - 1 shows value v
  ENear near = ENear::None;
  int level = 0;
  eng::Vec3 position;  // the home cell's centre
  eng::Vec3 targetPos;

  void SetColor(int data);
  void SetPosition(int i);
  void SetPosition(int xIndex, int yIndex);
  eng::Vec3 GetPosition() const { return position; }
  void SetNear(ENear n);
  ENear GetNear() const { return near; }
  void SetLevel(int l) { level = l; }
  int GetLevel() const { return level; }
  void SetTargetPosition();
  bool Move();  // true once arrived
};

}  // namespace quintet
