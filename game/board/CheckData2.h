// What the board shows of the chain of the piece's second dropped cell.
#pragma once

#include "engine/component.h"
#include "game/board/CheckRecord.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class CheckData2 : public eng::ComponentOf<CheckData2>, public CheckRecord {
 public:
  static CheckData2* GetInst() { return InstanceOf(&RunningGame::checkData2); }

  void Awake() override;
};

}  // namespace quintet
