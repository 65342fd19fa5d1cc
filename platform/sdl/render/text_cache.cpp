/*
 * Renders a text at a given size once and returns the same texture on later calls. Open comes
 * first; Get marks the lines it hands out, and EndFrame, called after a frame's drawing, uses
 * those marks to prune. The cache owns the textures, so a Line must not be kept past EndFrame.
 */
#include "platform/sdl/render/text_cache.h"

#include <algorithm>

namespace eng {
namespace {

// Not a hard limit: a frame that uses more lines keeps them all.
constexpr size_t kKeep = 96;  // lines kept without pruning

}  // namespace

TextCache::~TextCache() {
  for (auto& [key, e] : lines_)
    if (e.line.texture) SDL_DestroyTexture(e.line.texture);
  if (font_) TTF_CloseFont(font_);
  if (ttfStarted_) TTF_Quit();
}

std::string TextCache::Open(SDL_Renderer* renderer, const std::string& fontPath) {
  renderer_ = renderer;
  if (!ttfStarted_) {
    if (TTF_Init() != 0) return std::string("cannot start the font library: ") + TTF_GetError();
    ttfStarted_ = true;
  }
  if (font_) TTF_CloseFont(font_);
  fontSize_ = 48;
  font_ = TTF_OpenFont(fontPath.c_str(), fontSize_);
  if (!font_) return "cannot read the font " + fontPath + ": " + TTF_GetError();
  TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
  return "";
}

TextCache::Line TextCache::Get(const std::string& text, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 512);
  // The separator keeps size 12 with "3 lives" apart from size 123 with " lives".
  std::string key = std::to_string(pixelSize) + '\x1f' + text;
  if (auto it = lines_.find(key); it != lines_.end()) {
    it->second.used = true;
    return it->second.line;
  }
  Line line;
  if (font_ && !text.empty()) {
    // The size is recorded only on success, so a failed change is tried again.
    if (pixelSize != fontSize_ && TTF_SetFontSize(font_, pixelSize) == 0) fontSize_ = pixelSize;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (s) {
      line.texture = SDL_CreateTextureFromSurface(renderer_, s);
      line.width = s->w;
      line.height = s->h;
      SDL_FreeSurface(s);
      if (line.texture) {
        SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
      }
    }
  }
  // Failures are stored too, so a text that cannot be rendered is not retried every frame.
  lines_[key] = {line, true};
  return line;
}

void TextCache::EndFrame() {
  if (lines_.size() > kKeep) {
    for (auto it = lines_.begin(); it != lines_.end();) {
      if (!it->second.used) {
        if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
        it = lines_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& [key, e] : lines_) e.used = false;
}

}  // namespace eng
