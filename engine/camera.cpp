#include "engine/camera.h"

#include <vector>

#include "engine/engine.h"

namespace eng {
namespace {
std::vector<Camera*>& Cameras() {
  // Per thread, as the current engine is: a scene and its cameras live on one thread.
  static thread_local std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::Awake() {
  Cameras().push_back(this);
}

// Without this the shared list would keep a dangling pointer and lookups would read it.
Camera::~Camera() {
  std::erase(Cameras(), this);
}

Camera* Camera::Main() {
  if (!Engine::HasCurrent()) return nullptr;
  return MainOf(Engine::Current().scene());
}

Camera* Camera::MainOf(const Scene& scene) {
  for (Camera* c : Cameras())
    if (&c->object().scene() == &scene && !c->object().Destroyed()) return c;
  return nullptr;
}

}  // namespace eng
