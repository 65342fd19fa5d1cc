// Short-lived effect objects belong to nobody; when a move is cut short they are
// found by their component and removed.
#pragma once

#include <vector>

#include "engine/object.h"
#include "engine/scene.h"

namespace quintet {

template <typename T>
void DestroyEvery(eng::Scene& scene) {
  std::vector<eng::Object*> found;
  for (eng::Component* c : scene.AllComponents())
    if (c && eng::As<T>(c) && !c->object().Destroyed()) found.push_back(&c->object());
  for (eng::Object* o : found) scene.Destroy(o);
}

}  // namespace quintet
