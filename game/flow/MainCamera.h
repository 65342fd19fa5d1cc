// Sets the background colour of the camera it sits on.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class MainCamera : public eng::ComponentOf<MainCamera> {
 public:
  static constexpr eng::Color kDark{27.0f / 256, 25.0f / 256, 28.0f / 256, 1.0f};
  static constexpr eng::Color kWhite{1, 1, 1, 1};

  void Awake() override { RunningGame::Of(*this).mainCamera = this; }
  void SetBlack();
  void SetWhite();
};

}  // namespace quintet
