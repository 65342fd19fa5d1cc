// The merge scratch data of the piece's second dropped cell.
#pragma once

#include "engine/component.h"
#include "game/board/CheckRecord.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class CheckData2 : public eng::ComponentOf<CheckData2>, public CheckRecord {
 public:
  void Awake() override;
  // Raises the dropped cell in the mirror, or empties it and its block and plays
  // Boomp2.
  void MakeLevelUp();
};

}  // namespace quintet
