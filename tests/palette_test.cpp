// The tiles' colours, as the art tool paints them, seen with each kind of colour
// vision: every value keeps a colour of its own, and every numeral reads on its
// tile; in the dark look and in the light one, every text reads on the surfaces
// and every tile stands out from an empty cell.
#include "tools/art/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/light_look.h"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Linear = std::array<double, 3>;

struct Lab {
  double l, a, b;
};

double ToLinear(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Linear ToLinear(art::Rgb c) {
  return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
}

// WCAG 2's relative luminance and contrast ratio.
double Luminance(art::Rgb c) {
  Linear l = ToLinear(c);
  return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}

double Contrast(art::Rgb a, art::Rgb b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Machado, Oliveira and Fernandes (2009), at full severity, on linear sRGB.
constexpr Matrix kNormal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                 {-0.078411, 0.930809, 0.147602},
                                 {0.004733, 0.691367, 0.303900}}};

struct Vision {
  const char* name;
  const Matrix& m;
};
const Vision kVisions[] = {{"normal vision", kNormal},
                           {"protanopia", kProtanopia},
                           {"deuteranopia", kDeuteranopia},
                           {"tritanopia", kTritanopia}};

Lab Seen(art::Rgb c, const Matrix& vision) {
  Linear in = ToLinear(c), l{};
  for (int i = 0; i < 3; ++i)
    l[i] = std::clamp(vision[i][0] * in[0] + vision[i][1] * in[1] + vision[i][2] * in[2], 0.0, 1.0);
  // sRGB's primaries, D65 white.
  double x = (0.4124564 * l[0] + 0.3575761 * l[1] + 0.1804375 * l[2]) / 0.95047;
  double y = 0.2126729 * l[0] + 0.7151522 * l[1] + 0.0721750 * l[2];
  double z = (0.0193339 * l[0] + 0.1191920 * l[1] + 0.9503041 * l[2]) / 1.08883;
  auto f = [](double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Degrees(double radians) {
  return radians * 180 / std::numbers::pi;
}

double Radians(double degrees) {
  return degrees * std::numbers::pi / 180;
}

// CIEDE2000, as Sharma, Wu and Dalal (2005) write it out.
double DeltaE2000(Lab p, Lab q) {
  auto pow7 = [](double v) { return std::pow(v, 7); };
  double cBar = (std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2;
  double g = 0.5 * (1 - std::sqrt(pow7(cBar) / (pow7(cBar) + pow7(25))));
  double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
  auto hue = [](double b, double a) {
    double h = a == 0 && b == 0 ? 0 : Degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  double dh = 0;
  if (c1 * c2 != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  double dL = q.l - p.l, dC = c2 - c1;
  double dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));
  double lBar = (p.l + q.l) / 2, cBarP = (c1 + c2) / 2;
  double hBar = h1 + h2;
  if (c1 * c2 != 0)
    hBar = std::abs(h1 - h2) <= 180 ? hBar / 2 : hBar < 360 ? (hBar + 360) / 2 : (hBar - 360) / 2;
  double t = 1 - 0.17 * std::cos(Radians(hBar - 30)) + 0.24 * std::cos(Radians(2 * hBar)) +
             0.32 * std::cos(Radians(3 * hBar + 6)) - 0.20 * std::cos(Radians(4 * hBar - 63));
  double turn = 30 * std::exp(-std::pow((hBar - 275) / 25, 2));
  double rC = 2 * std::sqrt(pow7(cBarP) / (pow7(cBarP) + pow7(25)));
  double sL = 1 + 0.015 * std::pow(lBar - 50, 2) / std::sqrt(20 + std::pow(lBar - 50, 2));
  double sC = 1 + 0.045 * cBarP, sH = 1 + 0.015 * cBarP * t;
  double rT = -std::sin(Radians(2 * turn)) * rC;
  return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) +
                   rT * (dC / sC) * (dH / sH));
}

TEST(Palette, TheTablesOfTheReferenceGiveTheirDifferences) {
  // Pairs 1, 7, 17 and 25 of Sharma, Wu and Dalal's test data.
  struct Pair {
    Lab p, q;
    double expected;
  } pairs[] = {{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
               {{50, 0, 0}, {50, -1, 2}, 2.3669},
               {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
               {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644}};
  for (const Pair& c : pairs) EXPECT_NEAR(DeltaE2000(c.p, c.q), c.expected, 1e-4);
}

// Each value's tile (and the bomb's) against every other, in each kind of vision.
// A difference of 1 is barely seen side by side; 10 tells two tiles apart at a
// glance across the board, which a merge of three asks of the player.
TEST(Palette, EveryValueKeepsItsOwnColourForEveryKindOfVision) {
  constexpr double kAtAGlance = 10;
  for (const Vision& vision : kVisions)
    for (int v = 1; v <= art::kBombPicture; ++v)
      for (int w = v + 1; w <= art::kBombPicture; ++w) {
        double d = DeltaE2000(Seen(art::TileFace(v), vision.m), Seen(art::TileFace(w), vision.m));
        EXPECT_GE(d, kAtAGlance) << "the tiles of " << v << " and " << w << " under " << vision.name
                                 << " (8 is the bomb)";
      }
}

// Large text, as the numerals are, reads at 3:1.
TEST(Palette, EveryNumeralStandsOutFromItsTile) {
  for (int v = 1; v <= art::kBombPicture; ++v)
    EXPECT_GE(Contrast(art::NumeralColor(v), art::TileFace(v)), 3.0)
        << "the numeral of " << v << " (8 is the bomb)";
  for (const art::Rgb& face : art::kTopLevelFace)
    EXPECT_GE(Contrast(art::NumeralColor(7), face), 3.0) << "the numeral of 7 on its sweep";
}

}  // namespace

namespace {

art::Rgb Light(art::Rgb c) {
  eng::Color l = eng::LightSurface(
      {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), 1});
  return {l.r, l.g, l.b};
}

art::Rgb LightText(art::Rgb c) {
  eng::Color l = eng::LightText(
      {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), 1});
  return {l.r, l.g, l.b};
}

struct Look {
  const char* name;
  art::Rgb (*surface)(art::Rgb);
  art::Rgb (*text)(art::Rgb);
};

art::Rgb AsIs(art::Rgb c) {
  return c;
}

const Look kLooks[] = {{"the dark look", AsIs, AsIs}, {"the light look", Light, LightText}};

}  // namespace

