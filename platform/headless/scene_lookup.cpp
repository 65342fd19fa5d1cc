#include "platform/headless/scene_lookup.h"

namespace quintet::sim {
namespace {

eng::Object* Search(eng::Object& o, const std::string& name) {
  if (o.Destroyed()) return nullptr;
  if (o.Name() == name) return &o;
  for (int i = 0; i < o.ChildCount(); ++i)
    if (eng::Object* found = Search(*o.Child(i), name)) return found;
  return nullptr;
}

}  // namespace

eng::Object* FindAnywhere(const eng::Scene& scene, const std::string& name) {
  for (int i = 0; i < scene.RootCount(); ++i)
    if (eng::Object* found = Search(*scene.Root(i), name)) return found;
  return nullptr;
}

eng::Object* FindOnCanvas(const eng::Scene& scene, const std::string& path) {
  eng::Object* canvas = FindAnywhere(scene, "Canvas");
  eng::Object* found = canvas ? canvas->Find(path) : nullptr;
  return found && !found->Destroyed() ? found : nullptr;
}

}  // namespace quintet::sim
