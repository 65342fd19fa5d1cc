// The art atlas: one texture and the rectangle of every {set, index} in it, read
// from atlas.txt and atlas.png in the assets folder.
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sprite.h"

namespace eng {

using AtlasRects = std::unordered_map<std::string, std::vector<SDL_Rect>>;

// The atlas read from disk but not yet a texture; reading may run on any thread.
struct AtlasPixels {
  SDL_Surface* surface = nullptr;
  AtlasRects sets;
  std::string error;  // why there is no surface

  AtlasPixels() = default;
  AtlasPixels(AtlasPixels&& o) noexcept;
  AtlasPixels& operator=(AtlasPixels&& o) noexcept;
  ~AtlasPixels();
};

// Reads atlas.txt and decodes the picture it names from `assetsDir`.
AtlasPixels ReadAtlas(const std::string& assetsDir);

class Atlas {
 public:
  Atlas() = default;
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  // Makes the texture of `renderer` from pixels read before (ReadAtlas). Returns ""
  // or one line saying what went wrong.
  std::string Upload(SDL_Renderer* renderer, AtlasPixels pixels);

  SDL_Texture* texture() const { return texture_; }
  // The image's rectangle in the texture, or nullptr when the atlas has no such image.
  const SDL_Rect* Find(const Image& image) const;

 private:
  SDL_Texture* texture_ = nullptr;
  AtlasRects sets_;
};

// Parses atlas.txt: fills `sets` and `picture` (the file name of the picture).
// Returns "" or one line naming the first line that is not understood.
std::string ParseAtlasIndex(const std::string& text, std::string* picture, AtlasRects* sets);

}  // namespace eng
