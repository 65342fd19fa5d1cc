#include "engine/light_look.h"

#include <algorithm>
#include <array>

#include "engine/draw_list.h"

namespace eng {
namespace {

// The dark art's surfaces by their lightness, and what each becomes: the
// background (0.10) a light grey, the pills, the board and the price tags (0.12
// to 0.16) lighter, the panels and the empty cells (0.15 to 0.24) near white, so
// that the palest tiles stand out from them, and the panels' edges (0.34) darker
// than the panels: every ramp of the art keeps its direction but the edges'.
// Shadows (black) stay shadows; from 0.40 up to kKept the mapping returns to the
// colour itself, which lighter pixels keep.
struct Point {
  float from, to;
};
constexpr std::array<Point, 9> kCurve = {{{0.0f, 0.0f},
                                          {0.05f, 0.78f},
                                          {0.10f, 0.90f},
                                          {0.13f, 0.95f},
                                          {0.15f, 0.985f},
                                          {0.19f, 0.995f},
                                          {0.24f, 0.985f},
                                          {0.34f, 0.78f},
                                          {0.40f, 0.72f}}};
constexpr float kKept = 0.55f;
// How much of a surface's tint the light side keeps: the dark panels' lavender,
// which more of would bring the empty cells near the bomb's pale tile.
constexpr float kTint = 1.0f;
// Colours with more chroma than kFace are faces (a button's, a tile's) and keep
// their colour; below kGrey they are surfaces; between, a blend.
constexpr float kGrey = 0.08f, kFace = 0.20f;

float Lightness(Color c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

float Chroma(Color c) {
  return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

float Curve(float y) {
  if (y >= kKept) return y;
  const Point& last = kCurve.back();
  if (y >= last.from) return last.to + (y - last.from) * (kKept - last.to) / (kKept - last.from);
  for (size_t i = 1; i < kCurve.size(); ++i)
    if (y <= kCurve[i].from) {
      const Point& a = kCurve[i - 1];
      const Point& b = kCurve[i];
      return a.to + (y - a.from) * (b.to - a.to) / (b.from - a.from);
    }
  return y;
}

float Clamp(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

Color LightSurface(Color c) {
  float y = Lightness(c);
  if (y >= kKept) return c;
  float weight = Clamp((kFace - Chroma(c)) / (kFace - kGrey));
  if (weight <= 0) return c;
  float to = Curve(y);
  auto channel = [&](float v) { return Clamp(to + (v - y) * kTint); };
  Color light{channel(c.r), channel(c.g), channel(c.b), c.a};
  auto mix = [&](float from, float into) { return from + (into - from) * weight; };
  return {mix(c.r, light.r), mix(c.g, light.g), mix(c.b, light.b), c.a};
}

Color LightText(Color c) {
  float y = Lightness(c);
  if (y < 0.5f) return c;
  if (Chroma(c) > kFace) {
    // A gold or a green on light panels: the same hue, deep enough to read.
    constexpr float kDeeper = 0.55f;
    return {c.r * kDeeper, c.g * kDeeper, c.b * kDeeper, c.a};
  }
  // White becomes the ink, paler greys a softer ink.
  constexpr Color kInk{0.17f, 0.15f, 0.21f, 1};
  constexpr float kSoftest = 0.42f;
  float t = Clamp((y - 0.5f) / 0.45f);
  float to = kSoftest + (Lightness(kInk) - kSoftest) * t;
  float shift = to - Lightness(kInk);
  return {Clamp(kInk.r + shift), Clamp(kInk.g + shift), Clamp(kInk.b + shift), c.a};
}

void LightenColours(unsigned char* rgba, size_t count, bool ink) {
  for (size_t i = 0; i < count; ++i, rgba += 4) {
    Color dark{rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, 1};
    Color c = ink ? LightText(dark) : LightSurface(dark);
    rgba[0] = static_cast<unsigned char>(c.r * 255 + 0.5f);
    rgba[1] = static_cast<unsigned char>(c.g * 255 + 0.5f);
    rgba[2] = static_cast<unsigned char>(c.b * 255 + 0.5f);
  }
}

void Lighten(DrawList& list) {
  list.light = true;
  list.background = LightSurface(list.background);
  for (DrawItem& d : list.items) {
    switch (d.kind) {
      case DrawItem::Kind::Text:
        if (!d.onFace) d.color = LightText(d.color);
        break;
      case DrawItem::Kind::Gradient:
        d.bottom = LightSurface(d.bottom);
        d.color = LightSurface(d.color);
        break;
      case DrawItem::Kind::Sprite:
        d.color = LightSurface(d.color);
        break;
      case DrawItem::Kind::Outline:
        break;
    }
  }
}

}  // namespace eng
