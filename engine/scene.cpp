/*
 * Owns the trees of objects through shared pointers and runs their components' hooks from flat
 * lists of bare pointers, so that a phase need not walk the trees. A component enters through
 * Register, wakes there if Begin has run, and waits in pendingStart_ until RunStarts lets the tick
 * phases call it. Hooks may add or remove things in the middle of a pass, so loops go by index and
 * removal leaves nulls or flags behind. Destroy only marks; Sweep later shrinks the lists and
 * frees the objects, so it has to run between passes, not inside one.
 */
#include "engine/scene.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/insertion_sort.h"

namespace eng {
namespace {

void CollectComponents(const Object& o, std::vector<Component*>& out) {
  for (auto& c : o.Components()) out.push_back(c.get());
  for (int i = 0; i < o.ChildCount(); ++i) CollectComponents(*o.Child(i), out);
}

// A destroyed object hides its whole subtree from the count, while an inactive one still counts.
int CountLive(const Object& o) {
  if (o.Destroyed()) return 0;
  int n = 1;
  for (int i = 0; i < o.ChildCount(); ++i) n += CountLive(*o.Child(i));
  return n;
}

// Checks an object before its children, and skips everything below an inactive one, so a match is
// active in the whole hierarchy under the starting root.
Object* FindActive(const Object& o, const std::string& name) {
  if (o.Destroyed() || !o.ActiveSelf()) return nullptr;
  if (o.Name() == name) return const_cast<Object*>(&o);
  for (int i = 0; i < o.ChildCount(); ++i)
    if (Object* f = FindActive(*o.Child(i), name)) return f;
  return nullptr;
}

}  // namespace

Scene::Scene() = default;

Scene::~Scene() {
  // Routines may refer to components; end them first, then the objects.
  routines_.clear();
  // These lists do not own what they point to, so they are emptied before the roots and templates
  // release the components.
  components_.clear();
  listed_.clear();
  updating_.clear();
  fixedUpdating_.clear();
  pendingStart_.clear();
  roots_.clear();
  templates_.clear();
  graveyard_.clear();
}

Object* Scene::Create(const std::string& name, Object* parent) {
  auto o = std::make_shared<Object>(*this, name);
  o->parent_ = parent;
  if (parent) {
    // Anything built below a template becomes part of it, so Destroy will ignore it too.
    o->template_ = parent->template_;
    parent->children_.push_back(o);
  } else {
    roots_.push_back(o);
  }
  return o.get();
}

Object* Scene::CreateTemplate(const std::string& name, Object* parent) {
  auto o = std::make_shared<Object>(*this, name);
  o->template_ = true;
  o->parent_ = parent;
  if (parent) {
    parent->children_.push_back(o);
  } else {
    templates_.push_back(o);
  }
  return o.get();
}

// Builds the copy without attaching it to the parent's children or registering its components;
// Instantiate does both. The template mark is not carried over, so a copied template becomes an
// ordinary object.
std::shared_ptr<Object> Scene::CloneTree(const Object& original, Object* parent, bool rename) {
  auto o = std::make_shared<Object>(*this, rename ? original.name_ + "(Clone)" : original.name_);
  o->parent_ = parent;
  o->active_ = original.active_;
  o->localPosition_ = original.localPosition_;
  o->localEulerZ_ = original.localEulerZ_;
  o->localScale_ = original.localScale_;
  o->components_.reserve(original.components_.size());
  o->children_.reserve(original.children_.size());
  for (auto& c : original.components_) {
    auto copy = c->Clone();
    copy->object_ = o.get();
    // The copy has run no hooks yet, whatever state the original was in; a flag left set would
    // make Wake or RunStarts skip it.
    copy->awake_ = false;
    copy->started_ = false;
    o->components_.push_back(std::move(copy));
  }
  for (auto& child : original.children_)
    if (!child->destroyed_) o->children_.push_back(CloneTree(*child, o.get(), false));
  return o;
}

Object* Scene::Instantiate(const Object& original, Object* parent) {
  std::shared_ptr<Object> o = CloneTree(original, parent, true);
  if (parent) {
    parent->children_.push_back(o);
  } else {
    roots_.push_back(o);
  }
  // The whole copy exists before any of its components wakes.
  std::vector<Component*> made = std::move(madeBuffer_);
  // Taking the buffers leaves the members empty, so a wake hook that instantiates something else
  // cannot overwrite the lists in use here.
  std::vector<Object*> stack = std::move(stackBuffer_);
  made.clear();
  stack.assign(1, o.get());
  while (!stack.empty()) {
    Object* at = stack.back();
    stack.pop_back();
    for (auto& c : at->components_) made.push_back(c.get());
    // Children are pushed last to first so that they pop in order: with children A and B, all of
    // A's subtree is listed before B.
    for (auto it = at->children_.rbegin(); it != at->children_.rend(); ++it)
      stack.push_back(it->get());
  }
  for (Component* c : made) Register(c);
  for (Component* c : made)
    if (c->structural_) {
      ++structure_;
      break;
    }
  madeBuffer_ = std::move(made);
  stackBuffer_ = std::move(stack);
  return o.get();
}

void Scene::Register(Component* c) {
  c->registered_ = true;
  c->slot_ = components_.size();
  components_.push_back(c);
  if (c->listed_) listed_.push_back(c);
  if (c->hasUpdate_) updating_.push_back(c);
  if (c->hasFixedUpdate_) fixedUpdating_.push_back(c);
  pendingStart_.push_back(c);
  // Before Begin the component only queues up, and Begin wakes it. Afterwards it wakes here,
  // before the next component of the same copy is registered.
  if (begun_) Wake(c);
}

// Writes nulls instead of erasing, because this may be called from a hook while RunTicks is
// indexing the same list. Routines are only flagged, since destroying one that is currently
// running would free its own frame.
void Scene::Unregister(Component* c) {
  c->registered_ = false;
  Vacate(c);
  for (auto* list : {&updating_, &fixedUpdating_})
    std::replace(list->begin(), list->end(), c, static_cast<Component*>(nullptr));
  std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
  for (auto& r : routines_)
    if (r && r->owner == c) r->stopped = true;
  sweepNeeded_ = true;
}

void Scene::Vacate(Component* c) {
  // The slot must still hold this component. That makes a second call harmless, so a component
  // removed earlier, or collected twice by Sweep, counts as one hole.
  if (c->slot_ >= components_.size() || components_[c->slot_] != c) return;
  components_[c->slot_] = nullptr;
  ++holes_;
  if (c->listed_) std::erase(listed_, c);
}

void Scene::Wake(Component* c) {
  if (c->awake_) return;
  // Set before the hook runs, so that a nested call cannot wake it twice.
  c->awake_ = true;
  c->Awake();
}

// Does nothing for null, a template or an object already destroyed. The memory stays valid until
// Sweep, so hooks still running on the object can finish.
void Scene::Destroy(Object* object) {
  if (!object || object->destroyed_ || object->template_) return;
  object->MarkDestroyed();
  ++shown_;
  doomed_.push_back(object);
  sweepNeeded_ = true;
}

Object* Scene::FindByName(const std::string& name) const {
  for (auto& r : roots_)
    if (Object* f = FindActive(*r, name)) return f;
  return nullptr;
}

int Scene::LiveObjectCount() const {
  int n = 0;
  for (auto& r : roots_) n += CountLive(*r);
  return n;
}

void Scene::Begin() {
  // Set first, so that components made by a wake hook wake in Register. The loop below reaches
  // them as well, as the size is read anew each time, but Wake then returns at once.
  begun_ = true;
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]) Wake(components_[i]);
  RunStarts();
}

