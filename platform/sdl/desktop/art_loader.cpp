/*
 * Reads and cuts the art on background tasks, one at a time. The constructor's task decodes, then
 * blocks until First supplies the scale, so First must be called once, before any Poll. Later
 * reads are started and collected by Poll, without waiting.
 */
#include "platform/sdl/desktop/art_loader.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/logical_screen.h"

namespace quintet::desktop {

float ArtScale(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  float s = std::min(w / float(eng::kLogicalWidth), h / float(eng::kLogicalHeight));
  return std::clamp(s, 1.0f / 16, 1.0f);
}

ArtLoader::ArtLoader(std::string assetsDir) : dir_(std::move(assetsDir)) {
  read_ = std::async(std::launch::async, [dir = dir_, scale = firstScale_.get_future()]() mutable {
    eng::ArtBook art = eng::ReadArtBook(dir);
    float s = scale.get();
    if (s <= 0) return eng::AtlasPixels{};  // the game ended before its window opened
    return eng::CutAtlas(art, s);
  });
}

ArtLoader::~ArtLoader() {
  // Releases a task still waiting for its scale. Otherwise destroying read_, which waits for the
  // task, would never end.
  if (!firstScaleGiven_) firstScale_.set_value(0);
}

eng::AtlasPixels ArtLoader::First(float scale) {
  firstScaleGiven_ = true;
  firstScale_.set_value(scale);
  asked_ = scale;
  return read_.get();
}

std::optional<eng::AtlasPixels> ArtLoader::Poll(float scale, const eng::Atlas& atlas) {
  if (read_.valid()) {
    if (read_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
    // get() leaves read_ invalid, so a later Poll may start another read.
    return read_.get();
  }
  if (scale != asked_ || atlas.stretchChanges() != stretchAsked_) {
    asked_ = scale;
    stretchAsked_ = atlas.stretchChanges();
    read_ = std::async(std::launch::async, eng::ReadAtlas, dir_, scale, atlas.stretch());
  }
  return std::nullopt;
}

}  // namespace quintet::desktop
