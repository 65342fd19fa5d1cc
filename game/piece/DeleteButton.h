// The delete booster: throws the waiting piece away for diamonds.
#pragma once

#include "engine/component.h"
#include "game/flow/Switchable.h"

namespace quintet {

class DeleteButton : public eng::ComponentOf<DeleteButton>, public Switchable {
 public:
  void SetAction();
  void Update() override;

 private:
  bool drawnDisabled = false;  // the scene draws the booster enabled
};

}  // namespace quintet
