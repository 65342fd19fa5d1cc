/*
 * Walks a scene's object tree and turns what it shows into draw items in screen pixels.
 * BuildDrawList takes the camera mapping from ScreenView::Of, then Visit descends from every root
 * and fills one list for world objects and one for canvas objects. The world list is sorted by z
 * and the canvas list follows in the order visited, so the canvas covers the world. An inset runs
 * its own scene through the same path and lands among the canvas items.
 */
#include "engine/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/insertion_sort.h"
#include "engine/scene.h"

namespace eng {
namespace {

// Keeps the z that DrawItem lacks, just long enough to sort by it.
struct WorldItem {
  float z;
  DrawItem item;
};

// The items of a sprite and of a label at screen pixel (px, py); `k` is screen
// pixels per world unit (1 on the canvas).
DrawItem SpriteItem(const Object& o, const Sprite& sp, float px, float py, float k) {
  DrawItem d;
  Vec3 s = o.LossyScale();
  d.kind = DrawItem::Kind::Sprite;
  d.image = sp.image;
  d.color = sp.color;
  d.x = px;
  d.y = py;
  // A width of 2 at scale 1.5 and 40 pixels per unit gives 120 pixels. A negative scale stays
  // negative here; GradientItem strips the sign itself.
  d.width = sp.width * s.x * k;
  d.height = sp.height * s.y * k;
  d.rotation = sp.upright ? 0 : o.EulerZ();
  d.spin = sp.spin;
  return d;
}

DrawItem TextItem(const Object& o, const Label& lb, float px, float py, float k) {
  DrawItem d;
  d.kind = DrawItem::Kind::Text;
  d.text = lb.text;
  d.align = lb.align;
  d.bold = lb.bold;
  d.onFace = lb.onFace;
  d.color = lb.color;
  d.x = px;
  d.y = py;
  // Only the vertical scale sizes letters, so an object stretched sideways keeps its text height.
  d.height = lb.size * std::fabs(o.LossyScale().y) * k;
  d.rotation = o.EulerZ();
  return d;
}

// An upright ramp: the sprite's place and size, its own two colours.
DrawItem GradientItem(const Object& o, const Gradient& g, float px, float py, float k) {
  // A temporary sprite, so that size and place come from SpriteItem's arithmetic.
  Sprite box;
  box.width = g.width;
  box.height = g.height;
  box.color = g.top;
  DrawItem d = SpriteItem(o, box, px, py, k);
  d.kind = DrawItem::Kind::Gradient;
  d.bottom = g.bottom;
  d.width = std::fabs(d.width);
  d.height = std::fabs(d.height);
  d.rotation = 0;
  return d;
}

// A control held down is drawn darker and a little smaller, its children with it.
constexpr float kPressedShade = 0.78f, kPressedScale = 0.94f;

// Darkens the colours but leaves alpha alone, and pulls the item towards the control's centre (cx,
// cy), so that a whole control shrinks as one: with the centre at 100, an item at 150 moves to
// 147.
void Press(DrawItem& d, float cx, float cy) {
  for (Color* c : {&d.color, &d.bottom}) {
    c->r *= kPressedShade;
    c->g *= kPressedShade;
    c->b *= kPressedShade;
  }
  d.x = cx + (d.x - cx) * kPressedScale;
  d.y = cy + (d.y - cy) * kPressedScale;
  d.width *= kPressedScale;
  d.height *= kPressedScale;
}

// Handed down by value in Visit, so a press reaches the control's descendants and not its
// siblings.
struct PressedAt {
  bool on = false;
  float x = 0, y = 0;
};

// `background` is the list's, which an inset sets.
void Visit(const Object& o, bool onCanvas, const ScreenView& v, std::vector<WorldItem>& world,
           std::vector<DrawItem>& screen, Color* background, PressedAt pressed = {}) {
  // Returning here drops the whole subtree, so children need no check of their ancestors.
  if (o.Destroyed() || !o.ActiveSelf()) return;
  // The outermost pressed control sets the centre; one nested in it does not shrink its items a
  // second time.
  if (auto* b = o.GetComponent<Button>(); b && b->pressed && !pressed.on)
    pressed = {true, o.Position().x, o.Position().y};
  onCanvas = onCanvas || o.GetComponent<Canvas>() != nullptr;
  Vec3 p = o.Position();
  float px = p.x, py = p.y, k = 1;
  if (!onCanvas) {
    Vec2 s = v.ToScreen(p);
    px = s.x;
    py = s.y;
    k = v.scale;
  }
  auto emit = [&](DrawItem d) {
    // The press centre is an object position, which is in pixels only on the canvas.
    if (pressed.on && onCanvas) Press(d, pressed.x, pressed.y);
    if (onCanvas) {
      screen.push_back(std::move(d));
    } else {
      world.push_back({p.z, std::move(d)});
    }
  };
  if (auto* g = o.GetComponent<Gradient>(); g && (g->top.a > 0 || g->bottom.a > 0))
    emit(GradientItem(o, *g, px, py, k));
  if (auto* sp = o.GetComponent<Sprite>(); sp && !sp->image.set.empty() && sp->color.a > 0)
    emit(SpriteItem(o, *sp, px, py, k));
  if (auto* lb = o.GetComponent<Label>(); lb && !lb->text.empty() && lb->color.a > 0)
    emit(TextItem(o, *lb, px, py, k));
  if (auto* inset = o.GetComponent<Inset>(); inset && inset->scene && onCanvas) {
    // The inner scene is laid out for the full screen through its own camera. With several insets,
    // the last one visited decides the background.
    DrawList inner = BuildDrawList(*inset->scene, static_cast<int>(v.w), static_cast<int>(v.h));
    *background = inner.background;
    for (DrawItem& d : inner.items) screen.push_back(std::move(d));
  }
  for (int i = 0; i < o.ChildCount(); ++i)
    Visit(*o.Child(i), onCanvas, v, world, screen, background, pressed);
}

}  // namespace

ScreenView ScreenView::Of(const Scene& scene, int screenWidth, int screenHeight) {
  ScreenView v;
  v.w = static_cast<float>(screenWidth);
  v.h = static_cast<float>(screenHeight);
  if (Camera* cam = Camera::MainOf(scene)) {
    Vec3 c = cam->object().Position();
    v.camX = c.x;
    v.camY = c.y;
    // orthographicSize is half the visible height: 10 on a screen 800 pixels high gives 40 pixels
    // per unit. Without a positive size the scale stays 1.
    if (cam->orthographicSize > 0) v.scale = v.h / (2 * cam->orthographicSize);
  }
  return v;
}

DrawList BuildDrawList(const Scene& scene, int screenWidth, int screenHeight) {
  DrawList list;
  list.screenWidth = screenWidth;
  list.screenHeight = screenHeight;
  ScreenView v = ScreenView::Of(scene, screenWidth, screenHeight);
  // Set before the walk, so that an inset can still replace it.
  if (Camera* cam = Camera::MainOf(scene)) list.background = cam->background;
  std::vector<WorldItem> world;
  std::vector<DrawItem> screen;
  for (int i = 0; i < scene.RootCount(); ++i)
    Visit(*scene.Root(i), false, v, world, screen, &list.background);
  // Farther (larger z) first, so that smaller z ends up in front.
  InsertionSort(world.begin(), world.end(),
                [](const WorldItem& a, const WorldItem& b) { return a.z > b.z; });
  list.items.reserve(world.size() + screen.size());
  for (auto& w : world) list.items.push_back(std::move(w.item));
  for (auto& s : screen) list.items.push_back(std::move(s));
  return list;
}

}  // namespace eng
