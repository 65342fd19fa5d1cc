// The README's contact sheets (scripts/docs-shots.sh) read back: one per density
// for the desktop renderer and one for the browser, every screen at its own
// density side by side, each showing what it must.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

struct Rgb {
  int r, g, b;
};

// Colour families, loose enough for the sheets' 8-bit palette.
bool White(Rgb c) {
  return c.r > 235 && c.g > 235 && c.b > 235;
}
bool Green(Rgb c) {
  return c.g > c.r + 40 && c.g > c.b + 40;
}
bool Yellow(Rgb c) {
  return c.r > 200 && c.g > 170 && c.b < 150;
}
bool Red(Rgb c) {
  return c.r > c.g + 80 && c.r > c.b + 60;
}
bool Blue(Rgb c) {
  return c.b > c.r + 60 && c.b > c.g + 20;
}
bool Gold(Rgb c) {
  return c.r > 200 && c.g > 150 && c.b < 110;
}
bool Tinted(Rgb c) {
  return std::abs(c.r - c.b) > 15 || std::abs(c.g - c.b) > 15;
}
// A tile's own colour through the veil (the pale mint of 2 the least), which the
// grey-violet of a panel (14 apart) is not.
bool Tile(Rgb c) {
  return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 20;
}

const char* const kScreens[] = {"logo", "home", "play", "pause", "notenough", "shop", "gameover"};

// The browser always has its house video, so its shop shows no no-video hint.
enum class Shown { Everywhere, Desktop, Browser };

struct Probe {
  Shown where;
  const char* screen;
  const char* what;
  int x, y;   // logical pixels of the 1080x1920 screen, origin bottom-left
  int reach;  // logical pixels around (x, y) searched for the colour
  std::function<bool(Rgb)> colour;
  bool absent = false;  // no pixel there may show the colour
};

const Probe kProbes[] = {
    {Shown::Everywhere, "logo", "a white logo screen", 540, 40, 0, White},
    {Shown::Everywhere, "home", "the green play button", 380, 720, 10, Green},
    {Shown::Everywhere, "play", "the yellow 1 of the first piece", 440, 300, 10, Yellow},
    {Shown::Everywhere, "pause", "the green resume button", 345, 1280, 10, Green},
    {Shown::Everywhere, "pause", "the delete booster dimmed under the pause: no bright red", 150,
     400, 20, Red, true},
    {Shown::Everywhere, "notenough", "the red close button", 900, 1440, 6, Red},
    {Shown::Everywhere, "shop", "the shop's pink title, clear of the no-video hint", 380, 1390, 6,
     Red},
    {Shown::Desktop, "shop", "the no-video hint's orange edge under the diamond", 540, 1010, 12,
     Red},
    {Shown::Browser, "shop", "the video button under the diamond", 540, 538, 12, Red},
    {Shown::Browser, "shop", "no no-video hint under the diamond: the video can always be had", 540,
     1010, 12, Red, true},
    {Shown::Everywhere, "gameover", "\"New best!\" in gold on the card under the board", 375, 451,
     30, Gold},
    {Shown::Everywhere, "gameover", "the video button beside the card, off the board", 830, 502, 10,
     Red},
    {Shown::Everywhere, "gameover", "the final board through the veil", 170, 700, 10, Tinted},
    {Shown::Everywhere, "gameover", "the board's top row, clear of the card", 540, 1392, 10, Tile},
    {Shown::Everywhere, "gameover", "the board's second row, clear of the card", 330, 1260, 10,
     Tile},
    {Shown::Everywhere, "gameover",
     "the blue home button in the delete booster's place, off the board", 90, 300, 10, Blue},
};

