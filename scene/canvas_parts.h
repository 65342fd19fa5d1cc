// The canvas builders' parts: places in pixels of the logical screen (origin
// bottom-left, y up), pictures, texts, controls and the modal dialog.
#pragma once

#include <string>

#include "engine/button.h"
#include "engine/focus.h"
#include "engine/logical_screen.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "scene/art.h"
#include "scene/sprites.h"

namespace quintet {

struct Place {
  float x, y, w, h;
};

inline eng::Object* Make(eng::Scene& scene, eng::Object* parent, const std::string& name, Place p,
                         bool shown) {
  eng::Object* o = scene.Create(name, parent);
  eng::Vec3 origin = parent ? parent->Position() : eng::Vec3{};
  o->SetLocalPosition({p.x - origin.x, p.y - origin.y, 0});
  o->SetActive(shown);
  return o;
}

inline eng::Object* Picture(eng::Scene& scene, eng::Object* parent, const std::string& name,
                            const char* set, int index, Place p, bool shown) {
  eng::Object* o = Make(scene, parent, name, p, shown);
  AddSprite(o, set, index, p.w, p.h);
  return o;
}

inline eng::Label* AddLabel(eng::Object* o, const std::string& text, float size,
                            eng::Color color = {1, 1, 1, 1}) {
  auto* l = o->AddComponent<eng::Label>();
  l->text = text;
  l->size = size;
  l->color = color;
  return l;
}

inline eng::Object* Text(eng::Scene& scene, eng::Object* parent, const std::string& name,
                         const std::string& text, float size, Place p, bool shown) {
  eng::Object* o = Make(scene, parent, name, p, shown);
  AddLabel(o, text, size);
  return o;
}

// A control with the button image `image`, clicking `action`.
template <typename Action>
eng::Object* Control(eng::Scene& scene, eng::Object* parent, const std::string& name, int image,
                     Place p, bool shown, Action action) {
  eng::Object* o = Picture(scene, parent, name, art::kButton, image, p, shown);
  auto* b = o->AddComponent<eng::Button>();
  b->width = p.w;
  b->height = p.h;
  b->onClick = action;
  return o;
}

// A hidden full-screen dialog that, once shown, dims what lies under it (its first
// child, "Backdrop"), takes every press and keeps the focus among its own stops.
inline eng::Object* Modal(eng::Scene& scene, eng::Object* canvas, const std::string& name) {
  eng::Object* dialog =
      Make(scene, canvas, name, {540, 960, eng::kLogicalWidth, eng::kLogicalHeight}, false);
  auto* blocker = dialog->AddComponent<eng::Button>();
  blocker->width = eng::kLogicalWidth;
  blocker->height = eng::kLogicalHeight;
  dialog->AddComponent<eng::FocusTrap>();
  auto* dim =
      Make(scene, dialog, "Backdrop", {540, 960, eng::kLogicalWidth, eng::kLogicalHeight}, true)
          ->AddComponent<eng::Gradient>();
  dim->top = dim->bottom = {0.07f, 0.06f, 0.09f, 0.8f};
  dim->width = eng::kLogicalWidth;
  dim->height = eng::kLogicalHeight;
  return dialog;
}

// A button of text on a solid face.
template <typename Action>
eng::Object* TextButton(eng::Scene& scene, eng::Object* parent, const std::string& name,
                        const std::string& text, Place p, eng::Color face, Action action) {
  eng::Object* o = Control(scene, parent, name, 0, p, true, action);
  auto* sprite = o->GetComponent<eng::Sprite>();
  sprite->image = {art::kAd, art::kAdSolid};
  sprite->color = face;
  Text(scene, o, "Label", text, 56, {p.x, p.y, 0, 0}, true)->GetComponent<eng::Label>()->onFace =
      true;
  return o;
}

}  // namespace quintet
