// Keyboard focus: the shown controls and key-driven objects that Tab reaches, in
// reading order. One of them has the focus and is framed by a ring on screen.
#pragma once

#include <string>
#include <vector>

#include "component.h"
#include "draw_list.h"
#include "engine/function.h"
#include "object.h"

namespace eng {

class Scene;

// Makes its object a stop of the focus: a canvas control (one with a Button), or
// a world object with a KeyHandler, ringed around the sprites it draws.
class FocusStop : public ComponentOf<FocusStop> {
 public:
  static constexpr bool kStructural = true;
  // What a screen reader says for the stop, as of now ("Play", "Sound off").
  Function<std::string()> name;
  // Takes the focus when a screen with this stop comes up.
  bool first = false;
  // How far the ring reaches below a control's own box, to go round a label that
  // hangs under it (a price) instead of through it; in the control's units.
  float below = 0;

  std::string Name() const { return name ? name() : std::string(); }
};

// On a canvas object, such as a dialog over the screen: while it is shown, only
// the stops below it can take the focus.
class FocusTrap : public ComponentOf<FocusTrap> {
 public:
  static constexpr bool kStructural = true;
};

// Keys that click a canvas control when it is shown, such as M for the sound, and
// keys whose meaning depends on what is on screen, such as Escape; put on the
// object that holds the Canvas.
class KeyBindings : public ComponentOf<KeyBindings> {
 public:
  struct Binding {
    int key;
    std::string control;  // path below "Canvas"
  };
  std::vector<Binding> bindings;
  struct Action {
    int key;
    Function<void()> act;
  };
  std::vector<Action> actions;

  const std::string* ControlFor(int key) const;
  // The action of `key`, or null.
  const Function<void()>* ActionFor(int key) const;
};

class Focus {
 public:
  struct Stop {
    Object* object = nullptr;
    std::string path;  // below "Canvas" for a control; the object's name otherwise
    std::string name;
    float x = 0, y = 0, w = 0, h = 0;  // the framed box: centre and size in screen pixels
  };

  // The stops shown now, in reading order: rows from the top, each from the left.
  // Unless `named`, their paths and names are left empty.
  static std::vector<Stop> Stops(const Scene& scene, int screenWidth, int screenHeight,
                                 bool named = true);

  // The same stops as Stops unnamed, found among the objects that can be stops,
  // which are looked for again only when the scene's make-up has changed.
  std::vector<Stop> ShownStops(const Scene& scene, int screenWidth, int screenHeight);

  Object* focused() const { return focused_.get(); }
  // Keeps the focus on one of `stops`: when they are another set than before (a
  // new screen) or the focused one has gone, the stop marked first takes it, or
  // else the first in reading order.
  void Refresh(const std::vector<Stop>& stops);
  // Refresh with the stops shown now in `scene`, as at the end of a frame. It walks
  // the scene for which objects are stops and places the focus anew only when they
  // are not the ones of the last call or the focused one is not among them, so a
  // frame that changes nothing measures no box and sorts nothing.
  void Keep(const Scene& scene, int screenWidth, int screenHeight);
  // Moves the focus `by` stops on, wrapping around.
  void Step(const std::vector<Stop>& stops, int by);
  // Gives the focus to the stop at `path`; false when no shown stop has it.
  bool Set(const std::vector<Stop>& stops, const std::string& path);
  void Set(Object* stop) { focused_ = stop; }
  // The focused stop among `stops`, or nullptr.
  static const Stop* Find(const std::vector<Stop>& stops, const Object* object);

  // The ring around a stop: a light frame between two dark ones, to be seen on
  // any background.
  static void AppendRing(DrawList& list, const Stop& stop);

 private:
  ObjectRef focused_;
  std::vector<const Object*> screen_;  // the stops when the focus was last placed, sorted
  // The stops of the last Keep, in the scene's order, while no other Refresh came
  // between; and the buffer of the current one.
  std::vector<const Object*> kept_, walk_;
  bool keptValid_ = false;
  // The objects that can be stops or traps, whether shown or not, in the order of
  // the walk of the scene, and the range of each root's; made anew when the
  // scene's make-up changes.
  struct Candidate {
    const Object* object;
    bool trap, stop;
  };
  struct RootCandidates {
    bool canvas;
    size_t begin, end;
  };
  std::vector<Candidate> candidates_;
  std::vector<RootCandidates> roots_;
  const Scene* candidatesOf_ = nullptr;
  unsigned long candidatesStructure_ = 0;
  void FindCandidates(const Scene& scene);
  // What the walk of each canvas root called, in order (null for the clearing
  // of a shown trap), and whether it ended the walk, as of the scene's count of
  // shown changes canvasShown_: the same count walks the same stops again.
  struct CanvasWalk {
    std::vector<const Object*> calls;
    bool ends = false;
  };
  std::vector<CanvasWalk> canvasWalks_;
  unsigned long canvasShown_ = 0;
  bool canvasKnown_ = false;
  // Walks the candidates for the stops shown now, as Stops finds them: `world`
  // gets each shown stop in the world, `control` each shown stop on a canvas, and
  // `clear` is called when a shown trap leaves only the stops below it.
  template <typename World, typename Control, typename Clear>
  void WalkShown(const Scene& scene, const World& world, const Control& control,
                 const Clear& clear);
  void Place(const std::vector<Stop>& stops);
};

}  // namespace eng
