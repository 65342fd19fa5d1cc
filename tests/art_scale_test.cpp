// The art cut to the size the window shows it: pictures shrunk by area, and
// images drawn larger than their cut asking for a larger one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/render/atlas.h"
#include "platform/sdl/render/shrink.h"

namespace {

// A surface of `format` holding the ARGB values `argb`, row by row.
eng::SurfacePtr Pixels(int w, int h, const std::vector<uint32_t>& argb,
                       Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
  eng::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t c = argb[y * w + x];
      // The pitch is in bytes and may include padding, so it is divided by 4 to step in 32-bit
      // pixels. SDL_MapRGBA packs the channels for the surface's own format, which lets the tables
      // stay in ARGB whatever the byte order.
      static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] =
          SDL_MapRGBA(s->format, c >> 16 & 0xff, c >> 8 & 0xff, c & 0xff, c >> 24);
    }
  }
  return s;
}

// Returns the raw pixel words without converting them, so comparing them with ARGB values also
// requires the surface to be in ARGB8888.
std::vector<uint32_t> Read(const SDL_Surface* s) {
  std::vector<uint32_t> out;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      out.push_back(static_cast<const uint32_t*>(s->pixels)[y * s->pitch / 4 + x]);
  return out;
}

TEST(ShrinkPixels, EachPixelIsTheAverageOfTheAreaItCovers) {
  struct Size {
    int w, h;
  };
  // Colours are weighted by their alpha: opaque red beside a clear pixel averages to alpha 127.5,
  // rounded to 0x80, with red still 0xff. Going from 3 pixels to 2, each result covers one and a
  // half: (255 + 0.5 * 0) / 1.5 = 170, or 0xaa. One white pixel in four gives 63.75, or 0x40.
  const struct {
    const char* what;
    Size from;
    std::vector<uint32_t> pixels;
    Size to;
    std::vector<uint32_t> want;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  } cases[] = {
      // clang-format off
      {"a colour beside a clear pixel keeps its colour, half covered",
       {2, 1}, {0xffff0000, 0x00000000}, {1, 1}, {0x80ff0000}},
      {"a thin line keeps its weight",
       {4, 1}, {0xffffffff, 0xff000000, 0xff000000, 0xff000000}, {1, 1}, {0xff404040}},
      {"a pixel shared by two",
       {3, 1}, {0xffffffff, 0xff000000, 0xffffffff}, {2, 1}, {0xffaaaaaa, 0xffaaaaaa}},
      {"down as across",
       {1, 2}, {0xff00ff00, 0xff0000ff}, {1, 1}, {0xff008080}},
      {"at its size every pixel is kept, clear ones too",
       {2, 1}, {0x80ff0000, 0x00123456}, {2, 1}, {0x80ff0000, 0x00123456}},
      // The byte order the PNG decoder gives.
      {"read in another byte order",
       {2, 1}, {0xffff0000, 0xffffff00}, {1, 1}, {0xffff8000}, SDL_PIXELFORMAT_ABGR8888},
      {"kept in another byte order",
       {2, 1}, {0x80ff0000, 0x00123456}, {2, 1}, {0x80ff0000, 0x00123456},
       SDL_PIXELFORMAT_ABGR8888},
      // clang-format on
  };
  for (const auto& c : cases) {
    eng::SurfacePtr source = Pixels(c.from.w, c.from.h, c.pixels, c.format);
    eng::SurfacePtr out(
        eng::ShrinkPixels(source.get(), {0, 0, c.from.w, c.from.h}, c.to.w, c.to.h));
    ASSERT_TRUE(out) << c.what;
    EXPECT_EQ(out->w, c.to.w) << c.what;
    // The wanted values are ARGB even for ABGR sources, so the result must come out in ARGB8888
    // whatever format went in.
    EXPECT_EQ(Read(out.get()), c.want) << c.what;
  }
}

