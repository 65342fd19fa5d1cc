#include "engine/focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace eng {
namespace {

// Stops whose centres lie closer than this in height read as one row.
constexpr float kRowPixels = 60;
// The ring's frames, in pixels outside the stop's box.
constexpr float kRingOut = 24, kRingDark = 20, kRingLightOut = 20, kRingLight = 12;

struct Box {
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  void Add(Vec2 p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  bool Empty() const { return minX > maxX; }
};

bool Shown(const Object& o) {
  return !o.Destroyed() && o.ActiveSelf();
}

// The screen box of every sprite drawn by `o` and its shown children.
void AddSprites(const Object& o, const ScreenView& v, Box& box) {
  if (!Shown(o)) return;
  if (auto* sp = o.GetComponent<Sprite>(); sp && !sp->image.set.empty() && sp->color.a > 0) {
    for (float sx : {-0.5f, 0.5f})
      for (float sy : {-0.5f, 0.5f})
        box.Add(v.ToScreen(o.LocalToWorld({sx * sp->width, sy * sp->height, 0})));
  }
  for (int i = 0; i < o.ChildCount(); ++i) AddSprites(*o.Child(i), v, box);
}

KeyHandler* HandlerOf(const Object& o) {
  for (const auto& c : o.Components())
    if (auto* h = c->AsKeyHandler()) return h;
  return nullptr;
}

// Visits the children of an object whose path below the canvas is `path`, with
// `path` the child's path during each visit; no paths are made when it is null.
void VisitChildren(const Object& o, std::string* path, const auto& visit) {
  for (int i = 0; i < o.ChildCount(); ++i) {
    const Object& c = *o.Child(i);
    if (!path) {
      visit(c);
      continue;
    }
    size_t length = path->size();
    if (length) *path += '/';
    *path += c.Name();
    visit(c);
    path->resize(length);
  }
}

// The last shown focus trap met so far, and its path when paths are made.
struct Trap {
  const Object* object = nullptr;
  std::string path;
};

// A control's stop: its button's box, unnamed.
Focus::Stop ControlStop(const Object& o, const Button& b) {
  Vec3 p = o.Position(), s = o.LossyScale();
  auto* stop = o.GetComponent<FocusStop>();
  float below = stop ? std::fabs(stop->below * s.y) : 0;
  return {const_cast<Object*>(&o),          {}, {}, p.x, p.y - below / 2, std::fabs(b.width * s.x),
          std::fabs(b.height * s.y) + below};
}

// The stop of an object in the world: the box of the sprites it draws, unnamed;
// false when it draws none or takes no focus.
bool WorldStop(const Object& o, const ScreenView& v, Focus::Stop* out) {
  KeyHandler* h = HandlerOf(o);
  Box box;
  if (h && h->TakesFocus()) AddSprites(o, v, box);
  if (box.Empty()) return false;
  *out = {const_cast<Object*>(&o),
          {},
          {},
          (box.minX + box.maxX) / 2,
          (box.minY + box.maxY) / 2,
          box.maxX - box.minX,
          box.maxY - box.minY};
  return true;
}

// Stops in reading order: rows from the top, each from the left.
void SortStops(std::vector<Focus::Stop>& stops) {
  std::stable_sort(stops.begin(), stops.end(), [](const Focus::Stop& a, const Focus::Stop& b) {
    if (std::fabs(a.y - b.y) >= kRowPixels) return a.y > b.y;
    return a.x < b.x;
  });
}

// With the stops' paths and names when `path` (the path of `o`) is given; notes
// the focus traps met in `trap` unless it is null.
void CanvasStops(const Object& o, std::string* path, std::vector<Focus::Stop>& out, Trap* trap) {
  if (!Shown(o)) return;
  if (trap && o.GetComponent<FocusTrap>()) {
    trap->object = &o;
    if (path) trap->path = *path;
  }
  if (auto* stop = o.GetComponent<FocusStop>()) {
    if (auto* b = o.GetComponent<Button>()) {
      out.push_back(ControlStop(o, *b));
      if (path) {
        out.back().path = *path;
        out.back().name = stop->Name();
      }
    }
  }
  VisitChildren(o, path, [&](const Object& c) { CanvasStops(c, path, out, trap); });
}

void WorldStops(const Object& o, const ScreenView& v, bool named, std::vector<Focus::Stop>& out) {
  if (!Shown(o)) return;
  if (auto* stop = o.GetComponent<FocusStop>()) {
    Focus::Stop s;
    if (WorldStop(o, v, &s)) {
      if (named) {
        s.path = o.Name();
        s.name = stop->Name();
      }
      out.push_back(std::move(s));
    }
  }
  for (int i = 0; i < o.ChildCount(); ++i) WorldStops(*o.Child(i), v, named, out);
}

// Whether `o` or a shown child draws a sprite whose box AddSprites would take:
// the first corner that lands anywhere on the screen's x axis decides it.
bool DrawsSprite(const Object& o, const ScreenView& v) {
  if (!Shown(o)) return false;
  if (auto* sp = o.GetComponent<Sprite>(); sp && !sp->image.set.empty() && sp->color.a > 0) {
    for (float sx : {-0.5f, 0.5f})
      for (float sy : {-0.5f, 0.5f}) {
        Box box;
        box.Add(v.ToScreen(o.LocalToWorld({sx * sp->width, sy * sp->height, 0})));
        if (!box.Empty()) return true;
      }
  }
  for (int i = 0; i < o.ChildCount(); ++i)
    if (DrawsSprite(*o.Child(i), v)) return true;
  return false;
}

// Whether `o` and all its ancestors are shown.
bool ShownUp(const Object& o) {
  for (const Object* p = &o; p; p = p->Parent())
    if (!Shown(*p)) return false;
  return true;
}

bool Below(const Object& o, const Object& top) {
  for (const Object* p = &o; p; p = p->Parent())
    if (p == &top) return true;
  return false;
}

DrawItem Frame(const Focus::Stop& s, float out, float line, Color color) {
  DrawItem d;
  d.kind = DrawItem::Kind::Outline;
  d.x = s.x;
  d.y = s.y;
  d.width = s.w + 2 * out;
  d.height = s.h + 2 * out;
  d.line = line;
  d.color = color;
  return d;
}

}  // namespace

const std::string* KeyBindings::ControlFor(int key) const {
  for (const Binding& b : bindings)
    if (b.key == key) return &b.control;
  return nullptr;
}

const Function<void()>* KeyBindings::ActionFor(int key) const {
  for (const Action& a : actions)
    if (a.key == key) return &a.act;
  return nullptr;
}

std::vector<Focus::Stop> Focus::Stops(const Scene& scene, int screenWidth, int screenHeight,
                                      bool named) {
  std::vector<Stop> stops;
  ScreenView v = ScreenView::Of(scene, screenWidth, screenHeight);
  std::string path;
  for (int i = 0; i < scene.RootCount(); ++i) {
    const Object& root = *scene.Root(i);
    if (!root.GetComponent<Canvas>()) {
      WorldStops(root, v, named, stops);
      continue;
    }
    // A shown focus trap on a canvas leaves only the stops below it.
    Trap trap;
    path.clear();
    CanvasStops(root, named ? &path : nullptr, stops, &trap);
    if (trap.object) {
      stops.clear();
      CanvasStops(*trap.object, named ? &trap.path : nullptr, stops, nullptr);
      break;
    }
  }
  SortStops(stops);
  return stops;
}

template <typename World, typename Control, typename Clear>
void Focus::WalkShown(const Scene& scene, const World& world, const Control& control,
                      const Clear& clear) {
  if (candidatesOf_ != &scene || candidatesStructure_ != scene.Structure()) FindCandidates(scene);
  bool known = canvasKnown_ && canvasShown_ == scene.ShownChanges();
  // Candidates that follow each other often share a parent: its answer is kept.
  const Object* parent = nullptr;
  bool parentShown = false;
  auto shownUp = [&parent, &parentShown](const Object& o) {
    if (!Shown(o)) return false;
    const Object* p = o.Parent();
    if (!p) return true;
    if (p != parent) {
      parent = p;
      parentShown = ShownUp(*p);
    }
    return parentShown;
  };
  canvasWalks_.resize(roots_.size());
  for (size_t r = 0; r < roots_.size(); ++r) {
    const RootCandidates& root = roots_[r];
    const Candidate* begin = candidates_.data() + root.begin;
    const Candidate* end = candidates_.data() + root.end;
    if (!root.canvas) {
      for (const Candidate* c = begin; c != end; ++c)
        if (shownUp(*c->object)) world(*c->object);
      continue;
    }
    CanvasWalk& walk = canvasWalks_[r];
    if (!known) {
      walk.calls.clear();
      walk.ends = false;
      // A shown focus trap on a canvas leaves only the stops below it.
      const Object* trap = nullptr;
      for (const Candidate* c = begin; c != end; ++c) {
        if (!shownUp(*c->object)) continue;
        if (c->trap) trap = c->object;
        if (c->stop) walk.calls.push_back(c->object);
      }
      if (trap) {
        walk.calls.push_back(nullptr);
        for (const Candidate* c = begin; c != end; ++c)
          if (c->stop && Below(*c->object, *trap) && shownUp(*c->object))
            walk.calls.push_back(c->object);
        walk.ends = true;
      }
    }
    for (const Object* o : walk.calls) {
      if (o)
        control(*o);
      else
        clear();
    }
    if (walk.ends) {
      // The roots after it are not walked: their walks are not known.
      if (!known)
        for (size_t after = r + 1; after < roots_.size(); ++after) canvasWalks_[after] = {};
      break;
    }
  }
  canvasShown_ = scene.ShownChanges();
  canvasKnown_ = true;
}

std::vector<Focus::Stop> Focus::ShownStops(const Scene& scene, int screenWidth, int screenHeight) {
  std::vector<Stop> stops;
  ScreenView v = ScreenView::Of(scene, screenWidth, screenHeight);
  WalkShown(
      scene,
      [&](const Object& o) {
        Stop s;
        if (WorldStop(o, v, &s)) stops.push_back(s);
      },
      [&](const Object& o) { stops.push_back(ControlStop(o, *o.GetComponent<Button>())); },
      [&] { stops.clear(); });
  SortStops(stops);
  return stops;
}

const Focus::Stop* Focus::Find(const std::vector<Stop>& stops, const Object* object) {
  for (const Stop& s : stops)
    if (s.object == object) return &s;
  return nullptr;
}

void Focus::FindCandidates(const Scene& scene) {
  candidates_.clear();
  roots_.clear();
  for (int i = 0; i < scene.RootCount(); ++i) {
    const Object& root = *scene.Root(i);
    bool canvas = root.GetComponent<Canvas>() != nullptr;
    size_t begin = candidates_.size();
    std::vector<const Object*> stack{&root};
    while (!stack.empty()) {
      const Object& o = *stack.back();
      stack.pop_back();
      bool trap = canvas && o.GetComponent<FocusTrap>();
      bool stop = o.GetComponent<FocusStop>() && (!canvas || o.GetComponent<Button>());
      if (trap || stop) candidates_.push_back({&o, trap, stop});
      for (int c = o.ChildCount(); c-- > 0;) stack.push_back(o.Child(c));
    }
    // A root with no stop and no trap adds nothing to any walk.
    if (candidates_.size() > begin) roots_.push_back({canvas, begin, candidates_.size()});
  }
  candidatesOf_ = &scene;
  candidatesStructure_ = scene.Structure();
  canvasKnown_ = false;
}

// The same stops as Stops, found among the candidates, and as objects only.
void Focus::Keep(const Scene& scene, int screenWidth, int screenHeight) {
  walk_.clear();
  ScreenView v = ScreenView::Of(scene, screenWidth, screenHeight);
  WalkShown(
      scene,
      [&](const Object& o) {
        KeyHandler* h = HandlerOf(o);
        if (h && h->TakesFocus() && DrawsSprite(o, v)) walk_.push_back(&o);
      },
      [&](const Object& o) { walk_.push_back(&o); }, [&] { walk_.clear(); });
  const Object* focused = focused_.get();
  if (keptValid_ && walk_ == kept_ && std::find(walk_.begin(), walk_.end(), focused) != walk_.end())
    return;
  Place(ShownStops(scene, screenWidth, screenHeight));
  std::swap(kept_, walk_);
  keptValid_ = true;
}

void Focus::Refresh(const std::vector<Stop>& stops) {
  keptValid_ = false;
  Place(stops);
}

void Focus::Place(const std::vector<Stop>& stops) {
  std::vector<const Object*> now;
  for (const Stop& s : stops) now.push_back(s.object);
  std::sort(now.begin(), now.end());
  if (now == screen_ && Find(stops, focused_.get())) return;
  screen_ = std::move(now);
  focused_ = ObjectRef();
  if (stops.empty()) return;
  focused_ = stops.front().object;
  for (const Stop& s : stops) {
    auto* stop = s.object->GetComponent<FocusStop>();
    if (stop && stop->first) {
      focused_ = s.object;
      break;
    }
  }
}

void Focus::Step(const std::vector<Stop>& stops, int by) {
  if (stops.empty()) return;
  int n = static_cast<int>(stops.size()), at = 0;
  for (int i = 0; i < n; ++i)
    if (stops[static_cast<size_t>(i)].object == focused_.get()) at = i;
  focused_ = stops[static_cast<size_t>(((at + by) % n + n) % n)].object;
}

bool Focus::Set(const std::vector<Stop>& stops, const std::string& path) {
  for (const Stop& s : stops) {
    if (s.path != path) continue;
    focused_ = s.object;
    return true;
  }
  return false;
}

void Focus::AppendRing(DrawList& list, const Stop& stop) {
  Color dark{0.07f, 0.06f, 0.08f, 1}, light{1, 0.82f, 0.1f, 1};
  list.items.push_back(Frame(stop, kRingOut, kRingDark, dark));
  list.items.push_back(Frame(stop, kRingLightOut, kRingLight, light));
}

}  // namespace eng
