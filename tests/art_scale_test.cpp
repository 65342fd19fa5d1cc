// The art painted at the size the window shows it: images drawn larger than
// their cut ask for a larger one.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/render/atlas.h"

namespace {

// Two 8 by 8 images, "a" and "b", grey squares.
eng::ArtBook TwoImages() {
  return eng::ParseArtBook(
      "= a 0 8 8\nF #808080ff M 0 0 l 8 0 l 0 8 l -8 0 Z\n"
      "= b 0 8 8\nF #808080ff M 0 0 l 8 0 l 0 8 l -8 0 Z\n");
}

int WidthOf(SDL_Texture* t) {
  int w = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, nullptr);
  return w;
}

TEST(Atlas, AnImageDrawnLargerThanItsCutIsCutLargerNextTime) {
  // The software renderer draws into this surface, so the surface has to outlive it.
  eng::SurfacePtr screen(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen.get());
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    // The inner block ends the atlas before its renderer is destroyed below.
    eng::Atlas atlas;
    // At 0.5 pixels per unit an 8 unit image is cut 4 pixels wide.
    ASSERT_EQ(atlas.Upload(renderer, eng::CutAtlas(TwoImages(), 0.5f)), "");
    SDL_Texture* a = atlas.Find({"a", 0}, 8, 8, 0.5f);
    EXPECT_EQ(WidthOf(a), 4);
    // The rows run in order on one atlas. Size is judged in units against the image's own 8: 16
    // asks for a larger cut, 9 does not, and a denser window alone does not either. The last row
    // repeats a request already recorded, so it adds nothing.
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

    // The recorded stretch of "a" doubles its cut to 8 x 0.5 x 2 = 8 pixels, while "b" stays at 4.
    ASSERT_EQ(atlas.Upload(renderer, eng::CutAtlas(TwoImages(), 0.5f, atlas.stretch())), "");
    EXPECT_EQ(WidthOf(atlas.Find({"a", 0}, 16, 16, 0.5f)), 8);
    EXPECT_EQ(WidthOf(atlas.Find({"b", 0}, 8, 8, 0.5f)), 4);
    // The art has no more pixels to give.
    int before = atlas.stretchChanges();
    atlas.Find({"a", 0}, 32, 32, 0.5f);
    EXPECT_EQ(atlas.stretchChanges(), before);
  }
  SDL_DestroyRenderer(renderer);
}

}  // namespace
