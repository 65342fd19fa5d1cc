// Finding scene objects and their components for the dump, hidden ones included.
#pragma once

#include <string>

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

// The component T on `o`, or nullptr when there is no object or no such component.
template <typename T>
const T* On(const eng::Object* o) {
  return o ? o->GetComponent<T>() : nullptr;
}

namespace detail {
template <typename F>
void Visit(eng::Object& o, F& visit) {
  if (o.Destroyed()) return;
  visit(o);
  for (int i = 0; i < o.ChildCount(); ++i) Visit(*o.Child(i), visit);
}
}  // namespace detail

// Calls `visit` for every live object, depth first, templates excluded.
template <typename F>
void ForEachObject(const eng::Scene& scene, F&& visit) {
  for (int i = 0; i < scene.RootCount(); ++i) detail::Visit(*scene.Root(i), visit);
}

}  // namespace quintet::sim
