#include "platform/sdl/render/atlas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>
#include <utility>

#include "engine/light_look.h"
#include "platform/sdl/render/shrink.h"

namespace eng {

Atlas::~Atlas() {
  Release();
}

void Atlas::Release() {
  for (const Texture& t : textures_) SDL_DestroyTexture(t.texture);
  textures_.clear();
}

std::string ParseAtlasIndex(const std::string& text, std::vector<std::string>* pictures,
                            AtlasRects* sets, std::vector<LightCopy>* light) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string head;
    words >> head;
    // Only the browser's pictures leave out the images it composes itself.
    if (head == "compose") continue;
    if (head == "light") {
      LightCopy copy;
      std::string ink;
      if (!(words >> copy.image.set >> copy.image.index) || (words >> ink && ink != "ink"))
        return "atlas.txt line " + std::to_string(number) + ": expected 'light SET INDEX [ink]'";
      copy.ink = ink == "ink";
      if (light && std::none_of(light->begin(), light->end(),
                                [&](const LightCopy& c) { return c.image == copy.image; }))
        light->push_back(copy);
      continue;
    }
    if (head == "atlas") {
      std::string picture;
      int w = 0, h = 0;
      if (!(words >> picture >> w >> h))
        return "atlas.txt line " + std::to_string(number) + ": expected 'atlas FILE W H'";
      pictures->push_back(picture);
      continue;
    }
    if (pictures->empty())
      return "atlas.txt line " + std::to_string(number) +
             " names no picture (no 'atlas FILE W H' line above it)";
    int index = -1;
    AtlasImage image{static_cast<int>(pictures->size()) - 1};
    SDL_Rect& r = image.rect;
    if (!(words >> index >> r.x >> r.y >> r.w >> r.h) || index < 0 || index > 1000 || r.w <= 0 ||
        r.h <= 0)
      return "atlas.txt line " + std::to_string(number) + ": expected 'SET INDEX X Y W H'";
    auto& images = (*sets)[head];
    if (images.size() <= static_cast<size_t>(index)) images.resize(index + 1);
    images[index] = image;
  }
  if (pictures->empty()) return "atlas.txt names no picture (no 'atlas FILE W H' line)";
  return "";
}

namespace {

// A picture in a format the cutting reads: 32 bits a pixel with alpha, in the
// byte order it was decoded in. Null and the reason when it cannot be read.
std::pair<SurfacePtr, std::string> ReadPicture(const std::string& path) {
  SurfacePtr raw(IMG_Load(path.c_str()));
  if (!raw) return {nullptr, "cannot read the art atlas " + path + ": " + IMG_GetError()};
  const SDL_PixelFormat* f = raw->format;
  if (f->BytesPerPixel == 4 && f->Amask != 0) return {std::move(raw), ""};
  SurfacePtr surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!surface) return {nullptr, "cannot convert the art atlas " + path + ": " + SDL_GetError()};
  return {std::move(surface), ""};
}

// A picture of its own that holds the light look of `image`, in the set
// kLightCopy + its set. An image the index lacks has none.
void AddLightCopy(ArtPictures& art, const LightCopy& light) {
  const Image& image = light.image;
  auto it = art.sets.find(image.set);
  if (it == art.sets.end() || static_cast<size_t>(image.index) >= it->second.size()) return;
  AtlasImage from = it->second[static_cast<size_t>(image.index)];
  SDL_Surface* picture = art.pictures[static_cast<size_t>(from.picture)].get();
  if (!picture || from.rect.w <= 0) return;
  SurfacePtr copy(
      SDL_CreateRGBSurfaceWithFormat(0, from.rect.w, from.rect.h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!copy) return;
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
  SDL_Rect source = from.rect;
  SDL_BlitSurface(picture, &source, copy.get(), nullptr);
  SDL_LockSurface(copy.get());
  for (int y = 0; y < copy->h; ++y)
    LightenPixels(static_cast<unsigned char*>(copy->pixels) + y * copy->pitch,
                  static_cast<size_t>(copy->w), light.ink);
  SDL_UnlockSurface(copy.get());
  auto& images = art.sets[kLightCopy + image.set];
  if (images.size() <= static_cast<size_t>(image.index)) images.resize(image.index + 1);
  images[static_cast<size_t>(image.index)] = {static_cast<int>(art.pictures.size()),
                                              {0, 0, from.rect.w, from.rect.h}};
  art.pictures.push_back(std::move(copy));
}

}  // namespace

