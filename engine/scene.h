// The scene: every live object, the templates that are copied into it, and the
// bookkeeping of wake, start, tick and destruction.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "object.h"

namespace eng {

class Engine;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // A new object in the scene, at the root or below a parent.
  Object* Create(const std::string& name, Object* parent = nullptr);
  // A template: kept apart from the scene, never ticks, never found by name.
  Object* CreateTemplate(const std::string& name, Object* parent = nullptr);
  // A copy of a template (or of any object) named "<name>(Clone)", with copies of
  // its components and children. Its components wake at once when the scene runs.
  Object* Instantiate(const Object& original, Object* parent = nullptr);
  // Marks the object and its children destroyed now; they are removed at the end
  // of the frame.
  void Destroy(Object* object);

  // The first object active in the hierarchy with this name, searching depth first.
  Object* FindByName(const std::string& name) const;
  // Root objects in order.
  int RootCount() const { return static_cast<int>(roots_.size()); }
  Object* Root(int i) const { return roots_[static_cast<size_t>(i)].get(); }
  // Number of live (not destroyed) scene objects, templates excluded.
  int LiveObjectCount() const;

  // Runs every wake hook, then every start hook, once the scene is built.
  void Begin();
  bool Begun() const { return begun_; }
  // One tick phase: pending start hooks, then every tick of an active component.
  void RunStarts();
  void RunUpdates();
  void RunFixedUpdates();
  void RunRoutines(float now);
  // When the earliest waiting routine wakes (infinity when none waits).
  double NextRoutineAt() const;
  // Removes destroyed objects for good.
  void Sweep();

  // Counts the changes of where the structural components are (Component::
  // structural): one added or removed, or copied, moved to another parent or swept
  // away with its object. Equal counts mean the same structural components on the
  // same objects, in the same order in the hierarchy.
  unsigned long Structure() const { return structure_; }
  // Counts the changes that may change which objects are shown: an active flag set
  // to the other value, an object destroyed or moved to another parent. Equal
  // counts (and structures) mean the same objects shown.
  unsigned long ShownChanges() const { return shown_; }

  // Every live component in creation order (for the engine and tests), with null
  // where one was taken off or swept away.
  const std::vector<Component*>& AllComponents() const { return components_; }
  // The live components of the listed types (Component::listed), in creation order.
  const std::vector<Component*>& Listed() const { return listed_; }

  // The engine that owns and runs this scene (null for a scene of its own).
  Engine* engine() const { return engine_; }
  void SetEngine(Engine* engine) { engine_ = engine; }

  // Called by objects.
  void Register(Component* c);
  void Unregister(Component* c);
  void AddRoutine(Component* owner, const std::string& name, Routine routine, float now);
  void StopRoutines(Component* owner, const std::string& name);

 private:
  friend class Object;
  Engine* engine_ = nullptr;
  void Wake(Component* c);
  // Calls `tick` on every started component of `list` whose object is active in
  // the hierarchy, and drops those whose flag `overridden` says the hook is the
  // empty default.
  template <bool Component::*overridden, void (Component::*tick)()>
  void RunTicks(std::vector<Component*>& list);
  std::shared_ptr<Object> CloneTree(const Object& original, Object* parent, bool rename);
  std::shared_ptr<Object> TakeOut(Object* o);
  // Counts a change of `o` and its children when they hold a structural component.
  void Restructured(const Object& o);

  struct RoutineSlot {
    Component* owner;
    std::string name;
    Routine routine;
    float resumeAt;
    bool stopped = false;
  };

  std::vector<std::shared_ptr<Object>> roots_;
  std::vector<std::shared_ptr<Object>> templates_;
  std::vector<Component*> components_;
  // The nulls in components_: a sweep closes them up once they are half of it,
  // so that it need not walk the list every time.
  size_t holes_ = 0;
  std::vector<Component*> listed_;
  void Vacate(Component* c);
  // The components whose Update or FixedUpdate may be their own, in creation
  // order: the frame's ticks walk these rather than every component.
  std::vector<Component*> updating_;
  std::vector<Component*> fixedUpdating_;
  std::vector<Component*> pendingStart_;
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  std::vector<std::shared_ptr<Object>> graveyard_;
  // Objects destroyed since the last sweep, and those of destroyed subtrees moved
  // elsewhere: the sweep takes them out without walking the whole tree.
  std::vector<Object*> doomed_;
  // Buffers kept for the next Instantiate and Sweep (one that runs inside another
  // finds them taken and makes its own).
  std::vector<Component*> madeBuffer_, deadBuffer_;
  std::vector<Object*> stackBuffer_;
  bool begun_ = false;
  bool sweepNeeded_ = false;
  unsigned long structure_ = 0;
  unsigned long shown_ = 0;
};

}  // namespace eng
