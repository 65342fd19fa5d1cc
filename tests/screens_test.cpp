// Every screen as the player sees it: the driver's shots, read back pixel by pixel
// where an element must or must not be drawn.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/sim_harness.h"

namespace {

using quintet::test::RemoveTempPath;
using quintet::test::RunSim;
using quintet::test::SimRun;
using quintet::test::TempPath;

struct Rgb {
  int r, g, b;
};

// A shot read back; pixels are addressed like the game's screen (origin bottom-left).
class Shot {
 public:
  explicit Shot(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (raw) surface_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    if (raw) SDL_FreeSurface(raw);
  }
  ~Shot() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;

  bool ok() const { return surface_ && surface_->w == 1080 && surface_->h == 1920; }
  Rgb At(int x, int y) const {
    auto* p = static_cast<const Uint8*>(surface_->pixels) + (1919 - y) * surface_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

bool Near(Rgb a, Rgb b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Places on the screen where one element is drawn, and only screens that show it
// change there.
struct Probe {
  const char* element;
  int x, y;
};
const Probe kCell{"a board cell", 204, 720};  // cell (0, 0), beside the logo and the dialogs
const Probe kLogo{"the logo", 540, 1180};
const Probe kPlay{"the play button", 460, 720};
const Probe kDelete{"the delete booster", 150, 360};
const Probe kHome{"the home button", 380, 780};
const Probe kShop{"the shop dialog", 540, 420};
const Probe kClose{"the shop's close button", 900, 1400};
const Probe kStore{"the store button", 540, 800};

class Screens : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The shots go into the fresh folder that TempPath makes.
    dir_ = new std::string(std::filesystem::path(TempPath("x")).parent_path().string());
    std::vector<std::string> lines = {"start",
                                      "frame 0.5",
                                      Shoot("logo"),
                                      "frame 0.5",
                                      Shoot("home"),
                                      "click buttons/ShopButton",
                                      "frame",
                                      Shoot("shop"),
                                      "click shopDialog/CloseButton",
                                      "frame",
                                      "click PlayButton",
                                      "frames 40",
                                      Shoot("play"),
                                      "click PauseButton",
                                      "frame",
                                      Shoot("pause"),
                                      "click ReplayButton",
                                      "frames 40",
                                      "click DeleteButton",
                                      "frame",
                                      Shoot("notenough")};
    SimRun run = RunSim(lines);
    for (auto& answer : run.answers) ASSERT_EQ(answer["ok"], true) << answer.dump();
    // A game over: every cell full but the top-right one, and a piece dropped there.
    std::vector<std::string> over;
    for (int i = 0; i < 24; ++i)
      over.push_back("store set " + std::to_string(i) + " " +
                     std::to_string((i % 5 + 2 * (i / 5)) % 5 + 2));
    for (const char* l : {"start", "frame 1.0", "click PlayButton", "frames 40", "down 540 326",
                          "frame", "move 876 1224", "frames 5", "up 876 1224", "frames 90"})
      over.push_back(l);
    over.push_back(Shoot("gameover"));
    over.push_back("state");
    SimRun end = RunSim(over);
    ASSERT_EQ(end.last()["state"], "Home_GameOver");
  }
  static void TearDownTestSuite() {
    RemoveTempPath(*dir_ + "/x");
    delete dir_;
  }
  static std::string Shoot(const std::string& name) {
    return "shot " + *dir_ + "/" + name + ".png";
  }
  static std::string PathOf(const std::string& name) { return *dir_ + "/" + name + ".png"; }

  static std::string* dir_;
};
std::string* Screens::dir_ = nullptr;

TEST_F(Screens, EachScreenDrawsItsOwnElements) {
  std::map<std::string, std::unique_ptr<Shot>> shots;
  for (const char* name : {"logo", "home", "shop", "play", "pause", "notenough", "gameover"}) {
    shots[name] = std::make_unique<Shot>(PathOf(name));
    ASSERT_TRUE(shots[name]->ok()) << "the " << name << " shot could not be read as 1080x1920";
  }
  const Rgb white{255, 255, 255};
  EXPECT_TRUE(Near(shots["logo"]->At(540, 40), white)) << "the logo screen is white";
  EXPECT_TRUE(Near(shots["logo"]->At(kCell.x, kCell.y), white)) << "no board on the logo screen";

  // Each row: at the probe, `screen` looks like (or unlike) `other`, where the element
  // is known to be absent (or present).
  struct Expect {
    const char* screen;
    Probe probe;
    const char* other;
    bool same;
  };
  const Expect table[] = {
      {"logo", kLogo, "play", false},       {"home", kLogo, "logo", true},
      {"play", kCell, "home", false},       {"home", kPlay, "play", false},
      {"play", kDelete, "home", false},     {"pause", kDelete, "home", false},
      {"notenough", kDelete, "home", true}, {"pause", kHome, "play", false},
      {"gameover", kHome, "pause", false},  {"shop", kShop, "home", false},
      {"shop", kClose, "home", false},      {"notenough", kStore, "pause", false},
  };
  for (const Expect& e : table) {
    Rgb here = shots[e.screen]->At(e.probe.x, e.probe.y);
    Rgb there = shots[e.other]->At(e.probe.x, e.probe.y);
    EXPECT_EQ(Near(here, there), e.same)
        << e.probe.element << ": the " << e.screen << " screen shows " << Describe(here) << ", the "
        << e.other << " screen " << Describe(there);
  }

  // Game over moves home and replay off the board, to the hidden boosters' columns in
  // the row of the shop and rank buttons, and as large as those.
  for (auto [x, dx] : {std::pair{kHome.x, 150 - kHome.x}, {700, 930 - 700}}) {
    Rgb dialog = shots["pause"]->At(x, kHome.y + 80);
    Rgb over = shots["gameover"]->At(x + dx, 300 + 72);
    EXPECT_TRUE(Near(dialog, over))
        << "the button drawn at x " << x << " on the pause screen " << Describe(dialog)
        << " is at x " << x + dx << " on game over: " << Describe(over);
  }

  // The pause screen switches the boosters off, and they look it: dimmed.
  Rgb on = shots["play"]->At(kDelete.x, kDelete.y), off = shots["pause"]->At(kDelete.x, kDelete.y);
  EXPECT_LT(off.r + off.g + off.b, (on.r + on.g + on.b) / 2)
      << "the delete booster on the pause screen " << Describe(off) << ", on play " << Describe(on);
}

// The rotate guide turns behind the piece; at no angle may its arrows reach into
// the banner strip at the bottom (132 logical pixels high with its margin).
TEST(GuideShots, TheTurningGuideStaysAboveTheBannerStrip) {
  std::vector<std::string> lines = {"random queue 50 1 2", "start", "frame 1.5", "click PlayButton",
                                    "frames 40"};
  const int kShots = 12;
  const std::string dir = std::filesystem::path(TempPath("x")).parent_path().string();
  auto path = [&dir](int i) { return dir + "/guide" + std::to_string(i) + ".png"; };
  for (int i = 0; i < kShots; ++i) {
    lines.push_back("frames 7");  // a twelfth of a turn, more or less
    lines.push_back("shot " + path(i));
  }
  SimRun run = RunSim(lines);
  for (auto& answer : run.answers) ASSERT_EQ(answer["ok"], true) << answer.dump();
  const int kBannerTop = 136;
  for (int i = 0; i < kShots; ++i) {
    Shot shot(path(i));
    ASSERT_TRUE(shot.ok());
    for (int y = 0; y <= kBannerTop; ++y)
      for (int x = 300; x < 780; ++x) {
        Rgb c = shot.At(x, y);
        int low = std::min({c.r, c.g, c.b}), high = std::max({c.r, c.g, c.b});
        bool light = low > 90 && high - low < 25;  // the guide's see-through white
        ASSERT_FALSE(light) << "shot " << i << ": the guide is drawn at (" << x << ", " << y << ") "
                            << Describe(c) << ", in the banner strip";
      }
  }
  RemoveTempPath(dir + "/x");
}

}  // namespace
