// The art atlas: the images the art's description names, each painted into a
// texture of its own at the scale the screen shows it.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sprite.h"
#include "platform/sdl/render/art_book.h"

namespace eng {

struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

// The images of each set, where the index leaves none.
constexpr int kNoImage = -1;
using AtlasSets = std::unordered_map<std::string, std::vector<int>>;

// How much larger than its size in the art each image of a set is drawn (at
// least 1; missing images and sets count as 1).
using AtlasStretch = std::unordered_map<std::string, std::vector<float>>;

// The art painted into its images but not yet textures.
struct AtlasPixels {
  struct Cut {
    SurfacePtr pixels;
    int artW = 0, artH = 0;  // its size in the art
  };
  std::vector<Cut> images;
  AtlasSets sets;     // each image's place in `images`, or kNoImage
  std::string error;  // why there are no images
};

// Paints each image at `scale` times its size in the art (scale at least
// 1/16), times its stretch for an image drawn larger, never larger than in the
// art.
AtlasPixels CutAtlas(const ArtBook& art, float scale, const AtlasStretch& stretch = {});

// ReadArtBook, then CutAtlas; may run on any thread.
AtlasPixels ReadAtlas(const std::string& assetsDir, float scale = 1,
                      const AtlasStretch& stretch = {});

class Atlas {
 public:
  Atlas() = default;
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  // Makes the textures of `renderer` from pixels read before (ReadAtlas), in
  // place of the ones it had. Returns "" or one line saying what went wrong; the
  // textures it had are kept then.
  std::string Upload(SDL_Renderer* renderer, AtlasPixels pixels);

  // The texture of `image`, all of it the image; null when the atlas has no such
  // image. It is drawn `w` by `h` units of the art at `pixelsPerUnit`: when that
  // covers well over the texture's pixels and the art has more, the image's
  // stretch grows, so that the next cut keeps it sharp.
  SDL_Texture* Find(const Image& image, float w, float h, float pixelsPerUnit);

  // The largest stretch each image has been drawn at, and a count that grows
  // with each change of it.
  const AtlasStretch& stretch() const { return stretch_; }
  int stretchChanges() const { return stretchChanges_; }

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0, artW = 0, artH = 0;
  };
  void Release();

  std::vector<Texture> textures_;
  AtlasSets sets_;
  AtlasStretch stretch_;
  int stretchChanges_ = 0;
};

}  // namespace eng
