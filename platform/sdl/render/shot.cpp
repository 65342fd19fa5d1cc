/*
 * Draws one list into a memory surface with SDL's software renderer and saves it as a PNG.
 * RenderShotPng checks the size, picks the assets folder and lets Prepare reuse or rebuild the
 * single offscreen set; it then draws, flushes and passes the surface to WritePng. Shots share
 * that set, so they must run one at a time.
 */
#include "platform/sdl/render/shot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/sdl/render/data_dir.h"
#include "platform/sdl/render/draw_list_renderer.h"

#ifndef QUINTET_ASSETS_DIR
#define QUINTET_ASSETS_DIR "assets"
#endif

namespace eng {
namespace {

// The offscreen surface and renderer, kept between shots of the same size and art.
struct Offscreen {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<DrawListRenderer> drawer;
  std::string assetsDir;
  // Kept with the set, so later shots of the same size and folder report it again without
  // reloading.
  std::string loadError;

  ~Offscreen() {
    // The order matters: the drawer's textures belong to the renderer, which in turn draws into
    // the surface.
    drawer.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

std::unique_ptr<Offscreen> gOffscreen;

std::string Prepare(int w, int h, const std::string& assetsDir) {
  Offscreen* o = gOffscreen.get();
  if (o && o->surface->w == w && o->surface->h == h && o->assetsDir == assetsDir) return "";
  // The old set goes first, so two large surfaces are not held at once. The new one is stored only
  // when complete, which is why the test above can read its surface unchecked.
  gOffscreen.reset();
  auto fresh = std::make_unique<Offscreen>();
  fresh->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!fresh->surface) return std::string("cannot make a picture surface: ") + SDL_GetError();
  fresh->renderer = SDL_CreateSoftwareRenderer(fresh->surface);
  if (!fresh->renderer) return std::string("cannot make a software renderer: ") + SDL_GetError();
  // Without blending, a translucent outline would overwrite what lies beneath it.
  SDL_SetRenderDrawBlendMode(fresh->renderer, SDL_BLENDMODE_BLEND);
  fresh->drawer = std::make_unique<DrawListRenderer>(fresh->renderer);
  fresh->assetsDir = assetsDir;
  fresh->loadError = fresh->drawer->Load(assetsDir);
  gOffscreen = std::move(fresh);
  return "";
}

// The PNG writer's output, with the first write error kept: SDL's own file
// output forgets it, and a full disk would pass for a written picture.
struct PngOut {
  FILE* file;
  int error = 0;
};

size_t WriteOut(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* out = static_cast<PngOut*>(rw->hidden.unknown.data1);
  size_t done = std::fwrite(data, size, count, out->file);
  // A short write may leave errno at 0, so EIO stands in: a failure must not look like "no error".
  if (done != count && !out->error) out->error = errno ? errno : EIO;
  return done;
}

}  // namespace

std::string WritePng(SDL_Surface* surface, const std::string& pngPath) {
  PngOut out{std::fopen(pngPath.c_str(), "wb")};
  if (!out.file) return "cannot write the picture " + pngPath + ": " + std::strerror(errno);
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    std::fclose(out.file);
    return std::string("cannot write the picture: ") + SDL_GetError();
  }
  rw->write = WriteOut;
  rw->hidden.unknown.data1 = &out;
  // The 0 leaves the stream open: it has no close callback here, and the file is closed below.
  int saved = IMG_SavePNG_RW(surface, rw, 0);
  SDL_FreeRW(rw);
  // Buffered bytes may reach the disk only now, so a full disk can first show up in the flush or
  // the close.
  if (std::fflush(out.file) != 0 && !out.error) out.error = errno;
  if (std::fclose(out.file) != 0 && !out.error) out.error = errno;
  if (!out.error && saved == 0) return "";
  struct stat info;
  // Only a regular file is removed; a device or pipe given as the path stays.
  if (stat(pngPath.c_str(), &info) == 0 && S_ISREG(info.st_mode)) std::remove(pngPath.c_str());
  return "cannot write the picture " + pngPath + ": " +
         (out.error ? std::strerror(out.error) : IMG_GetError());
}

std::string DefaultAssetsDir() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("QUINTET_ASSETS"); env && *env) return env;
  if (std::string installed = InstalledDataDir(); !installed.empty()) return installed;
  return QUINTET_ASSETS_DIR;
}

std::string RenderShotPng(const DrawList& list, const std::string& assetsDir,
                          const std::string& pngPath, float density) {
  constexpr int kLargest = 8192;  // pixels a side: 256 MiB of pixels at the most
  int w = static_cast<int>(std::lround(list.screenWidth * density));
  int h = static_cast<int>(std::lround(list.screenHeight * density));
  if (w <= 0 || h <= 0 || w > kLargest || h > kLargest)
    return "cannot take a shot of a " + std::to_string(w) + "x" + std::to_string(h) +
           " screen: a shot is at most " + std::to_string(kLargest) + " pixels a side";
  std::string dir = assetsDir.empty() ? DefaultAssetsDir() : assetsDir;
  if (std::string e = Prepare(w, h, dir); !e.empty()) {
    gOffscreen.reset();
    return e;
  }
  Offscreen& o = *gOffscreen;
  if (!o.loadError.empty()) return o.loadError;
  // Set for every shot, since a reused renderer keeps its last scale. At density 2, a 400 wide
  // list fills 800 pixels.
  SDL_RenderSetScale(o.renderer, density, density);
  o.drawer->Draw(list, density);
  // SDL may still hold queued draw commands; they must reach the surface before its pixels are
  // read.
  SDL_RenderFlush(o.renderer);
  return WritePng(o.surface, pngPath);
}

}  // namespace eng
