// What the scene draws: sprites and text labels.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "component.h"
#include "math.h"

namespace eng {

// One image of a named sprite set, for example {"tile", 3}.
struct Image {
  std::string set;
  int index = 0;
  friend bool operator==(const Image& a, const Image& b) {
    return a.index == b.index && a.set == b.set;
  }
};

// Images that every copy of a template shares: copying it copies no image.
template <size_t N>
using SharedImages = std::shared_ptr<const std::array<Image, N>>;

// Images 0 to N - 1 of `set`, shared.
template <size_t N>
SharedImages<N> ImagesOf(const std::string& set) {
  std::array<Image, N> images;
  for (size_t i = 0; i < N; ++i) images[i] = {set, static_cast<int>(i)};
  return std::make_shared<const std::array<Image, N>>(std::move(images));
}

// Draws one image, centred on its object, `width` by `height` local units, tinted
// by `color` (its alpha included). An empty set draws nothing.
class Sprite : public ComponentOf<Sprite> {
 public:
  Image image;
  Color color;
  float width = 1, height = 1;
  // Degrees a second the object turns by itself, counter-clockwise as seen (0:
  // it does not): a front end may turn the image between frames on its own.
  float spin = 0;
  // Drawn unturned however its object turns: a square image lit from above, such
  // as a tile, keeps its light on top.
  bool upright = false;
};

// Fills `width` by `height` local units centred on its object with a vertical
// ramp from `top` to `bottom`: a full-screen backdrop stays smooth at any size,
// where a stretched image would show its steps.
class Gradient : public ComponentOf<Gradient> {
 public:
  Color top, bottom;
  float width = 1, height = 1;
};

enum class TextAlign { Left, Center, Right };

// Draws a line of text centred (or aligned) on its object; `size` is the letter
// height in local units.
class Label : public ComponentOf<Label> {
 public:
  std::string text;
  Color color;
  float size = 40;
  TextAlign align = TextAlign::Center;
  bool bold = true;
  // On a coloured face (a button's): the light look leaves its colour as it is.
  bool onFace = false;
};

}  // namespace eng
