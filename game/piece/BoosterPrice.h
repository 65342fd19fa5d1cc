// The label that shows a booster's price, the delete booster's or the bomb's.
#pragma once

#include "engine/component.h"
#include "game/flow/RunningGame.h"
#include "game/piece/Booster.h"

namespace quintet {

class BoosterPrice : public eng::ComponentOf<BoosterPrice> {
 public:
  BoosterKind kind = BoosterKind::Delete;

  void Awake() override;  // the running game's price label of its kind
  void Start() override;
  void SetPrice(int price);
};

}  // namespace quintet