// The texts the scene writes on the background, the panels and the pills: plain
// ones at 4.5:1, the large titles and gold marks at 3:1.
TEST(Palette, EveryTextReadsOnTheSurfacesOfEitherLook) {
  const art::Rgb kHeading = {0.80, 0.76, 0.86}, kMark = {1.0, 0.79, 0.24};
  struct Text {
    const char* what;
    art::Rgb color;
    double least;
  } texts[] = {{"a text", art::kPaper, 4.5},
               {"a column heading", kHeading, 4.5},
               {"the new best's gold", kMark, 3.0}};
  struct Surface {
    const char* what;
    art::Rgb color;
  } surfaces[] = {
      {"the background", art::kBackground}, {"a panel", art::kPanel}, {"a pill", art::kPill}};
  for (const Look& look : kLooks)
    for (const Text& t : texts)
      for (const Surface& on : surfaces)
        EXPECT_GE(Contrast(look.text(t.color), look.surface(on.color)), t.least)
            << t.what << " on " << on.what << " in " << look.name;
}

// A light look that only lifted the surfaces would wash out the palest tiles: each
// stands apart from the hollow of an empty cell in every kind of vision. The bomb
// shows a pale tile and a dark body on it: one of the two stands apart.
TEST(Palette, EveryTileStandsOutFromAnEmptyCellInEitherLook) {
  constexpr double kApart = 10;
  for (const Look& look : kLooks)
    for (art::Rgb cell : {art::kCellTop, art::kCellBottom})
      for (const Vision& vision : kVisions)
        for (int v = 1; v <= art::kBombPicture; ++v) {
          Lab empty = Seen(look.surface(cell), vision.m);
          double apart = DeltaE2000(Seen(art::TileFace(v), vision.m), empty);
          if (v == art::kBombPicture)
            apart = std::max(apart, DeltaE2000(Seen(art::kBombBody, vision.m), empty));
          EXPECT_GE(apart, kApart) << "the tile of " << v << " on an empty cell in " << look.name
                                   << " under " << vision.name << " (8 is the bomb)";
        }
}

// The light look keeps the dark art's shapes (it does not invert them): a panel
// lighter than the background and its edge darker than the panel.
TEST(Palette, TheLightLookKeepsTheOrderThatMakesTheShapes) {
  double background = Luminance(Light(art::kBackground)), panel = Luminance(Light(art::kPanel));
  EXPECT_GT(panel, background);
  EXPECT_LT(Luminance(Light(art::kPanelEdge)), panel);
  EXPECT_GT(background, Luminance(art::kPanelEdge) * 5) << "it is light";
}
