// The art's description: the one that ships names every image the scene draws,
// it paints what the art tool drew, and a description that cannot be read says
// which line.
#include "platform/sdl/render/art_book.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/light_look.h"
#include "platform/sdl/render/atlas.h"
#include "scene/art.h"

namespace {

const std::string kAssets = QUINTET_SOURCE_DIR "/assets";

TEST(Assets, HoldEveryImageAndSoundTheSceneNames) {
  namespace art = quintet::art;
  eng::ArtBook book = eng::ReadArtBook(kAssets);
  ASSERT_EQ(book.error, "");
  const struct {
    const char* set;
    int count;
  } wanted[] = {
      {art::kCell, 12},
      {art::kTile, 8},
      {art::kNumeral, 8},
      {art::kChip, 7},
      {art::kCrossFade, 35},
      {art::kCleared, 7},
      {art::kFlyAway, 8},
      {art::kBlast, 20},
      {art::kRing, 3},
      {art::kBlastMark, 1},
      {art::kBoard, 1},
      {art::kRotateGuide, 1},
      {art::kLogo, 1},
      {art::kTitle, 1},
      {art::kBackground256, 1},
      {art::kPanel, 4},
      {art::kHint, 2},
      {art::kIcon, 2},
      {art::kButton, art::kButtonImageCount},
      {art::kPriceTag, 1},
      {art::kAd, 2},
  };
  for (const auto& w : wanted) {
    auto it = book.sets.find(w.set);
    ASSERT_NE(it, book.sets.end()) << "no images of " << w.set;
    ASSERT_EQ(static_cast<int>(it->second.size()), w.count) << w.set;
    for (int i = 0; i < w.count; ++i) {
      EXPECT_GT(it->second[i].w, 0) << w.set << " " << i;
      EXPECT_FALSE(it->second[i].ops.empty()) << w.set << " " << i;
    }
  }
  for (const char* clip : art::kClipNames)
    EXPECT_TRUE(std::filesystem::exists(kAssets + "/sounds/" + clip + ".wav")) << clip;
  EXPECT_TRUE(std::filesystem::exists(kAssets + "/fonts/DejaVuSans-Bold.ttf"));
}

// Straight-alpha ARGB of the pixel, from a surface in any 32-bit format.
SDL_Color At(SDL_Surface* s, int x, int y) {
  Uint32 p = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
  SDL_Color c;
  SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

#ifdef QUINTET_ART_TOOL
// Every image painted from the description looks as the art tool drew it with
// cairo: the positions rounded to a tenth of a pixel move an edge's shade a
// little, nothing more.
TEST(ArtBook, PaintsEveryImageAsTheArtToolDrewIt) {
  auto dir = std::filesystem::temp_directory_path() / ("quintet-art-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "sheets");
  std::filesystem::copy(kAssets + "/fonts", dir / "fonts");
  std::string command = std::string(QUINTET_ART_TOOL) + " --out " + dir.string() + " --sheets " +
                        (dir / "sheets").string() + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  eng::ArtBook book = eng::ReadArtBook(dir.string());
  ASSERT_EQ(book.error, "");
  int images = 0;
  for (const auto& [set, list] : book.sets) {
    // The light look's copies are the game's own, which the art tool never draws.
    if (set.rfind(eng::kLightCopy, 0) == 0) continue;
    for (size_t i = 0; i < list.size(); ++i) {
      // An image made of layers is theirs scaled, as the art tool does not
      // draw it: a small numeral set small is hinted otherwise.
      if (!list[i].ops.empty() && list[i].ops[0].code == 'U') continue;
      std::string name = set + "-" + std::to_string(i) + ".png";
      SDL_Surface* raw = IMG_Load((dir / "sheets" / name).string().c_str());
      ASSERT_NE(raw, nullptr) << name;
      SDL_Surface* drawn = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(raw);
      SDL_Surface* painted = eng::PaintArtImage(book, set, static_cast<int>(i), drawn->w, drawn->h);
      ASSERT_NE(painted, nullptr) << name;
      // Colours weighed by their alpha: a transparent pixel's colour is no colour.
      long total = 0, far = 0;
      for (int y = 0; y < drawn->h; ++y)
        for (int x = 0; x < drawn->w; ++x) {
          SDL_Color a = At(drawn, x, y), b = At(painted, x, y);
          int d = std::abs(a.a - b.a);
          for (auto [u, v] : {std::pair{a.r, b.r}, {a.g, b.g}, {a.b, b.b}})
            d = std::max(d, std::abs(u * a.a - v * b.a) / 255);
          total += d;
          far += d > 40;
        }
      long pixels = long(drawn->w) * drawn->h;
      EXPECT_LT(total, 2 * pixels)
          << name << ": off by " << total / double(pixels) << " on average";
      EXPECT_LE(far * 200, pixels) << name << ": " << far << " pixels far off";
      SDL_FreeSurface(drawn);
      SDL_FreeSurface(painted);
      ++images;
    }
  }
  EXPECT_GT(images, 100);
  std::filesystem::remove_all(dir);
}
#endif

TEST(ArtBook, ADescriptionThatCannotBeReadSaysWhichLine) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"= a 0 4 4\nF #ff0000 M 0 0 l 1 1 Z\n", "line 2"},              // a colour of three bytes
      {"= a 0 4 4\nF #ff0000ff l 1 1 Z\n", "line 2"},                  // a path without its M
      {"= a 0 4 4\nS 1 rr #ff0000ff M 0 0 c 1 1\n", "line 2"},         // a curve cut short
      {"= a 0 4 4\nF L 0 0 4 4 9 0 #000000ff\n", "line 2"},            // fewer stops than said
      {"# art\n= a 0 0 4\n", "line 2"},                                // no width
      {"F #ff0000ff M 0 0 Z\n", "line 1"},                             // before any image
      {"= a 0 4 4\n= a 0 4 4\n", "line 2"},                            // the same image twice
      {"= a 0 4 4\nW\n", "line 2"},                                    // no such operation
      {"= a 0 4 4\nU b 0\n", "made of b 0"},                           // a layer that is not there
      {"= a 0 4 4\nlight b 0\n", "line 2: the light look names b 0"},  // no such image
      {"= a 0 4 4\nlight a 0 dark\n", "line 2"},                       // neither ink nor nothing
      {"", "no image"},
  };
  for (const auto& c : cases) {
    eng::ArtBook book = eng::ParseArtBook(c.text);
    EXPECT_NE(book.error.find(c.says), std::string::npos) << c.text << " gave: " << book.error;
    EXPECT_TRUE(book.sets.empty()) << c.text;
  }
}

