/*
 * Converts the engine's pointer from pixels to world units, with a mapping shared through the
 * running game's pointer record. Awake resets that record and Start calls World just to fill it.
 */
#include "game/piece/PointerPosition.h"

#include "engine/camera.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "game/flow/RunningGame.h"

namespace quintet {

eng::Vec2 PointerPosition::Screen(const eng::Engine& engine) {
  return engine.pointer();
}

eng::Vec3 PointerPosition::World(eng::Engine& engine) {
  auto& [first, cameraSize, screenToWorldRatio, interval] = RunningGame::Of(engine).pointer;
  if (first) {
    eng::Camera* cam = eng::Camera::MainOf(engine.scene());
    if (!cam) return {};
    first = false;
    float w = static_cast<float>(engine.screenWidth());
    float h = static_cast<float>(engine.screenHeight());
    cameraSize = cam->orthographicSize;
    // The orthographic size is half the view's height, so size 100 on a screen 1000 pixels high
    // gives 0.2 units per pixel.
    screenToWorldRatio = cameraSize / h * 2;
    interval = {screenToWorldRatio * w * 0.5f,
                screenToWorldRatio * h * 0.5f - cam->object().Position().y, 0};
  }
  eng::Vec2 p = Screen(engine);
  return eng::Vec3{p.x, p.y, 0} * screenToWorldRatio - interval;
}

// A new scene is a new run of the game: the mapping is worked out again.
void PointerPosition::Awake() {
  RunningGame::Of(*this).pointer = {};
}

void PointerPosition::Start() {
  World(engine());
}

}  // namespace quintet
