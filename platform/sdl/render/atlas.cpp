#include "platform/sdl/render/atlas.h"

#include <SDL_image.h>

#include <fstream>
#include <sstream>
#include <utility>

namespace eng {

Atlas::~Atlas() {
  if (texture_) SDL_DestroyTexture(texture_);
}

AtlasPixels::AtlasPixels(AtlasPixels&& o) noexcept
    : surface(std::exchange(o.surface, nullptr)),
      sets(std::move(o.sets)),
      error(std::move(o.error)) {}

AtlasPixels& AtlasPixels::operator=(AtlasPixels&& o) noexcept {
  if (this != &o) {
    if (surface) SDL_FreeSurface(surface);
    surface = std::exchange(o.surface, nullptr);
    sets = std::move(o.sets);
    error = std::move(o.error);
  }
  return *this;
}

AtlasPixels::~AtlasPixels() {
  if (surface) SDL_FreeSurface(surface);
}

std::string ParseAtlasIndex(const std::string& text, std::string* picture, AtlasRects* sets) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string head;
    words >> head;
    if (head == "atlas") {
      int w = 0, h = 0;
      if (!(words >> *picture >> w >> h))
        return "atlas.txt line " + std::to_string(number) + ": expected 'atlas FILE W H'";
      continue;
    }
    int index = -1;
    SDL_Rect r{};
    if (!(words >> index >> r.x >> r.y >> r.w >> r.h) || index < 0 || index > 1000 || r.w <= 0 ||
        r.h <= 0)
      return "atlas.txt line " + std::to_string(number) + ": expected 'SET INDEX X Y W H'";
    auto& rects = (*sets)[head];
    if (rects.size() <= static_cast<size_t>(index)) rects.resize(index + 1, SDL_Rect{0, 0, 0, 0});
    rects[index] = r;
  }
  if (picture->empty()) return "atlas.txt names no picture (no 'atlas FILE W H' line)";
  return "";
}

AtlasPixels ReadAtlas(const std::string& assetsDir) {
  AtlasPixels out;
  std::string indexPath = assetsDir + "/atlas.txt";
  std::ifstream file(indexPath);
  if (!file) {
    out.error = "cannot read the art index " + indexPath;
    return out;
  }
  std::stringstream text;
  text << file.rdbuf();
  std::string picture;
  if (std::string e = ParseAtlasIndex(text.str(), &picture, &out.sets); !e.empty()) {
    out.error = e;
    return out;
  }
  std::string picturePath = assetsDir + "/" + picture;
  SDL_Surface* raw = IMG_Load(picturePath.c_str());
  if (!raw) {
    out.error = "cannot read the art atlas " + picturePath + ": " + IMG_GetError();
    return out;
  }
  // The format both SDL's software and OpenGL renderers take without converting.
  out.surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!out.surface) out.error = "cannot convert the art atlas: " + std::string(SDL_GetError());
  return out;
}

std::string Atlas::Upload(SDL_Renderer* renderer, AtlasPixels pixels) {
  if (!pixels.surface) return pixels.error;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pixels.surface);
  if (!texture) return std::string("cannot make a texture of the art atlas: ") + SDL_GetError();
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = texture;
  sets_ = std::move(pixels.sets);
  return "";
}

const SDL_Rect* Atlas::Find(const Image& image) const {
  auto it = sets_.find(image.set);
  if (it == sets_.end() || image.index < 0 || static_cast<size_t>(image.index) >= it->second.size())
    return nullptr;
  const SDL_Rect& r = it->second[static_cast<size_t>(image.index)];
  return r.w > 0 ? &r : nullptr;
}

}  // namespace eng
