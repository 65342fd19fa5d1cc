/*
 * Keeps a tree of scene objects and works out places in it. A parent's children_ list, or one of
 * the scene's lists for an object without a parent, holds the owning share, while parent_ is a
 * plain pointer back. World position, rotation and scale are not stored: each call computes them
 * along the parent chain, so moving a parent moves its descendants without touching them. Changes
 * the scene has to notice raise its counters shown_ and structure_.
 */
#include "engine/object.h"

#include <cmath>

#include "engine/scene.h"

namespace eng {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Vec3 RotateZ(Vec3 p, float deg) {
  if (deg == 0) return p;
  float r = deg * kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

float SafeDivide(float a, float b) {
  return b == 0 ? 0 : a / b;
}

}  // namespace

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

Object::~Object() = default;

void Object::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  ++scene_->shown_;
}

// World position and rotation are read before the move because both depend on parent_. World scale
// is not kept. `self` holds a share, so the object stays alive while it is in no list.
void Object::SetParent(Object* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  for (Object* p = parent; p; p = p->parent_)
    if (p == this) return;  // never make an object its own ancestor
  ++scene_->shown_;
  Vec3 world = Position();
  float worldZ = EulerZ();
  std::shared_ptr<Object> self = scene_->TakeOut(this);
  scene_->Restructured(*this);
  // Destroyed with an ancestor that the sweep will take out: now it is out of
  // that ancestor, the sweep takes it out on its own.
  if (destroyed_) scene_->doomed_.push_back(this);
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(self);
  } else if (template_) {
    scene_->templates_.push_back(self);
  } else {
    scene_->roots_.push_back(self);
  }
  if (keepWorldPosition) {
    SetPosition(world);
    SetEulerZ(worldZ);
  }
}

void Object::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

// Each pass takes one name of the path and goes into the first living child that bears it, without
// backtracking: with two children "a", "a/b" is looked up only in the first. An empty path looks
// for a child with an empty name.
Object* Object::Find(const std::string& path) const {
  const Object* at = this;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Object* next = nullptr;
    for (auto& c : at->children_)
      if (!c->destroyed_ && c->name_ == part) {
        next = c.get();
        break;
      }
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Object*>(at == this ? nullptr : at);
}

// Scales, turns, then moves, and hands the result to the parent. With scale 2, rotation 90 and
// position (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and then (5, 2).
Vec3 Object::LocalToWorld(Vec3 p) const {
  Vec3 q{p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
  q = RotateZ(q, localEulerZ_) + localPosition_;
  return parent_ ? parent_->LocalToWorld(q) : q;
}

// Undoes LocalToWorld in reverse, from the outermost ancestor inwards. An axis with scale 0 gives
// 0 instead of a division by zero.
Vec3 Object::WorldToLocal(Vec3 p) const {
  if (parent_) p = parent_->WorldToLocal(p);
  Vec3 q = RotateZ(p - localPosition_, -localEulerZ_);
  return {SafeDivide(q.x, localScale_.x), SafeDivide(q.y, localScale_.y),
          SafeDivide(q.z, localScale_.z)};
}

Vec3 Object::Position() const {
  return parent_ ? parent_->LocalToWorld(localPosition_) : localPosition_;
}

void Object::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->WorldToLocal(world) : world;
}

float Object::EulerZ() const {
  float sum = 0;
  for (const Object* o = this; o; o = o->parent_) sum += o->localEulerZ_;
  return NormalizeDegrees(sum);
}

// The stored angle may lie outside [0, 360): 10 under a parent at 350 stores -340, and EulerZ sums
// back to 10.
void Object::SetEulerZ(float deg) {
  float parentSum = 0;
  for (const Object* o = parent_; o; o = o->parent_) parentSum += o->localEulerZ_;
  localEulerZ_ = deg - parentSum;
}

Vec3 Object::LossyScale() const {
  Vec3 s = localScale_;
  for (const Object* o = parent_; o; o = o->parent_)
    s = {s.x * o->localScale_.x, s.y * o->localScale_.y, s.z * o->localScale_.z};
  return s;
}

void Object::Attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  if (c->structural_) ++scene_->structure_;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (!template_) scene_->Register(raw);
}

// Unregistering comes first, since the erase destroys the component and leaves `c` dangling.
void Object::Remove(Component* c) {
  if (c->structural_) ++scene_->structure_;
  scene_->Unregister(c);
  for (auto it = components_.begin(); it != components_.end(); ++it)
    if (it->get() == c) {
      components_.erase(it);
      return;
    }
}

void Object::MarkDestroyed() {
  destroyed_ = true;
  for (auto& c : children_) c->MarkDestroyed();
}

}  // namespace eng
