// A scene object: a name, a place in the hierarchy, an active flag, a transform
// and components by type.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "component.h"
#include "math.h"

namespace eng {

class Scene;

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object(Scene& scene, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Scene& scene() const { return *scene_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Hierarchy. Children keep their order; a detached child becomes a root object.
  Object* Parent() const { return parent_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Object* Child(int i) const { return children_[static_cast<size_t>(i)].get(); }
  void SetParent(Object* parent, bool keepWorldPosition = false);
  void DetachChildren();
  // Finds a descendant by a path of child names ("a/b/c"), hidden ones included.
  Object* Find(const std::string& path) const;

  // The active flag; an object is active in the hierarchy when it and all its
  // ancestors are active.
  bool ActiveSelf() const { return active_; }
  void SetActive(bool active);
  bool ActiveInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
      if (!o->active_) return false;
    return true;
  }

  // Destroyed objects count as gone at once and are removed at the end of the frame.
  bool Destroyed() const { return destroyed_; }
  bool IsTemplate() const { return template_; }

  // Transform: local position, rotation about the viewing axis in degrees, and scale.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float LocalEulerZ() const { return NormalizeDegrees(localEulerZ_); }
  void SetLocalEulerZ(float deg) { localEulerZ_ = deg; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 Position() const;  // world position
  void SetPosition(Vec3 world);
  float EulerZ() const;  // world rotation in [0, 360)
  void SetEulerZ(float deg);
  Vec3 LossyScale() const;  // world scale
  // A point from this object's local space to world space, and back.
  Vec3 LocalToWorld(Vec3 p) const;
  Vec3 WorldToLocal(Vec3 p) const;

  // Components.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // A component of exactly the type T when T is a component type (derived from
  // ComponentOf<T>); the first component that is a T when T is a handler interface.
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (T* t = As<T>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <typename T>
  void RemoveComponent() {
    for (auto& c : components_)
      if (As<T>(c.get())) {
        Remove(c.get());
        return;
      }
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Marks the object (and its children) to survive scene changes. The game has
  // one scene, so this only records the wish.
  void KeepAcrossScenes() { keep_ = true; }
  bool KeptAcrossScenes() const { return keep_; }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> c);
  void Remove(Component* c);
  void MarkDestroyed();

  Scene* scene_;
  std::string name_;
  Object* parent_ = nullptr;
  std::vector<std::shared_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool destroyed_ = false;
  bool template_ = false;
  bool keep_ = false;
  Vec3 localPosition_;
  float localEulerZ_ = 0;
  Vec3 localScale_{1, 1, 1};
};

// A reference to an object that knows when the object is gone.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(Object* o) : ptr_(o ? o->weak_from_this() : std::weak_ptr<Object>()), raw_(o) {}
  // An object lives and dies on its scene's thread, so a look at the count
  // suffices where a lock would take and give back a share on every call.
  Object* get() const { return raw_ && !ptr_.expired() && !raw_->Destroyed() ? raw_ : nullptr; }
  Object* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  std::weak_ptr<Object> ptr_;
  Object* raw_ = nullptr;
};

}  // namespace eng
