// Text labels rendered once with SDL_ttf and kept as white textures, tinted when
// drawn; once there are many, the lines not drawn in the last frame are let go.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <unordered_map>

namespace eng {

class TextCache {
 public:
  TextCache() = default;
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Opens the font file. Returns "" or one line saying what went wrong.
  std::string Open(SDL_Renderer* renderer, const std::string& fontPath);

  struct Line {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels at the size it was rendered
  };
  // `text` in white at `pixelSize` (the font's em height in pixels); a line with a
  // null texture when the text cannot be rendered.
  Line Get(const std::string& text, int pixelSize);

  // Forgets the lines not used since the last call once there are many.
  void EndFrame();

 private:
  struct Entry {
    Line line;
    bool used = true;
  };
  SDL_Renderer* renderer_ = nullptr;
  TTF_Font* font_ = nullptr;
  int fontSize_ = 0;
  bool ttfStarted_ = false;
  std::unordered_map<std::string, Entry> lines_;
};

}  // namespace eng
