// The back key on Android: leaves the game from any screen.
#pragma once

#include "engine/component.h"
#include "engine/input.h"

namespace quintet {

class AndroidEsc : public eng::ComponentOf<AndroidEsc> {
 public:
  static constexpr int kBackKey = eng::kBackKey;  // the escape key's code

  void Start() override;
  void Update() override;
};

}  // namespace quintet
