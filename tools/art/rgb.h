// Colours as the art tool mixes them, with nothing of cairo: the palette and its
// test read them alone.
#pragma once

namespace art {

struct Rgb {
  double r = 1, g = 1, b = 1;
};

// 0xRRGGBB to a colour.
inline Rgb Hex(unsigned rgb) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}

inline Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Towards white (t > 0) or black (t < 0) by |t| in [0, 1].
inline Rgb Shade(Rgb c, double t) {
  return t >= 0 ? Mix(c, {1, 1, 1}, t) : Mix(c, {0, 0, 0}, -t);
}

}  // namespace art
