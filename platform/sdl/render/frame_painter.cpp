#include "platform/sdl/render/frame_painter.h"

#include <algorithm>
#include <cmath>

namespace eng {

FramePainter::~FramePainter() {
  if (frame_) SDL_DestroyTexture(frame_);
}

SDL_Rect FramePainter::SpinSquare(const DrawList& list) {
  SDL_Rect square{};
  for (const DrawItem& d : list.items) {
    if (d.spin == 0) continue;
    // A pixel more all round for the edge's smoothing.
    float half = std::hypot(d.width, d.height) / 2 + 1;
    float top = list.screenHeight - d.y;
    SDL_Rect r{static_cast<int>(std::floor(d.x - half)), static_cast<int>(std::floor(top - half)),
               static_cast<int>(std::ceil(2 * half)) + 1,
               static_cast<int>(std::ceil(2 * half)) + 1};
    if (SDL_RectEmpty(&square))
      square = r;
    else
      SDL_UnionRect(&square, &r, &square);
  }
  return square;
}

// Draws into a texture of the window's output size with the window's logical
// size, so that a frame drawn there looks as one drawn on the window.
bool FramePainter::KeepFrame() {
  if (!SDL_RenderTargetSupported(renderer_)) return false;
  int w = 0, h = 0, lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  bool fresh = false;
  if (!frame_ || w != frameW_ || h != frameH_) {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!frame_) return false;
    frameW_ = w;
    frameH_ = h;
    fresh = true;
  }
  if (SDL_SetRenderTarget(renderer_, frame_) != 0) return false;
  if (lw > 0 && lh > 0) SDL_RenderSetLogicalSize(renderer_, lw, lh);
  if (fresh) redraw_.Invalidate();
  return true;
}

FramePainter::Painted FramePainter::Paint(const DrawList& list, double now, float textScale,
                                          bool whole) {
  bool kept = KeepFrame();
  bool changed = redraw_.Changed(list, now) || whole;
  bool spinDue = redraw_.spins() && now - spunAt_ >= 1 / kSpinRate - 1e-6;
  // With no frame kept, the window's back buffer holds nothing to draw on.
  if (spinDue && !kept) changed = true;
  Painted done = Painted::Nothing;
  if (changed) {
    drawer_.Draw(list, textScale);
    painted_ = {0, 0, list.screenWidth, list.screenHeight};
    spunAt_ = now;
    done = Painted::Whole;
  } else if (spinDue) {
    painted_ = SpinSquare(list);
    drawer_.DrawRegion(list, painted_, textScale);
    spunAt_ = now;
    done = Painted::Spin;
  }
  if (kept) SDL_SetRenderTarget(renderer_, nullptr);
  return done;
}

void FramePainter::ToWindow() {
  if (!frame_) return;
  // The whole window, the bars around the logical area included.
  int lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  if (lw > 0 && lh > 0) SDL_RenderSetLogicalSize(renderer_, lw, lh);
}

}  // namespace eng