ArtPictures DecodeArt(const std::string& assetsDir) {
  ArtPictures out;
  std::string indexPath = assetsDir + "/atlas.txt";
  std::ifstream file(indexPath);
  if (!file) {
    out.error = "cannot read the art index " + indexPath;
    return out;
  }
  std::stringstream text;
  text << file.rdbuf();
  std::vector<std::string> pictures;
  std::vector<LightCopy> light;
  if (std::string e = ParseAtlasIndex(text.str(), &pictures, &out.sets, &light); !e.empty()) {
    out.error = e;
    return out;
  }
  // The pictures are decoded side by side; the largest takes most of the time.
  // The PNG decoder starts here, once: its first use is not safe on two threads.
  IMG_Init(IMG_INIT_PNG);
  std::vector<std::future<std::pair<SurfacePtr, std::string>>> reads;
  for (const std::string& picture : pictures)
    reads.push_back(std::async(std::launch::async, ReadPicture, assetsDir + "/" + picture));
  for (auto& read : reads) {
    auto [surface, error] = read.get();
    if (out.error.empty() && !surface) out.error = error;
    out.pictures.push_back(std::move(surface));
  }
  if (!out.error.empty()) {
    out.pictures.clear();
    return out;
  }
  for (const LightCopy& copy : light) AddLightCopy(out, copy);
  return out;
}

namespace {

float StretchOf(const AtlasStretch& stretch, const std::string& set, size_t index) {
  auto it = stretch.find(set);
  if (it == stretch.end() || index >= it->second.size()) return 1;
  return std::max(1.0f, it->second[index]);
}

}  // namespace

AtlasPixels CutAtlas(ArtPictures art, float scale, const AtlasStretch& stretch) {
  AtlasPixels out;
  out.error = std::move(art.error);
  if (art.pictures.empty()) return out;
  scale = std::max(scale, 1.0f / 16);
  struct Job {
    SDL_Surface* picture;
    SDL_Rect rect;
    int w, h;
  };
  std::vector<Job> jobs;
  for (const auto& [set, images] : art.sets) {
    std::vector<int>& places = out.sets[set];
    places.assign(images.size(), kNoImage);
    for (size_t i = 0; i < images.size(); ++i) {
      const SDL_Rect& r = images[i].rect;
      if (r.w <= 0) continue;
      SDL_Surface* picture = art.pictures[static_cast<size_t>(images[i].picture)].get();
      if (r.x < 0 || r.y < 0 || r.x + r.w > picture->w || r.y + r.h > picture->h) {
        out.error = "the art index puts " + set + " " + std::to_string(i) + " outside its picture";
        return out;
      }
      float k = scale * StretchOf(stretch, set, i);
      places[i] = static_cast<int>(jobs.size());
      jobs.push_back({picture, r, static_cast<int>(std::lround(r.w * k)),
                      static_cast<int>(std::lround(r.h * k))});
    }
  }
  // A few threads share the images, which stand in the way of the first frame.
  out.images.resize(jobs.size());
  auto cut = [&](size_t first, size_t step) {
    for (size_t j = first; j < jobs.size(); j += step) {
      const Job& job = jobs[j];
      out.images[j] = {SurfacePtr(ShrinkPixels(job.picture, job.rect, job.w, job.h)), job.rect.w,
                       job.rect.h};
    }
  };
  size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
  std::vector<std::future<void>> helpers;
  for (size_t t = 1; t < threads; ++t)
    helpers.push_back(std::async(std::launch::async, cut, t, threads));
  cut(0, threads);
  for (auto& h : helpers) h.get();
  for (const AtlasPixels::Cut& image : out.images) {
    if (!image.pixels) {
      out.error = "cannot cut the art's images: out of memory";
      out.images.clear();
      return out;
    }
  }
  return out;
}

AtlasPixels ReadAtlas(const std::string& assetsDir, float scale, const AtlasStretch& stretch) {
  return CutAtlas(DecodeArt(assetsDir), scale, stretch);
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
    float k = std::max(w / t.artW, h / t.artH);
    std::vector<float>& known = stretch_[image.set];
    if (known.size() <= static_cast<size_t>(image.index)) known.resize(image.index + 1, 1);
    if (k > known[static_cast<size_t>(image.index)] * kSlack) {
      known[static_cast<size_t>(image.index)] = k;
      ++stretchChanges_;
    }
  }
  return t.texture;
}

}  // namespace eng
