// The bomb booster: swaps the waiting piece for a bomb, for diamonds.
#pragma once

#include "engine/component.h"
#include "game/flow/Switchable.h"

namespace quintet {

class BoompButton : public eng::ComponentOf<BoompButton>, public Switchable {
 public:
  void SetAction();
  void Update() override;

 private:
  bool drawnDisabled = false;  // the scene draws the booster enabled
};

}  // namespace quintet