void Scene::RunStarts() {
  // Start hooks may register more components; those land in the emptied pendingStart_ and are
  // started by another round of this same call.
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    InsertionSort(batch.begin(), batch.end(), [](Component* a, Component* b) {
      // Lower orders start first, and a null entry sorts as 0. The order holds within one batch
      // only.
      int oa = a ? a->StartOrder() : 0, ob = b ? b->StartOrder() : 0;
      return oa < ob;
    });
    for (size_t i = 0; i < batch.size(); ++i) {
      Component* c = batch[i];
      // (A component removed by an earlier start hook of this batch is null here.)
      if (!c || !c->registered_ || c->started_ || c->object_->destroyed_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

// The flag is read again after the call because the hook itself may clear it. Entries are erased
// only after the loop, so the indices below n stay valid throughout.
template <bool Component::*overridden, void (Component::*tick)()>
void Scene::RunTicks(std::vector<Component*>& list) {
  // Components made by a tick wait for the next pass; those removed, or found
  // to have the empty hook, leave the list after this one.
  size_t n = list.size();
  bool stale = false;
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !(c->*overridden)) {
      stale = true;
      continue;
    }
    if (!c->started_ || c->object_->destroyed_ || !c->object_->ActiveInHierarchy()) continue;
    (c->*tick)();
    if (!(c->*overridden)) stale = true;
  }
  if (stale) std::erase_if(list, [&](Component* c) { return !c || !(c->*overridden); });
}

void Scene::RunUpdates() {
  RunTicks<&Component::hasUpdate_, &Component::Update>(updating_);
}

void Scene::RunFixedUpdates() {
  RunTicks<&Component::hasFixedUpdate_, &Component::FixedUpdate>(fixedUpdating_);
}

void Scene::AddRoutine(Component* owner, const std::string& name, Routine routine, float now) {
  auto slot = std::make_unique<RoutineSlot>(RoutineSlot{owner, name, std::move(routine), now});
  // The slot lives on the heap, so this pointer survives when the routine starts others and
  // routines_ reallocates.
  RoutineSlot* raw = slot.get();
  routines_.push_back(std::move(slot));
  // A routine runs at once up to its first wait.
  if (!raw->routine.Done()) raw->resumeAt = now + raw->routine.Resume();
}

void Scene::StopRoutines(Component* owner, const std::string& name) {
  for (auto& r : routines_)
    if (r && r->owner == owner && r->name == name) r->stopped = true;
}

void Scene::RunRoutines(float now) {
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineSlot* r = routines_[i].get();
    if (r->stopped || r->routine.Done() || now < r->resumeAt) continue;
    if (r->owner->object_->destroyed_) {
      r->stopped = true;
      continue;
    }
    // The wait counts from this pass, not from the time that was due: a routine due at 10.5 but
    // run at 10.6 that asks for 0.5 resumes at 11.1.
    r->resumeAt = now + r->routine.Resume();
  }
  std::erase_if(routines_, [](const std::unique_ptr<RoutineSlot>& r) {
    return r->stopped || r->routine.Done();
  });
}

