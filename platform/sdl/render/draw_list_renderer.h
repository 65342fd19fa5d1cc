// Draws an eng::DrawList with an SDL_Renderer: the atlas's sprites turned,
// scaled, tinted and faded, and text labels through the text cache.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/draw_list.h"
#include "platform/sdl/render/atlas.h"
#include "platform/sdl/render/text_cache.h"

namespace eng {

class DrawListRenderer {
 public:
  explicit DrawListRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Loads the atlas and the font from the assets folder. Returns "" or one line
  // saying what went wrong; the renderer still draws what it can without them.
  std::string Load(const std::string& assetsDir);
  // The same with the atlas already read (ReadAtlas, perhaps on another thread).
  std::string Load(const std::string& assetsDir, AtlasPixels pixels);
  // Draws with this art from now on (the same art at another scale); keeps the
  // art it had and says why when these pixels cannot be used.
  std::string SetArt(AtlasPixels pixels);
  // The art drawn now, which knows how much larger its images were drawn.
  const Atlas& atlas() const { return atlas_; }

  // Clears to the list's background and draws every item, in order, on a surface
  // of the list's screen size (logical pixels, the list's origin bottom-left).
  // `textScale` is the output pixels per logical pixel, for sharp text.
  void Draw(const DrawList& list, float textScale = 1);
  // The same within `region` alone (logical pixels, from the top-left corner):
  // the pixels around it are left as they are.
  void DrawRegion(const DrawList& list, const SDL_Rect& region, float textScale = 1);

 private:
  void DrawItems(const DrawList& list, float textScale);
  // Whether a box (logical pixels, from the top-left corner) lies outside the
  // region being drawn.
  bool Outside(float left, float top, float w, float h) const;
  // `light`: from the image's light copy, where the art has one.
  void DrawSprite(const DrawItem& item, int screenHeight, bool light);
  void DrawGradient(const DrawItem& item, int screenHeight);
  void DrawText(const DrawItem& item, int screenHeight, float textScale);
  void DrawOutline(const DrawItem& item, int screenHeight);

  SDL_Renderer* renderer_;
  const SDL_Rect* region_ = nullptr;
  Atlas atlas_;
  TextCache text_;
};

}  // namespace eng
