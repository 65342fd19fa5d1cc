// What the board shows of the chain of the piece's first dropped cell.
#pragma once

#include "engine/component.h"
#include "game/board/CheckRecord.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class CheckData1 : public eng::ComponentOf<CheckData1>, public CheckRecord {
 public:
  static CheckData1* GetInst() { return InstanceOf(&RunningGame::checkData1); }

  void Awake() override;
};

}  // namespace quintet