double Scene::NextRoutineAt() const {
  double at = std::numeric_limits<double>::infinity();
  for (const auto& r : routines_)
    if (!r->stopped && !r->routine.Done()) at = std::min(at, double(r->resumeAt));
  return at;
}

// Stops at the first structural component on a path but goes on to siblings, so one move may add
// more than 1; only a difference in the count matters.
void Scene::Restructured(const Object& o) {
  for (auto& c : o.components_)
    if (c->structural_) {
      ++structure_;
      return;
    }
  for (auto& child : o.children_) Restructured(*child);
}

std::shared_ptr<Object> Scene::TakeOut(Object* o) {
  auto take = [o](std::vector<std::shared_ptr<Object>>& from) -> std::shared_ptr<Object> {
    for (auto it = from.begin(); it != from.end(); ++it)
      if (it->get() == o) {
        // Copied before the erase, which might otherwise drop the last reference and free the
        // object.
        std::shared_ptr<Object> keep = *it;
        from.erase(it);
        return keep;
      }
    return nullptr;
  };
  if (o->parent_) return take(o->parent_->children_);
  if (auto p = take(roots_)) return p;
  return take(templates_);
}

void Scene::Sweep() {
  if (!sweepNeeded_) return;
  sweepNeeded_ = false;
  std::vector<Component*> dead = std::move(deadBuffer_);
  dead.clear();
  std::vector<std::shared_ptr<Object>> removed;
  // Each is still in the tree, or below one taken out before it, or already out
  // (named twice): held by `removed` until the end.
  for (Object* o : doomed_) {
    if (std::shared_ptr<Object> taken = TakeOut(o)) {
      CollectComponents(*taken, dead);
      removed.push_back(std::move(taken));
    }
  }
  doomed_.clear();
  for (const Component* c : dead)
    if (c->structural_) {
      ++structure_;
      break;
    }
  for (Component* c : dead) {
    // The flag lets each list be filtered in one pass instead of being searched once for every
    // dead component.
    c->swept_ = true;
    Vacate(c);
  }
  auto gone = [](const Component* c) { return !c || c->swept_; };
  for (auto* list : {&updating_, &fixedUpdating_}) std::erase_if(*list, gone);
  // With 10 slots, 5 holes are left alone and 6 trigger the closing up. Slots are renumbered then,
  // because Vacate relies on them.
  if (holes_ * 2 > components_.size()) {
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
    holes_ = 0;
  }
  std::erase_if(pendingStart_, gone);
  std::erase_if(routines_, [](const std::unique_ptr<RoutineSlot>& r) {
    return r->stopped || (r->owner && r->owner->swept_);
  });
  // Comes after all the lists are cleaned, and after the routines are gone, as these may still
  // refer to the components.
  removed.clear();  // the objects and their components go here
  dead.clear();
  deadBuffer_ = std::move(dead);
}

}  // namespace eng
