#include "platform/sdl/render/atlas.h"

#include <SDL_image.h>

#include <fstream>
#include <sstream>
#include <utility>

namespace eng {

Atlas::~Atlas() {
  Release();
}

void Atlas::Release() {
  for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
  textures_.clear();
}

namespace {

void FreeSurfaces(std::vector<SDL_Surface*>& surfaces) {
  for (SDL_Surface* s : surfaces) SDL_FreeSurface(s);
  surfaces.clear();
}

}  // namespace

AtlasPixels::AtlasPixels(AtlasPixels&& o) noexcept
    : surfaces(std::exchange(o.surfaces, {})), sets(std::move(o.sets)), error(std::move(o.error)) {}

AtlasPixels& AtlasPixels::operator=(AtlasPixels&& o) noexcept {
  if (this != &o) {
    FreeSurfaces(surfaces);
    surfaces = std::exchange(o.surfaces, {});
    sets = std::move(o.sets);
    error = std::move(o.error);
  }
  return *this;
}

AtlasPixels::~AtlasPixels() {
  FreeSurfaces(surfaces);
}

std::string ParseAtlasIndex(const std::string& text, std::vector<std::string>* pictures,
                            AtlasRects* sets) {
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
  std::vector<std::string> pictures;
  if (std::string e = ParseAtlasIndex(text.str(), &pictures, &out.sets); !e.empty()) {
    out.error = e;
    return out;
  }
  for (const std::string& picture : pictures) {
    std::string picturePath = assetsDir + "/" + picture;
    SDL_Surface* raw = IMG_Load(picturePath.c_str());
    if (!raw) {
      out.error = "cannot read the art atlas " + picturePath + ": " + IMG_GetError();
      FreeSurfaces(out.surfaces);
      return out;
    }
    // The format both SDL's software and OpenGL renderers take without converting.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!surface) {
      out.error = "cannot convert the art atlas " + picturePath + ": " + SDL_GetError();
      FreeSurfaces(out.surfaces);
      return out;
    }
    out.surfaces.push_back(surface);
  }
  return out;
}

std::string Atlas::Upload(SDL_Renderer* renderer, AtlasPixels pixels) {
  if (pixels.surfaces.empty()) return pixels.error;
  std::vector<SDL_Texture*> textures;
  for (SDL_Surface* surface : pixels.surfaces) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) {
      for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
      return std::string("cannot make a texture of the art atlas: ") + SDL_GetError();
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    textures.push_back(texture);
  }
  Release();
  textures_ = std::move(textures);
  sets_ = std::move(pixels.sets);
  return "";
}

bool Atlas::Find(const Image& image, SDL_Texture** texture, const SDL_Rect** rect) const {
  auto it = sets_.find(image.set);
  if (it == sets_.end() || image.index < 0 || static_cast<size_t>(image.index) >= it->second.size())
    return false;
  const AtlasImage& found = it->second[static_cast<size_t>(image.index)];
  if (found.rect.w <= 0 || static_cast<size_t>(found.picture) >= textures_.size()) return false;
  *texture = textures_[static_cast<size_t>(found.picture)];
  *rect = &found.rect;
  return true;
}

}  // namespace eng
