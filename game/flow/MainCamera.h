// Sets the background colour of the camera it sits on.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace quintet {

class MainCamera : public eng::ComponentOf<MainCamera> {
 public:
  static constexpr eng::Color kDark{27.0f / 256, 25.0f / 256, 28.0f / 256, 1.0f};
  static constexpr eng::Color kWhite{1, 1, 1, 1};

  static MainCamera* inst;
  static MainCamera* GetInst() { return inst; }

  void Awake() override { inst = this; }
  void SetBlack();
  void SetWhite();
};

}  // namespace quintet
