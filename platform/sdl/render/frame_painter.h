// Keeps the frame shown in a window up to date at the least cost: a list that
// changed is drawn whole; while only its spinning items turn, just their square
// is drawn again, a few times a second. The frame is kept in a texture of the
// window's size, so that what is not drawn again stays as it was.
#pragma once

#include <SDL.h>

#include "engine/draw_list.h"
#include "engine/redraw.h"
#include "platform/sdl/render/draw_list_renderer.h"

namespace eng {

class FramePainter {
 public:
  // Frames a second of a spin: its turn reads as smooth well below the display's rate.
  static constexpr double kSpinRate = 12;

  enum class Painted { Nothing, Spin, Whole };

  FramePainter(SDL_Renderer* renderer, DrawListRenderer& drawer)
      : renderer_(renderer), drawer_(drawer) {}
  ~FramePainter();
  FramePainter(const FramePainter&) = delete;
  FramePainter& operator=(const FramePainter&) = delete;

  // Brings the kept frame up to `list` at engine time `now`; `whole` draws it
  // whole whatever changed. `textScale` as for DrawListRenderer::Draw.
  Painted Paint(const DrawList& list, double now, float textScale, bool whole = false);
  // Puts the kept frame in the window's back buffer (which Paint drew on when
  // it keeps none); SDL_RenderPresent shows it. Only after a paint that drew.
  void ToWindow();
  // What the last paint drew, in logical pixels from the top-left corner.
  const SDL_Rect& painted() const { return painted_; }

  Redraw& redraw() { return redraw_; }

  // The square that every turn of the list's spinning items stays inside
  // (logical pixels, from the top-left corner); empty when none spins.
  static SDL_Rect SpinSquare(const DrawList& list);

 private:
  bool KeepFrame();

  SDL_Renderer* renderer_;
  DrawListRenderer& drawer_;
  Redraw redraw_;
  SDL_Texture* frame_ = nullptr;  // null where the renderer cannot draw into textures
  int frameW_ = 0, frameH_ = 0;
  double spunAt_ = -1;
  SDL_Rect painted_{};
};

}  // namespace eng
