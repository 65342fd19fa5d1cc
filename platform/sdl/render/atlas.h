// The art atlas: a texture for each picture atlas.txt names in the assets
// folder, and the picture and rectangle of every {set, index}.
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sprite.h"

namespace eng {

// Where an image is: which picture of the index (counted from 0) and where in it.
struct AtlasImage {
  int picture = 0;
  SDL_Rect rect{0, 0, 0, 0};
};
using AtlasRects = std::unordered_map<std::string, std::vector<AtlasImage>>;

// The atlas read from disk but not yet textures; reading may run on any thread.
struct AtlasPixels {
  std::vector<SDL_Surface*> surfaces;  // one per picture of the index
  AtlasRects sets;
  std::string error;  // why there are no surfaces

  AtlasPixels() = default;
  AtlasPixels(AtlasPixels&& o) noexcept;
  AtlasPixels& operator=(AtlasPixels&& o) noexcept;
  ~AtlasPixels();
};

// Reads atlas.txt and decodes the pictures it names from `assetsDir`.
AtlasPixels ReadAtlas(const std::string& assetsDir);

class Atlas {
 public:
  Atlas() = default;
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  // Makes the textures of `renderer` from pixels read before (ReadAtlas). Returns
  // "" or one line saying what went wrong.
  std::string Upload(SDL_Renderer* renderer, AtlasPixels pixels);

  // The texture of the picture `image` is in, and its rectangle there; false when
  // the atlas has no such image.
  bool Find(const Image& image, SDL_Texture** texture, const SDL_Rect** rect) const;

 private:
  void Release();

  std::vector<SDL_Texture*> textures_;
  AtlasRects sets_;
};

// Parses atlas.txt: fills `sets` and `pictures` (the pictures' file names, in
// the order of their lines 'atlas FILE W H'; an image belongs to the picture
// named last above it; the lines 'compose ...', which only the browser reads,
// are skipped). Returns "" or one line naming the first line that is not
// understood.
std::string ParseAtlasIndex(const std::string& text, std::vector<std::string>* pictures,
                            AtlasRects* sets);

}  // namespace eng
