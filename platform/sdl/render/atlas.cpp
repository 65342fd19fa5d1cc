/*
 * Turns the described art into textures in two stages. Cutting picks a size for each image, paints
 * them on a few threads and needs no renderer; uploading makes one texture per cut and swaps the
 * whole lot in at once. A set and an index lead through the sets table to a place, which counts
 * positions in the list of cuts and, after uploading, in the list of textures. Looking an image up
 * also records how much larger than its art it is drawn, in the form the next cut takes.
 */
#include "platform/sdl/render/atlas.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <thread>
#include <utility>

namespace eng {

Atlas::~Atlas() {
  Release();
}

// sets_ keeps its places, which then point into an empty list, so Upload replaces both right after
// this.
void Atlas::Release() {
  for (const Texture& t : textures_) SDL_DestroyTexture(t.texture);
  textures_.clear();
}

namespace {

float StretchOf(const AtlasStretch& stretch, const std::string& set, size_t index) {
  auto it = stretch.find(set);
  if (it == stretch.end() || index >= it->second.size()) return 1;
  return std::max(1.0f, it->second[index]);
}

}  // namespace

AtlasPixels CutAtlas(const ArtBook& art, float scale, const AtlasStretch& stretch) {
  AtlasPixels out;
  out.error = art.error;
  if (art.sets.empty()) return out;
  scale = std::max(scale, 1.0f / 16);
  struct Job {
    const std::string* set;
    int index;
    int artW, artH, w, h;
  };
  std::vector<Job> jobs;
  for (const auto& [set, images] : art.sets) {
    std::vector<int>& places = out.sets[set];
    places.assign(images.size(), kNoImage);
    for (size_t i = 0; i < images.size(); ++i) {
      const ArtImage& image = images[i];
      if (image.w <= 0) continue;
      // At scale 0.5 and stretch 1.5 an image 200 wide gets k = 0.75 and is cut 150 wide; at
      // stretch 3 the product 1.5 is held to 1.
      float k = std::min(1.0f, scale * StretchOf(stretch, set, i));
      places[i] = static_cast<int>(jobs.size());
      jobs.push_back({&set, static_cast<int>(i), image.w, image.h,
                      std::max(1, static_cast<int>(std::lround(image.w * k))),
                      std::max(1, static_cast<int>(std::lround(image.h * k)))});
    }
  }
  // A few threads share the images, which stand in the way of the first frame.
  out.images.resize(jobs.size());
  // With 4 threads, the one starting at 1 paints jobs 1, 5, 9 and so on. No two write the same
  // element of the already sized list, so no lock is needed.
  auto paint = [&](size_t first, size_t step) {
    for (size_t j = first; j < jobs.size(); j += step) {
      const Job& job = jobs[j];
      out.images[j] = {SurfacePtr(PaintArtImage(art, *job.set, job.index, job.w, job.h)), job.artW,
                       job.artH};
    }
  };
  // hardware_concurrency may return 0 when unknown; the clamp then leaves all the work to this
  // thread.
  size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
  std::vector<std::future<void>> helpers;
  for (size_t t = 1; t < threads; ++t)
    helpers.push_back(std::async(std::launch::async, paint, t, threads));
  paint(0, threads);
  for (auto& h : helpers) h.get();
  for (const AtlasPixels::Cut& image : out.images) {
    if (!image.pixels) {
      out.error = "cannot paint the art's images: out of memory";
      out.images.clear();
      return out;
    }
  }
  return out;
}

AtlasPixels ReadAtlas(const std::string& assetsDir, float scale, const AtlasStretch& stretch) {
  return CutAtlas(ReadArtBook(assetsDir), scale, stretch);
}

std::string Atlas::Upload(SDL_Renderer* renderer, AtlasPixels pixels) {
  if (pixels.images.empty()) return pixels.error;
  std::vector<Texture> textures;
  for (const AtlasPixels::Cut& image : pixels.images) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, image.pixels.get());
    if (!texture) {
      for (const Texture& t : textures) SDL_DestroyTexture(t.texture);
      return std::string("cannot make a texture of the art atlas: ") + SDL_GetError();
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    textures.push_back({texture, image.pixels->w, image.pixels->h, image.artW, image.artH});
  }
  // Only now, with every new texture made, do the old ones go; an earlier failure leaves them
  // untouched.
  Release();
  textures_ = std::move(textures);
  sets_ = std::move(pixels.sets);
  return "";
}

SDL_Texture* Atlas::Find(const Image& image, float w, float h, float pixelsPerUnit) {
  auto it = sets_.find(image.set);
  if (it == sets_.end() || image.index < 0 || static_cast<size_t>(image.index) >= it->second.size())
    return nullptr;
  int found = it->second[static_cast<size_t>(image.index)];
  if (found == kNoImage) return nullptr;
  const Texture& t = textures_[static_cast<size_t>(found)];
  // A little more than the texture holds passes (an effect's overshoot); much
  // more, where the art has it, asks for a larger cut.
  constexpr float kSlack = 1.15f;
  bool wider = w * pixelsPerUnit > t.w * kSlack && t.w < t.artW;
  bool taller = h * pixelsPerUnit > t.h * kSlack && t.h < t.artH;
  if (wider || taller) {
    // Measured in art units, without pixelsPerUnit: art 200 wide drawn 300 wide gives 1.5.
    float k = std::max(w / t.artW, h / t.artH);
    std::vector<float>& known = stretch_[image.set];
    if (known.size() <= static_cast<size_t>(image.index)) known.resize(image.index + 1, 1);
    // The slack stops tiny steps: from 1, a stretch of 1.1 is ignored and 1.2 is recorded.
    if (k > known[static_cast<size_t>(image.index)] * kSlack) {
      known[static_cast<size_t>(image.index)] = k;
      ++stretchChanges_;
    }
  }
  return t.texture;
}

}  // namespace eng