class Sheet {
 public:
  explicit Sheet(const std::string& path) {
    if (SDL_Surface* raw = IMG_Load(path.c_str())) {
      s_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Sheet() {
    if (s_) SDL_FreeSurface(s_);
  }
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;
  SDL_Surface* surface() const { return s_; }
  Rgb At(int x, int y) const {
    auto* p = static_cast<const Uint8*>(s_->pixels) + y * s_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }

 private:
  SDL_Surface* s_ = nullptr;
};

// Whether the sheet is there with `panels` screens of a 360 by 640 point phone at
// density d side by side.
::testing::AssertionResult HoldsPanels(const Sheet& sheet, int panels, int d) {
  if (!sheet.surface())
    return ::testing::AssertionFailure() << "no sheet; run scripts/docs-shots.sh";
  if (sheet.surface()->w != panels * 360 * d || sheet.surface()->h != 640 * d)
    return ::testing::AssertionFailure() << "the sheet is " << sheet.surface()->w << " by "
                                         << sheet.surface()->h << ", not " << panels << " screens";
  return ::testing::AssertionSuccess();
}

// Whether a pixel within `r` of sheet pixel (cx, cy) shows the colour.
template <typename Colour>
bool SeenNear(const Sheet& sheet, int cx, int cy, int r, const Colour& colour) {
  for (int y = cy - r; y <= cy + r; ++y)
    for (int x = cx - r; x <= cx + r; ++x)
      if (colour(sheet.At(x, y))) return true;
  return false;
}

TEST(Docs, EachContactSheetShowsEveryScreenAtItsDensity) {
  struct Family {
    const char* name;
    Shown where;
  };
  for (Family f : {Family{"screens", Shown::Desktop}, Family{"browser-screens", Shown::Browser}})
    for (int d = 1; d <= 3; ++d) {
      const std::string file = std::string(f.name) + "-" + std::to_string(d) + "x.png";
      SCOPED_TRACE(file);
      Sheet sheet(std::string(QUINTET_SOURCE_DIR) + "/docs/" + file);
      ASSERT_TRUE(HoldsPanels(sheet, 7, d));
      const int w = 360 * d;
      const double k = w / 1080.0;  // sheet pixels per logical pixel
      for (const Probe& p : kProbes) {
        if (p.where != Shown::Everywhere && p.where != f.where) continue;
        int panel = 0;
        while (std::string(kScreens[panel]) != p.screen) ++panel;
        int cx = panel * w + static_cast<int>(p.x * k), cy = static_cast<int>((1920 - p.y) * k);
        bool seen = SeenNear(sheet, cx, cy, static_cast<int>(p.reach * k), p.colour);
        Rgb c = sheet.At(cx, cy);
        EXPECT_NE(seen, p.absent) << p.screen << ": " << p.what
                                  << (p.absent ? " does not hold: the colour is there"
                                               : " is missing")
                                  << "; the pixel there is (" << c.r << ", " << c.g << ", " << c.b
                                  << ")";
      }
    }
}

}  // namespace

namespace {

bool Light(Rgb c) {
  return c.r > 200 && c.g > 200 && c.b > 200;
}
bool Dark(Rgb c) {
  return c.r < 60 && c.g < 60 && c.b < 60;
}

}  // namespace

// The light look's sheet: the same screens and the settings dialog over the pause
// screen, their backgrounds, board and panels light, their texts dark, the
// settings' rows on their violet faces.
TEST(Docs, TheLightSheetShowsEveryScreenLight) {
  constexpr const char* kLightScreens[] = {"logo",     "home",      "play", "pause",
                                           "settings", "notenough", "shop", "gameover"};
  struct Spot {
    const char* screen;
    const char* what;
    int x, y;
    int reach;  // logical pixels around (x, y) searched for the colour
    bool (*colour)(Rgb);
  } spots[] = {{"home", "the background", 40, 1000, 0, Light},
               {"play", "an empty cell", 540, 1020, 0, Light},
               {"play", "the score", 540, 1660, 50, Dark},
               {"pause", "the pause panel", 220, 980, 0, Light},
               {"settings", "the look's row", 300, 890, 0, Tinted},
               {"shop", "the shop panel", 200, 700, 0, Light},
               {"gameover", "the game-over card", 240, 460, 0, Light}};
  for (int d = 1; d <= 3; ++d) {
    const std::string file = "screens-light-" + std::to_string(d) + "x.png";
    SCOPED_TRACE(file);
    Sheet sheet(std::string(QUINTET_SOURCE_DIR) + "/docs/" + file);
    ASSERT_TRUE(HoldsPanels(sheet, 8, d));
    const int w = 360 * d;
    const double k = w / 1080.0;
    for (const Spot& s : spots) {
      int panel = 0;
      while (std::string(kLightScreens[panel]) != s.screen) ++panel;
      int cx = panel * w + static_cast<int>(s.x * k), cy = static_cast<int>((1920 - s.y) * k);
      bool seen = SeenNear(sheet, cx, cy, static_cast<int>(s.reach * k), s.colour);
      Rgb c = sheet.At(cx, cy);
      EXPECT_TRUE(seen) << s.screen << ": " << s.what << " is (" << c.r << ", " << c.g << ", "
                        << c.b << ")";
    }
  }
}
