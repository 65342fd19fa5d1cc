/*
 * Reaches the engine and the routines through the owning object's scene, so a component must sit
 * on an object first.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace eng {

Engine& Component::engine() const {
  return *object_->scene().engine();
}

void Component::StartRoutine(const std::string& name, Routine routine) {
  Engine* running = object_->scene().engine();
  // In a scene that has no engine, the routine's start time is 0.
  float now = running ? running->now() : 0.0f;
  object_->scene().AddRoutine(this, name, std::move(routine), now);
}

void Component::StopRoutine(const std::string& name) {
  object_->scene().StopRoutines(this, name);
}

}  // namespace eng
