// The merge scratch data of the piece's first dropped cell.
#pragma once

#include "engine/component.h"
#include "game/board/CheckRecord.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class CheckData1 : public eng::ComponentOf<CheckData1>, public CheckRecord {
 public:
  void Awake() override;
  // Raises the dropped cell in the mirror, or empties it and its block and plays
  // Boomp1.
  void MakeLevelUp();
};

}  // namespace quintet
