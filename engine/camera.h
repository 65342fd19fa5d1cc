// The camera that frames world space, and the canvas that holds screen-pixel space.
#pragma once

#include "component.h"
#include "math.h"

namespace eng {

class Scene;

// An orthographic camera: `orthographicSize` is half the visible height in world
// units; the object's position is the centre of the view.
class Camera : public ComponentOf<Camera> {
 public:
  Color background{0, 0, 0, 1};
  float orthographicSize = 100;

  // The scene's camera (the first one made).
  static Camera* Main();
  // The camera of `scene`, which need not be the current engine's.
  static Camera* MainOf(const Scene& scene);
  void Awake() override;
  ~Camera() override;
};

// Marks the root of screen space: below it one unit is one screen pixel, with the
// origin at the bottom-left corner and y up.
class Canvas : public ComponentOf<Canvas> {
 public:
  static constexpr bool kStructural = true;
};

}  // namespace eng
