/*
 * Finds live scene objects by name or path and remembers them for the dump. The free functions
 * walk the scene afresh on each call, while SceneLookup passes two of them to Remembered, which
 * keeps one reference per key and searches again once that reference yields nothing.
 */
#include "platform/headless/scene_lookup.h"

#include <vector>

namespace quintet::sim {
namespace {

// A parent is tested before its children. A destroyed object ends the walk at that point, so its
// whole subtree is skipped with it.
eng::Object* Search(eng::Object& o, const std::string& name) {
  if (o.Destroyed()) return nullptr;
  if (o.Name() == name) return &o;
  for (int i = 0; i < o.ChildCount(); ++i)
    if (eng::Object* found = Search(*o.Child(i), name)) return found;
  return nullptr;
}

// Unlike Search, this goes on below a match, so nested objects of the same name are collected too.
void Collect(eng::Object& o, const std::string& name, std::vector<eng::Object*>& out) {
  if (o.Destroyed()) return;
  if (o.Name() == name) out.push_back(&o);
  for (int i = 0; i < o.ChildCount(); ++i) Collect(*o.Child(i), name, out);
}

}  // namespace

std::string PathOfControlNamed(const eng::Scene& scene, const std::string& name) {
  eng::Object* canvas = FindAnywhere(scene, "Canvas");
  if (!canvas) return "";
  std::vector<eng::Object*> found;
  Collect(*canvas, name, found);
  if (found.empty()) return "";
  eng::Object* pick = found.front();
  // Of several shown matches the last one wins. When none is shown the first match stays, which
  // lets Click report it as hidden instead of missing.
  for (eng::Object* o : found)
    if (o->ActiveInHierarchy()) pick = o;
  std::string path = pick->Name();
  for (eng::Object* o = pick->Parent(); o && o != canvas; o = o->Parent())
    path = o->Name() + "/" + path;
  return path;
}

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

eng::Object* SceneLookup::Anywhere(std::string_view name) {
  return Remembered(anywhere_, name, &FindAnywhere);
}

eng::Object* SceneLookup::OnCanvas(std::string_view path) {
  return Remembered(onCanvas_, path, &FindOnCanvas);
}

eng::Object* SceneLookup::Remembered(Found& found, std::string_view key,
                                     eng::Object* (*search)(const eng::Scene&,
                                                            const std::string&)) {
  auto at = found.find(key);
  if (at == found.end()) at = found.emplace(std::string(key), eng::ObjectRef()).first;
  if (eng::Object* o = at->second.get()) return o;
  eng::Object* o = search(scene_, at->first);
  // A failed search stores an empty reference, so an absent object is searched for on each call
  // until it appears.
  at->second = o;
  return o;
}

}  // namespace quintet::sim
