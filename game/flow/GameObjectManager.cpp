/*
 * Looks up scene elements on demand and remembers them. Show goes through Get, so hiding or
 * showing an element also fills its cache, and a missing element is logged and otherwise ignored.
 */
#include "game/flow/GameObjectManager.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"

namespace quintet {

// An empty cache entry triggers a new search, so an element missing now can still be found later,
// at the cost of one error line per failed call.
eng::Object* GameObjectManager::Get(Element e) {
  eng::ObjectRef& cached = cache[static_cast<size_t>(e)];
  if (eng::Object* o = cached.get()) return o;
  const SceneElement& entry = ElementOf(e);
  eng::Scene& scene = engine().scene();
  eng::Object* found = nullptr;
  if (entry.lookup == Lookup::ByName) {
    found = scene.FindByName(entry.path);
    if (!found)
      engine().log().Error("No shown scene object named \"" + std::string(entry.path) +
                           "\" to register.");
  } else {
    eng::Object* canvas = scene.FindByName("Canvas");
    found = canvas ? canvas->Find(entry.path) : nullptr;
    if (!found)
      engine().log().Error("No scene object \"Canvas/" + std::string(entry.path) +
                           "\" to register.");
  }
  cached = found;
  return found;
}

void GameObjectManager::Show(Element e, bool show) {
  if (eng::Object* o = Get(e)) o->SetActive(show);
}

}  // namespace quintet
