/*
 * Keeps the last known state of each watched path and prints only when a check finds a change.
 * Output is flushed at once, so a reader on a pipe need not wait for a full buffer.
 */
#include "platform/sdl/desktop/control_watch.h"

#include <cstdio>

namespace quintet::desktop {

ControlWatch::ControlWatch(std::vector<std::string> paths) {
  for (auto& p : paths) watched_.push_back({std::move(p)});
}

void ControlWatch::Check(const eng::Scene& scene, SDL_Renderer* renderer, int logicalHeight) {
  if (watched_.empty()) return;
  eng::Object* canvas = scene.FindByName("Canvas");
  for (Watched& w : watched_) {
    eng::Object* o = canvas ? canvas->Find(w.path) : nullptr;
    if (!o) {
      if (!w.missing) std::printf("watch %s: no such control below Canvas\n", w.path.c_str());
      w.missing = true;
      continue;
    }
    w.missing = false;
    int shown = o->ActiveInHierarchy() ? 1 : 0;
    // The initial -1 equals neither state, so the first sighting is printed even for a hidden
    // control.
    if (shown == w.shown) continue;
    w.shown = shown;
    if (shown) {
      eng::Vec3 p = o->Position();
      int wx = 0, wy = 0;
      // The scene's y grows upwards and SDL's downwards: at height 960, y 300 becomes 660.
      SDL_RenderLogicalToWindow(renderer, p.x, logicalHeight - p.y, &wx, &wy);
      std::printf("watch %s shown at %d %d\n", w.path.c_str(), wx, wy);
    } else {
      std::printf("watch %s hidden\n", w.path.c_str());
    }
  }
  std::fflush(stdout);
}

void ControlWatch::ArtCut(float scale) {
  if (watched_.empty()) return;
  std::printf("watch art cut at scale %.3f\n", scale);
  std::fflush(stdout);
}

}  // namespace quintet::desktop
