/*
 * Hands a component's named routines to its object's scene.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace eng {

void Component::StartRoutine(const std::string& name, Routine routine) {
  // With no current engine the routine's clock starts at 0.
  float now = Engine::HasCurrent() ? Engine::Current().now() : 0.0f;
  object_->scene().AddRoutine(this, name, std::move(routine), now);
}

void Component::StopRoutine(const std::string& name) {
  object_->scene().StopRoutines(this, name);
}

}  // namespace eng