TEST(ArtBook, AnImageMadeOfLayersIsPaintedFromThemScaledToItsSize) {
  eng::ArtBook book = eng::ParseArtBook(
      "= half 0 2 2\nF #ff0000ff M 0 0 l 1 0 l 0 2 l -1 0 Z\n"
      "= cell 0 8 4\nU half 0\n");
  ASSERT_EQ(book.error, "");
  SDL_Surface* s = eng::PaintArtImage(book, "cell", 0, 8, 4);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(At(s, 1, 1).r, 255);
  EXPECT_EQ(At(s, 1, 1).a, 255);
  EXPECT_EQ(At(s, 6, 1).a, 0);
  SDL_FreeSurface(s);
  EXPECT_EQ(eng::PaintArtImage(book, "cell", 1, 8, 4), nullptr);
}

// The light copy of an image is painted with each of its colours mapped, the
// fill's and a ramp's alike, and from the light copies of its layers: a layer
// painted as it was would leave a dark patch on the light board.
TEST(ArtBook, ALightCopyIsPaintedInMappedColoursFromLightLayers) {
  eng::ArtBook book = eng::ParseArtBook(
      "= half 0 2 2\nF #2a2530ff M 0 0 l 1 0 l 0 2 l -1 0 Z\n"
      "= cell 0 8 4\nU half 0\n"
      "= ramp 0 4 4\nP L 0 0 0 4 2 0 #342e3bff 1 #342e3bff\n"
      "light cell 0\nlight ramp 0\n");
  ASSERT_EQ(book.error, "");
  auto light = [](unsigned r, unsigned g, unsigned b) {
    unsigned char c[4] = {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                          static_cast<unsigned char>(b), 255};
    eng::LightenColours(c, 1);
    return SDL_Color{c[0], c[1], c[2], c[3]};
  };
  const struct {
    const char* set;
    SDL_Color dark;
  } cases[] = {{"cell", {0x2a, 0x25, 0x30, 255}}, {"ramp", {0x34, 0x2e, 0x3b, 255}}};
  for (const auto& c : cases) {
    SDL_Surface* dark = eng::PaintArtImage(book, c.set, 0, 8, 4);
    SDL_Surface* lit = eng::PaintArtImage(book, std::string(eng::kLightCopy) + c.set, 0, 8, 4);
    ASSERT_NE(dark, nullptr) << c.set;
    ASSERT_NE(lit, nullptr) << c.set;
    SDL_Color want = light(c.dark.r, c.dark.g, c.dark.b), got = At(lit, 1, 1);
    EXPECT_EQ(At(dark, 1, 1).r, c.dark.r) << c.set;
    EXPECT_GT(want.r, 200) << c.set << ": the mapping makes the surface light";
    EXPECT_NEAR(got.r, want.r, 1) << c.set;
    EXPECT_NEAR(got.g, want.g, 1) << c.set;
    EXPECT_NEAR(got.b, want.b, 1) << c.set;
    SDL_FreeSurface(dark);
    SDL_FreeSurface(lit);
  }
}

}  // namespace
