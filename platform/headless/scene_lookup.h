// Finding scene objects and their components for the dump, hidden ones included.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene.h"

namespace quintet::sim {

// The first live object with this name anywhere in the scene, depth first,
// whether shown or hidden.
eng::Object* FindAnywhere(const eng::Scene& scene, const std::string& name);

// The live object at `path` below the root object "Canvas", hidden ones included.
eng::Object* FindOnCanvas(const eng::Scene& scene, const std::string& path);

// The path below the root object "Canvas" of a control named `name` that lies
// deeper (a dialog's own control, such as "ResumeButton" under the pause
// dialog): the shown one when there are several. Empty when there is none.
std::string PathOfControlNamed(const eng::Scene& scene, const std::string& name);

// The same searches, each made once and then remembered while its object lives,
// so that a dump does not search the scene for every field. This game never
// renames an object or moves it to another parent, and a copy is named
// "<name>(Clone)", so a found object stays the one a new search would find for
// as long as it lives; a destroyed one is searched for again.
class SceneLookup {
 public:
  explicit SceneLookup(const eng::Scene& scene) : scene_(scene) {}
  const eng::Scene& scene() const { return scene_; }

  eng::Object* Anywhere(std::string_view name);
  eng::Object* OnCanvas(std::string_view path);

 private:
  using Found = std::map<std::string, eng::ObjectRef, std::less<>>;
  eng::Object* Remembered(Found& found, std::string_view key,
                          eng::Object* (*search)(const eng::Scene&, const std::string&));

  const eng::Scene& scene_;
  Found anywhere_, onCanvas_;
};

// The component T on `o`, or nullptr when there is no object or no such component.
template <typename T>
const T* On(const eng::Object* o) {
  return o ? o->GetComponent<T>() : nullptr;
}

// How many live objects carry a component T, templates excluded.
template <typename T>
int CountCarrying(const eng::Scene& scene) {
  int n = 0;
  for (const eng::Component* c : scene.AllComponents()) {
    if (!c || c->typeKey() != eng::ComponentOf<T>::Key()) continue;
    const eng::Object& o = c->object();
    bool live = true;
    for (const eng::Object* up = &o; up && live; up = up->Parent()) live = !up->Destroyed();
    // An object with two such components counts once, by its first.
    n += live && o.GetComponent<T>() == c;
  }
  return n;
}

}  // namespace quintet::sim
