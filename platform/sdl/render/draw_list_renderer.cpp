/*
 * Paints a draw list item by item in list order, so later items cover earlier ones. A full draw
 * clears the target, while a regional one sets a clip rectangle and region_; both then run the
 * same item loop. Items count y upwards, so each drawing method flips it against the screen
 * height, and skips a box outside the region before drawing. Sprites come from the atlas and
 * labels from the text cache, whose frame is ended by the full draw alone.
 */
#include "platform/sdl/render/draw_list_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/light_look.h"

namespace eng {
namespace {

// 0.5 gives 127.5, rounded to 128. Clamping comes first because 1.2 would give 306, which the cast
// would wrap to 50.
Uint8 Byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Copies `t` to `dst` (logical pixels) turned clockwise by `angle` about `pivot`
// (the middle when null). The software renderer turns a picture at the size it
// is given before scaling it to the output; given in output pixels, a guide of
// the window's size is turned at that size, not at the larger logical one,
// which in a window of half the logical size costs four times as much.
void CopyTurned(SDL_Renderer* r, SDL_Texture* t, const SDL_FRect& dst, double angle,
                const SDL_FPoint* pivot, SDL_RendererFlip flip) {
  if (angle == 0) {
    SDL_RenderCopyExF(r, t, nullptr, &dst, 0, pivot, flip);
    return;
  }
  float sx = 1, sy = 1;
  SDL_RenderGetScale(r, &sx, &sy);
  // The viewport and the clip are kept in output pixels: only the scale changes.
  SDL_RenderSetScale(r, 1, 1);
  // At scale 0.5 a box 1000 by 600 becomes 500 by 300, covering the same output pixels at scale 1.
  SDL_FRect out{dst.x * sx, dst.y * sy, dst.w * sx, dst.h * sy};
  SDL_FPoint at;
  // The pivot counts from the box's own corner, so it is scaled but not moved.
  if (pivot) at = {pivot->x * sx, pivot->y * sy};
  SDL_RenderCopyExF(r, t, nullptr, &out, angle, pivot ? &at : nullptr, flip);
  // Later items are given in logical pixels again and need the old scale back.
  SDL_RenderSetScale(r, sx, sy);
}

}  // namespace

std::string DrawListRenderer::Load(const std::string& assetsDir) {
  return Load(assetsDir, ReadAtlas(assetsDir));
}

// The font is opened even when the art fails, so labels can still be drawn; if both fail, the
// art's error is the one returned.
std::string DrawListRenderer::Load(const std::string& assetsDir, AtlasPixels pixels) {
  std::string error = SetArt(std::move(pixels));
  std::string fontError = text_.Open(renderer_, assetsDir + "/fonts/DejaVuSans-Bold.ttf");
  if (error.empty()) error = fontError;
  return error;
}

std::string DrawListRenderer::SetArt(AtlasPixels pixels) {
  return atlas_.Upload(renderer_, std::move(pixels));
}

void DrawListRenderer::Draw(const DrawList& list, float textScale) {
  const Color& bg = list.background;
  SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
  SDL_RenderClear(renderer_);
  DrawItems(list, textScale);
  text_.EndFrame();
}

void DrawListRenderer::DrawRegion(const DrawList& list, const SDL_Rect& region, float textScale) {
  const Color& bg = list.background;
  SDL_RenderSetClipRect(renderer_, &region);
  SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
  // A filled rectangle instead of SDL_RenderClear, which ignores the clip and would wipe the
  // pixels around the region.
  SDL_RenderFillRect(renderer_, &region);
  // The clip already keeps pixels outside unchanged; region_ only spares the work of drawing
  // there. It points at the caller's rectangle, so it is reset before returning.
  region_ = &region;
  DrawItems(list, textScale);
  region_ = nullptr;
  SDL_RenderSetClipRect(renderer_, nullptr);
}

bool DrawListRenderer::Outside(float left, float top, float w, float h) const {
  if (!region_) return false;
  const SDL_Rect& r = *region_;
  // The comparisons are strict: a box that just touches the region's edge is still drawn.
  return left > r.x + r.w || top > r.y + r.h || left + w < r.x || top + h < r.y;
}

void DrawListRenderer::DrawItems(const DrawList& list, float textScale) {
  for (const DrawItem& item : list.items) {
    // A gradient whose top colour is transparent may still fade into a visible bottom one, so it
    // is not skipped here.
    if (item.color.a <= 0 && item.kind != DrawItem::Kind::Gradient) continue;
    if (item.kind == DrawItem::Kind::Sprite)
      DrawSprite(item, list.screenHeight, list.light);
    else if (item.kind == DrawItem::Kind::Outline)
      DrawOutline(item, list.screenHeight);
    else if (item.kind == DrawItem::Kind::Gradient)
      DrawGradient(item, list.screenHeight);
    else
      DrawText(item, list.screenHeight, textScale);
  }
}

void DrawListRenderer::DrawSprite(const DrawItem& item, int screenHeight, bool light) {
  float w = std::fabs(item.width), h = std::fabs(item.height);
  if (w < 0.01f || h < 0.01f) return;
  // Turned, it reaches as far as its corners do.
  float reach = item.rotation != 0 ? std::hypot(w, h) : 0;
  if (Outside(item.x - std::max(w, reach) / 2, screenHeight - item.y - std::max(h, reach) / 2,
              std::max(w, reach), std::max(h, reach)))
    return;
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  SDL_Texture* t = nullptr;
  if (light)
    t = atlas_.Find({kLightCopy + item.image.set, item.image.index}, w, h, std::max(sx, sy));
  // Without a light copy, Find has returned null and the ordinary image stands in.
  if (!t) t = atlas_.Find(item.image, w, h, std::max(sx, sy));
  if (!t) return;
  SDL_FRect dst{item.x - w / 2, screenHeight - item.y - h / 2, w, h};
  int flip = SDL_FLIP_NONE;
  if (item.width < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (item.height < 0) flip |= SDL_FLIP_VERTICAL;
  // The tint and alpha stay on the texture, which other items may share, so both are set before
  // each copy.
  SDL_SetTextureColorMod(t, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
  SDL_SetTextureAlphaMod(t, Byte(item.color.a));
  // The list turns counter-clockwise as seen; SDL turns clockwise.
  CopyTurned(renderer_, t, dst, -item.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void DrawListRenderer::DrawGradient(const DrawItem& item, int screenHeight) {
  auto colour = [](const Color& c) {
    return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  };
  SDL_Color top = colour(item.color), bottom = colour(item.bottom);
  float l = item.x - item.width / 2, r = item.x + item.width / 2;
  float t = screenHeight - item.y - item.height / 2, b = t + item.height;
  if (Outside(l, t, item.width, item.height)) return;
  // Two triangles share the diagonal from top left to bottom right; SDL blends the corner colours
  // between them, which makes the fade.
  SDL_Vertex v[4] = {{{l, t}, top, {0, 0}},
                     {{r, t}, top, {0, 0}},
                     {{r, b}, bottom, {0, 0}},
                     {{l, b}, bottom, {0, 0}}};
  const int order[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, order, 6);
}

void DrawListRenderer::DrawText(const DrawItem& item, int screenHeight, float textScale) {
  if (item.text.empty() || item.height < 1) return;
  int px = static_cast<int>(std::lround(item.height * textScale));
  TextCache::Line line = text_.Get(item.text, px);
  if (!line.texture) return;
  float k = item.height / static_cast<float>(px);  // back to logical pixels
  float w = line.width * k, h = line.height * k;
  float ax = item.x, ay = screenHeight - item.y;
  float left = item.align == TextAlign::Left    ? ax
               : item.align == TextAlign::Right ? ax - w
                                                : ax - w / 2;
  SDL_FRect dst{left, ay - h / 2, w, h};
  // A label turns about its anchor, which may be at one end, so it can reach a full diagonal to
  // either side: 40 by 30 needs a square of 100 about the anchor.
  float reach = item.rotation != 0 ? 2 * std::hypot(w, h) : 0;
  if (reach > 0 ? Outside(ax - reach / 2, ay - reach / 2, reach, reach)
                : Outside(left, dst.y, w, h))
    return;
  // Counted from the box's corner, the anchor lies at 0, w / 2 or w for left, middle and right
  // alignment.
  SDL_FPoint pivot{ax - left, h / 2};
  SDL_SetTextureColorMod(line.texture, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
  SDL_SetTextureAlphaMod(line.texture, Byte(item.color.a));
  CopyTurned(renderer_, line.texture, dst, -item.rotation, &pivot, SDL_FLIP_NONE);
}

void DrawListRenderer::DrawOutline(const DrawItem& item, int screenHeight) {
  float w = std::fabs(item.width), h = std::fabs(item.height);
  // Half the smaller side is the limit: on a box 10 by 6 a line of 5 becomes 3, and the sides meet
  // without overlapping.
  float t = std::min({item.line, w / 2, h / 2});
  if (t <= 0) return;
  float left = item.x - w / 2, top = screenHeight - item.y - h / 2;
  if (Outside(left, top, w, h)) return;
  // The upright sides fit between the top and bottom ones, so no corner is painted twice, which
  // would show in a blended translucent colour.
  SDL_FRect sides[] = {{left, top, w, t},
                       {left, top + h - t, w, t},
                       {left, top + t, t, h - 2 * t},
                       {left + w - t, top + t, t, h - 2 * t}};
  SDL_SetRenderDrawColor(renderer_, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b),
                         Byte(item.color.a));
  SDL_RenderFillRectsF(renderer_, sides, 4);
}

}  // namespace eng
