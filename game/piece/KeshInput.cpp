/*
 * Maps the pointer from screen pixels to world units, reading the mouse in the editors and the
 * first touch elsewhere. Scale and offset live in the running game's pointer record: Awake clears
 * it, Start fills it and later calls reuse it.
 */
#include "game/piece/KeshInput.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "game/flow/RunningGame.h"

namespace quintet {

eng::Vec2 KeshInput::GetMousePosition() {
  eng::PlatformKind p = eng::Application::Platform();
  if (p == eng::PlatformKind::EditorMac || p == eng::PlatformKind::EditorWindows)
    return eng::Input::MousePosition();
  return eng::Input::TouchPosition(0);
}

eng::Vec3 KeshInput::GetMousePositionWorld() {
  RunningGame* game = RunningGame::Current();
  if (!game) return {};
  auto& [first, cameraSize, screenToWorldRatio, interval] = game->pointer;
  if (first) {
    eng::Camera* cam = eng::Camera::Main();
    if (!cam) return {};
    // Cleared only once a camera is found, so that a call without one leaves the next call to try
    // again.
    first = false;
    float w = static_cast<float>(eng::Screen::Width());
    float h = static_cast<float>(eng::Screen::Height());
    cameraSize = cam->orthographicSize;
    screenToWorldRatio = cameraSize / h * 2;
    interval = {screenToWorldRatio * w * 0.5f,
                screenToWorldRatio * h * 0.5f - cam->object().Position().y, 0};
  }
  eng::Vec2 p = GetMousePosition();
  return eng::Vec3{p.x, p.y, 0} * screenToWorldRatio - interval;
}

// A new scene is a new run of the game: the mapping is worked out again.
void KeshInput::Awake() {
  RunningGame::Of(*this).pointer = {};
}

void KeshInput::Start() {
  GetMousePositionWorld();
}

}  // namespace quintet