// One picture of two 8 by 8 images, "a" and "b".
eng::ArtPictures TwoImages() {
  eng::ArtPictures art;
  art.pictures.push_back(Pixels(16, 8, std::vector<uint32_t>(16 * 8, 0xff808080)));
  // Each entry holds the index of its picture and a rectangle in it: "a" is the left half, "b" the
  // right half.
  art.sets["a"] = {{0, {0, 0, 8, 8}}};
  art.sets["b"] = {{0, {8, 0, 8, 8}}};
  return art;
}

// The width stays 0 if the query fails, so a missing texture shows up as a wrong width.
int WidthOf(SDL_Texture* t) {
  int w = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr);
  return w;
}

TEST(Atlas, AnImageDrawnLargerThanItsCutIsCutLargerNextTime) {
  // The software renderer draws into this surface, so no window is needed, and the surface has to
  // outlive the renderer.
  eng::SurfacePtr screen(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen.get());
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    // The inner block destroys the atlas before SDL_DestroyRenderer, which frees the renderer's
    // textures itself.
    eng::Atlas atlas;
    ASSERT_EQ(atlas.Upload(renderer, eng::CutAtlas(TwoImages(), 0.5f)), "");
    // The image is 8 units wide and cut at 0.5 pixels per unit, so its texture is 4 pixels wide.
    SDL_Texture* a = atlas.Find({"a", 0}, 8, 8, 0.5f);
    EXPECT_EQ(WidthOf(a), 4);
    // The rows share one atlas and their order matters: the first draw at twice the size records
    // the wish, so the same draw again asks for nothing. What counts is the drawn size against the
    // image's own, so 16 over 8 asks, 9 over 8 is tolerated, and a higher pixelsPerUnit alone does
    // not ask.
    const struct {
      const char* what;
      const char* set;
      float w, pixelsPerUnit;
      bool asks;
    } draws[] = {
        {"at its size", "a", 8, 0.5f, false},
        {"in a window grown since the cut", "a", 8, 1, false},
        {"a little larger, as an effect's overshoot", "b", 9, 0.5f, false},
        {"twice its size", "a", 16, 0.5f, true},
        {"twice its size again", "a", 16, 0.5f, false},
    };
    for (const auto& d : draws) {
      int before = atlas.stretchChanges();
      EXPECT_NE(atlas.Find({d.set, 0}, d.w, d.w, d.pixelsPerUnit), nullptr) << d.what;
      EXPECT_EQ(atlas.stretchChanges() > before, d.asks) << d.what;
    }
    EXPECT_EQ(atlas.Find({"c", 0}, 8, 8, 1), nullptr);

    // The new cut takes over the recorded stretch: "a" becomes 8 * 0.5 * 2 = 8 pixels wide, while
    // "b", never drawn much larger, stays at 4.
    ASSERT_EQ(atlas.Upload(renderer, eng::CutAtlas(TwoImages(), 0.5f, atlas.stretch())), "");
    EXPECT_EQ(WidthOf(atlas.Find({"a", 0}, 16, 16, 0.5f)), 8);
    EXPECT_EQ(WidthOf(atlas.Find({"b", 0}, 8, 8, 0.5f)), 4);
    // The art has no more pixels to give.
    int before = atlas.stretchChanges();
    // Four times the size would need 16 pixels, but "a" has only 8 in its picture and is already
    // cut at all of them, so asking again would gain nothing.
    atlas.Find({"a", 0}, 32, 32, 0.5f);
    EXPECT_EQ(atlas.stretchChanges(), before);
  }
  SDL_DestroyRenderer(renderer);
}

TEST(Atlas, AnIndexThatReachesOutOfItsPictureIsNamed) {
  eng::ArtPictures art = TwoImages();
  // The rectangle now spans 12 to 20 in a picture 16 wide.
  art.sets["b"][0].rect.x = 12;
  eng::AtlasPixels pixels = eng::CutAtlas(std::move(art), 1);
  // One bad entry empties the whole result, although "a" is still valid, and the error names the
  // set and the index within it.
  EXPECT_TRUE(pixels.images.empty());
  EXPECT_NE(pixels.error.find("b 0 outside its picture"), std::string::npos) << pixels.error;
}

}  // namespace
