// The PNG renderer: hand-made draw lists rendered offscreen and read back.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "game/flow/GameState.h"
#include "game/flow/RunningGame.h"
#include "platform/sdl/render/atlas.h"
#include "platform/sdl/render/shot.h"
#include "platform/sdl/render/text_cache.h"
#include "scene/art.h"
#include "tests/game_fixture.h"

namespace {

// Renders draw lists to a PNG, loads the file back and checks pixels against colours worked out by
// hand. The fixture's list starts with a size and a background; a test adds items, calls Shoot,
// and reads the picture with At once the error string has come back empty. Failing calls are
// judged by the message they return. The last test goes another way: it opens the new-game dialog
// in a real game and measures its lines with the font, drawing nothing.
constexpr int kW = 200, kH = 300;
// In bytes about 26, 51, 77, the numbers the probes expect wherever nothing is drawn.
const eng::Color kBackground{0.1f, 0.2f, 0.3f, 1};

struct Rgb {
  int r, g, b;
};

// The solid white square of the atlas, tinted.
eng::DrawItem Square(float x, float y, float w, float h, eng::Color c, float rotation = 0) {
  eng::DrawItem d;
  d.image = {quintet::art::kAd, quintet::art::kAdSolid};
  // The centre, not a corner: a square 40 wide at 40 covers 20 to 60.
  d.x = x;
  d.y = y;
  d.width = w;
  d.height = h;
  d.color = c;
  d.rotation = rotation;
  return d;
}

class RenderShot : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps tests run side by side from sharing a folder that TearDown deletes.
    dir_ =
        std::filesystem::temp_directory_path() / ("quintet-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    list_.background = kBackground;
    list_.screenWidth = kW;
    list_.screenHeight = kH;
  }
  void TearDown() override {
    // Still null when a test took no shot or the shot failed.
    if (shot_) SDL_FreeSurface(shot_);
    std::filesystem::remove_all(dir_);
  }

  std::string Shoot() {
    std::string path = (dir_ / "shot.png").string();
    std::string error = eng::RenderShotPng(list_, kAssets, path);
    if (error.empty()) {
      SDL_Surface* raw = IMG_Load(path.c_str());
      if (!raw) return "cannot read the shot back";
      // RGBA32 is red, green, blue, alpha in memory on either byte order, which At counts on; the
      // result is a copy, so the loaded surface can go.
      shot_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
    return error;
  }
  // The pixel at (x, y) in the list's coordinates: origin bottom-left, y up.
  Rgb At(int x, int y) const {
    // Surface rows run from the top down, so y 0 is row 299; the pitch is in bytes and may exceed
    // 4 * kW.
    auto* row = static_cast<const Uint8*>(shot_->pixels) + (kH - 1 - y) * shot_->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2]};
  }

  static constexpr const char* kAssets = QUINTET_SOURCE_DIR "/assets";
  std::filesystem::path dir_;
  eng::DrawList list_;
  SDL_Surface* shot_ = nullptr;
};

void ExpectNear(Rgb got, Rgb want, const std::string& where) {
  EXPECT_NEAR(got.r, want.r, 3) << where;
  EXPECT_NEAR(got.g, want.g, 3) << where;
  EXPECT_NEAR(got.b, want.b, 3) << where;
}

TEST_F(RenderShot, SpritesLandWhereTheListPutsThemWithTheirTintAndAlpha) {
  list_.items.push_back(Square(40, 40, 40, 40, {1, 0, 0, 1}));       // bottom-left, red
  list_.items.push_back(Square(160, 260, 40, 40, {0, 1, 0, 1}));     // top-right, green
  // Half of 255 plus half of the background gives 140, 153, 166.
  list_.items.push_back(Square(100, 150, 40, 40, {1, 1, 1, 0.5f}));  // half-faded white
  list_.items.push_back(Square(40, 40, 10, 10, {0, 0, 1, 1}));       // later items on top
  list_.items.push_back(Square(160, 40, 30, 30, {1, 1, 0, 0}));      // fully faded: not drawn
  // An unknown image is skipped while the shot as a whole still succeeds.
  eng::DrawItem missing = Square(100, 40, 30, 30, {1, 1, 1, 1});
  missing.image = {"no-such-set", 0};
  list_.items.push_back(missing);
  ASSERT_EQ(Shoot(), "");

  struct Probe {
    int x, y;
    Rgb want;
    const char* what;
  } probes[] = {
      {30, 30, {255, 0, 0}, "red square near the bottom-left"},
      {40, 40, {0, 0, 255}, "blue square drawn over the red one"},
      {160, 260, {0, 255, 0}, "green square near the top-right"},
      {100, 150, {140, 153, 166}, "white at half alpha over the background"},
      {5, 295, {26, 51, 77}, "background in an empty corner"},
      {30, 270, {26, 51, 77}, "background where y is flipped (no red up here)"},
      {160, 40, {26, 51, 77}, "background under a fully faded sprite"},
      {100, 40, {26, 51, 77}, "background where the image is unknown"},
  };
  for (const Probe& p : probes) ExpectNear(At(p.x, p.y), p.want, p.what);
}

