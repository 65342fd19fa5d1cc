// The base of every component: hooks the engine calls, and the object it sits on.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

#include "routine.h"

namespace eng {

class Engine;
class Object;

// Components that take the pointer handlers of their object's hit area.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown() {}
  virtual void OnPointerDrag() {}
  virtual void OnPointerUp() {}
};

// Components that take the key map's keys for their object while it is a stop.
class KeyHandler {
 public:
  virtual ~KeyHandler() = default;
  // True when the key was used; the object then has the focus.
  virtual bool OnKey(int key) = 0;
  // Whether the shown object is a stop now.
  virtual bool TakesFocus() const { return true; }
};

class Component {
 public:
  virtual ~Component() = default;

  // Runs once, when the component is created (at scene start for the scene's own
  // components, at once for components made later).
  virtual void Awake() {}
  // Runs once after every wake hook and before the component's first tick.
  virtual void Start() {}
  // Runs every frame while the object is active in the hierarchy.
  // (The engine calls neither of these when ComponentOf finds the type leaves it
  // the empty default; the defaults also note it, for any type it cannot see.)
  virtual void Update() { hasUpdate_ = false; }
  // Runs on every fixed step of 0.02 s while the object is active in the hierarchy.
  virtual void FixedUpdate() { hasFixedUpdate_ = false; }

  // Start hooks run in ascending order of this value; ties keep creation order.
  virtual int StartOrder() const { return 0; }

  // A copy carrying the values set on this component, for template copies.
  virtual std::unique_ptr<Component> Clone() const = 0;

  Object& object() const { return *object_; }
  // The engine that runs the scene this component is in: its time, input, store,
  // log and services.
  Engine& engine() const;
  // Identifies the concrete component type (see ComponentOf).
  const void* typeKey() const { return typeKey_; }
  // Whether the scene counts where components of this type are (Scene::Structure):
  // a type says so with `static constexpr bool kStructural = true;`.
  bool structural() const { return structural_; }
  // Whether the scene keeps components of this type in a list of their own
  // (Scene::Listed): a type says so with `static constexpr bool kListed = true;`.
  bool listed() const { return listed_; }
  // The component as one of the handler interfaces, or null when it is not one.
  // (Answered by the component's own type, so the browser build needs no RTTI.)
  virtual PointerHandler* AsPointerHandler() { return nullptr; }
  virtual KeyHandler* AsKeyHandler() { return nullptr; }

  // Sequenced routines, known by name on this component.
  void StartRoutine(const std::string& name, Routine routine);
  void StopRoutine(const std::string& name);

 protected:
  const void* typeKey_ = nullptr;

 private:
  friend class Object;
  friend class Scene;
  template <typename T>
  friend class ComponentOf;
  Object* object_ = nullptr;
  bool awake_ = false;
  bool started_ = false;
  bool registered_ = false;
  bool hasUpdate_ = true;
  bool hasFixedUpdate_ = true;
  bool structural_ = false;
  bool listed_ = false;
  bool swept_ = false;  // freed at the end of the scene's sweep that set it
  size_t slot_ = 0;     // where it stands in the scene's list of every component
};

// Components derive from this so that copies are made for them. A hook that T
// and its bases up to Component do not declare is never called; a component
// type derived from another one therefore needs a ComponentOf of its own.
template <typename T>
class ComponentOf : public Component {
 public:
  ComponentOf() {
    typeKey_ = Key();
    hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    hasFixedUpdate_ = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    if constexpr (requires { T::kStructural; }) structural_ = T::kStructural;
    if constexpr (requires { T::kListed; }) listed_ = T::kListed;
  }
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
  static const void* Key() {
    static const char key = 0;
    return &key;
  }
  PointerHandler* AsPointerHandler() override {
    if constexpr (std::is_base_of_v<PointerHandler, T>) return static_cast<T*>(this);
    return nullptr;
  }
  KeyHandler* AsKeyHandler() override {
    if constexpr (std::is_base_of_v<KeyHandler, T>) return static_cast<T*>(this);
    return nullptr;
  }
};

// `c` as a T: a component type (derived from ComponentOf<T>) matches exactly, a
// handler interface matches every component that takes it. Null for null: the
// scene's lists hold null where a component was taken off during the frame.
template <typename T>
T* As(Component* c) {
  if (!c) return nullptr;
  if constexpr (std::is_same_v<T, PointerHandler>) {
    return c->AsPointerHandler();
  } else if constexpr (std::is_same_v<T, KeyHandler>) {
    return c->AsKeyHandler();
  } else {
    static_assert(std::is_base_of_v<ComponentOf<T>, T>, "not a component type");
    return c->typeKey() == ComponentOf<T>::Key() ? static_cast<T*>(c) : nullptr;
  }
}

}  // namespace eng
