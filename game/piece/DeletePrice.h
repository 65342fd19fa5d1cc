// The label that shows the delete booster's price.
#pragma once

#include "engine/component.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class DeletePrice : public eng::ComponentOf<DeletePrice> {
 public:
  void Awake() override { RunningGame::Of(*this).deletePrice = this; }
  void Start() override;
  void SetPrice(int price);
};

}  // namespace quintet
