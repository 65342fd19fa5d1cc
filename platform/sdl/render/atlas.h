// The art atlas: the images atlas.txt names in the assets folder's pictures,
// each cut out into a texture of its own at the scale the screen shows it.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sprite.h"

namespace eng {

struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

// Where an image is: which picture of the index (counted from 0) and where in it.
struct AtlasImage {
  int picture = 0;
  SDL_Rect rect{0, 0, 0, 0};
};
using AtlasRects = std::unordered_map<std::string, std::vector<AtlasImage>>;

// The pictures decoded whole (32 bits a pixel with alpha, in any byte order),
// before their images are cut out.
struct ArtPictures {
  std::vector<SurfacePtr> pictures;  // one per picture of the index, then the light copies
  AtlasRects sets;                   // the light copies under kLightCopy + their set
  std::string error;                 // why there are no pictures
};

// Reads atlas.txt and decodes the pictures it names from `assetsDir`, and makes
// the light copies it names (engine/light_look.h); may run on any thread.
ArtPictures DecodeArt(const std::string& assetsDir);

// The images of each set, where the index leaves none.
constexpr int kNoImage = -1;
using AtlasSets = std::unordered_map<std::string, std::vector<int>>;

// How much larger than its size in the art each image of a set is drawn (at
// least 1; missing images and sets count as 1).
using AtlasStretch = std::unordered_map<std::string, std::vector<float>>;

// The art cut into its images but not yet textures.
struct AtlasPixels {
  struct Cut {
    SurfacePtr pixels;
    int artW = 0, artH = 0;  // its size in the art
  };
  std::vector<Cut> images;
  AtlasSets sets;     // each image's place in `images`, or kNoImage
  std::string error;  // why there are no images
};

// Cuts each image out of its picture at `scale` times its size in the art
// (scale at least 1/16), times its stretch for an image drawn larger, never
// larger than in the art; lets each picture go once its images are cut.
AtlasPixels CutAtlas(ArtPictures art, float scale, const AtlasStretch& stretch = {});

// DecodeArt, then CutAtlas.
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

// Parses atlas.txt: fills `sets` and `pictures` (the pictures' file names, in
// the order of their lines 'atlas FILE W H'; an image belongs to the picture
// named last above it; the lines 'compose ...', which only the browser reads,
// are skipped) and `light`, the images named by the lines 'light SET INDEX', once
// each. Returns "" or one line naming the first line that is not understood.
struct LightCopy {
  Image image;
  bool ink = false;  // inked (a pale mark), not lightened (a surface)
};
std::string ParseAtlasIndex(const std::string& text, std::vector<std::string>* pictures,
                            AtlasRects* sets, std::vector<LightCopy>* light = nullptr);

}  // namespace eng
