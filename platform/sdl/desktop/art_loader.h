// The art read on a thread at the scale the window shows it: decoding starts
// before the window opens, and the images are cut once its drawable's size is
// known; when the window's size or density later asks for another scale, the
// art is read again beside the frames and handed over when it is ready, so the
// textures are never much larger than what shows and never scaled up.
#pragma once

#include <SDL.h>

#include <future>
#include <optional>
#include <string>

#include "platform/sdl/render/atlas.h"

namespace quintet::desktop {

// Drawable pixels per pixel of the art (the logical screen's): the scale the
// art is cut at for this renderer's output, at most the art's own size.
float ArtScale(SDL_Renderer* renderer);

class ArtLoader {
 public:
  explicit ArtLoader(std::string assetsDir);  // decoding starts at once
  ~ArtLoader();                               // waits for a read under way
  ArtLoader(const ArtLoader&) = delete;
  ArtLoader& operator=(const ArtLoader&) = delete;

  // The first art, cut at `scale`; waits for it.
  eng::AtlasPixels First(float scale);
  // Starts reading the art again when no read is under way and `scale` is not
  // the scale of the last read or `atlas` has seen images drawn larger since;
  // returns a finished read's pixels, once.
  std::optional<eng::AtlasPixels> Poll(float scale, const eng::Atlas& atlas);
  // Whether a read is under way, for Poll to hand over.
  bool Reading() const { return read_.valid(); }

 private:
  std::string dir_;
  std::promise<float> firstScale_;
  bool firstScaleGiven_ = false;
  std::future<eng::AtlasPixels> read_;
  float asked_ = 0;       // the scale of the last read started
  int stretchAsked_ = 0;  // and the atlas's count of stretch changes then
};

}  // namespace quintet::desktop
