// Controls on the canvas: a press and release over a shown control clicks it.
#pragma once

#include "component.h"
#include "engine/function.h"

namespace eng {

// A clickable rectangle `width` by `height` pixels, centred on its object.
class Button : public ComponentOf<Button> {
 public:
  static constexpr bool kStructural = true;
  float width = 100, height = 100;
  Function<void()> onClick;
  // Held down by the pointer, which has not left it yet: drawn pressed.
  bool pressed = false;

  void Click() const {
    if (onClick) onClick();
  }
};

// The area in which a press reaches the object's pointer handlers: a box of
// `width` by `height` local units around `center`, grown by `radius` on every side
// with rounded corners. It turns and scales with its object.
class HitArea : public ComponentOf<HitArea> {
 public:
  static constexpr bool kListed = true;  // a press looks for the one it lands in
  float centerX = 0, centerY = 0;
  float width = 1, height = 1;
  float radius = 0;

  bool Contains(float worldX, float worldY) const;
};

}  // namespace eng
