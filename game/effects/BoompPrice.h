// The label that shows the bomb booster's price.
#pragma once

#include "engine/component.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class BoompPrice : public eng::ComponentOf<BoompPrice> {
 public:
  void Awake() override { RunningGame::Of(*this).boompPrice = this; }
  void Start() override;
  void SetPrice(int price);
};

}  // namespace quintet
