// The back key on Android: leaves the game from any screen.
#pragma once

#include "engine/component.h"

namespace quintet {

class AndroidEsc : public eng::ComponentOf<AndroidEsc> {
 public:
  static constexpr int kBackKey = 27;

  void Start() override;
  void Update() override;
};

}  // namespace quintet
