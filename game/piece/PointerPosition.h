// Where the pointer is: in screen pixels, and in world units through the main
// camera. The mapping is worked out once per running game, on first use.
#pragma once

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/math.h"

namespace quintet {

class PointerPosition : public eng::ComponentOf<PointerPosition> {
 public:
  // Of the pointer of `engine`'s game.
  static eng::Vec2 Screen(const eng::Engine& engine);
  static eng::Vec3 World(eng::Engine& engine);

  void Awake() override;
  void Start() override;
};

}  // namespace quintet