TEST_F(RenderShot, RotationTurnsCounterClockwiseAsSeen) {
  // A long bar turned by 45 degrees counter-clockwise runs from bottom-left to
  // top-right.
  list_.items.push_back(Square(100, 150, 160, 16, {1, 1, 1, 1}, 45));
  ASSERT_EQ(Shoot(), "");
  // The probes, 40 off on both axes, lie about 57 from the centre: within the bar's half length of
  // 80 for one pair, far beyond its half thickness of 8 for the other. A clockwise turn would swap
  // the pairs.
  ExpectNear(At(140, 190), {255, 255, 255}, "upper right of the centre");
  ExpectNear(At(60, 110), {255, 255, 255}, "lower left of the centre");
  ExpectNear(At(140, 110), {26, 51, 77}, "lower right stays clear");
  ExpectNear(At(60, 190), {26, 51, 77}, "upper left stays clear");
}

TEST_F(RenderShot, TextIsDrawnInItsColourAroundItsAnchor) {
  eng::DrawItem text;
  text.kind = eng::DrawItem::Kind::Text;
  text.text = "888";
  text.x = 100;
  text.y = 150;
  text.height = 60;
  text.color = {1, 0.5f, 0, 1};
  list_.items.push_back(text);
  ASSERT_EQ(Shoot(), "");
  int orange = 0, other = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Rgb p = At(x, y);
      bool bg = std::abs(p.r - 26) < 4 && std::abs(p.g - 51) < 4 && std::abs(p.b - 77) < 4;
      if (bg) continue;
      bool inside = std::abs(x - 100) < 70 && std::abs(y - 150) < 40;
      // Pixels inside the box that are neither background nor full orange, such as smoothed edges,
      // go into neither sum.
      if (inside && p.r > 240 && std::abs(p.g - 128) < 6 && p.b < 6)
        ++orange;
      else if (!inside)
        ++other;
    }
  EXPECT_GT(orange, 300) << "solid orange strokes of the numerals near the anchor";
  EXPECT_EQ(other, 0) << "nothing drawn far from the anchor";
}

TEST_F(RenderShot, FailuresSayWhatWentWrong) {
  std::string path = (dir_ / "shot.png").string();
  std::string noArt = eng::RenderShotPng(list_, (dir_ / "nowhere").string(), path);
  EXPECT_NE(noArt.find("nowhere"), std::string::npos) << noArt;
  std::string badPath = eng::RenderShotPng(list_, kAssets, (dir_ / "no/such/dir/x.png").string());
  EXPECT_NE(badPath.find("no/such/dir"), std::string::npos) << badPath;
  // Neither size nor items are set here, and such a list is an error rather than an empty picture.
  eng::DrawList empty;
  EXPECT_NE(eng::RenderShotPng(empty, kAssets, path), "");
}

}  // namespace

// The question before a new game fits on its panel, at the screen's own scale, even
// for a score no game reaches: a line wider than the panel ran off the screen's edges.
TEST(DialogText, TheQuestionBeforeANewGameFitsItsPanel) {
  eng::MemoryStore store;
  quintet::test::Game g(store);
  g.ToPlay();
  // Seven digits, set before the dialog opens so that its question can show them.
  g.data().SetScore(9999999);
  quintet::GameState::SetState(g.running(), quintet::EGameState::Home_Pause);
  g.Click("ReplayButton");
  g.Frame();
  ASSERT_TRUE(g.Shown("ConfirmDialog"));
  float panel = g.Find("ConfirmDialog/Panel")->GetComponent<eng::Sprite>()->width;

  // Nothing is drawn on this surface; the software renderer needs a target, and measuring text
  // asks no more of it than 16 by 16.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    // The block ends the cache before the renderer it was opened on is destroyed.
    eng::TextCache text;
    ASSERT_EQ(
        text.Open(renderer, std::string(QUINTET_SOURCE_DIR) + "/assets/fonts/DejaVuSans-Bold.ttf"),
        "");
    for (const char* line : {"ConfirmDialog/Title", "ConfirmDialog/Question"}) {
      auto* label = g.Find(line)->GetComponent<eng::Label>();
      int width = text.Get(label->text, static_cast<int>(label->size)).width;
      // Leaves 40 free on either side when the line is centred.
      EXPECT_LE(width, panel - 80) << line << ": \"" << label->text << "\"";
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}
