// What a renderer draws, listed from the scene in screen pixels: world space
// through the main camera first (farther z first), then the canvas in hierarchy
// order. Free of any platform, so every front end draws the same list.
#pragma once

#include <string>
#include <vector>

#include "math.h"
#include "sprite.h"

namespace eng {

class Scene;

struct DrawItem {
  enum class Kind { Sprite, Text };
  Kind kind = Kind::Sprite;
  Image image;             // Sprite
  std::string text;        // Text
  TextAlign align = TextAlign::Center;
  bool bold = true;
  float x = 0, y = 0;      // centre (or anchor for text), screen pixels, origin bottom-left
  float width = 0, height = 0;  // sprite size, or letter height for text, in pixels
  float rotation = 0;      // degrees, counter-clockwise as seen on screen
  Color color;
};

struct DrawList {
  Color background;
  int screenWidth = 0, screenHeight = 0;
  std::vector<DrawItem> items;
};

DrawList BuildDrawList(const Scene& scene, int screenWidth, int screenHeight);

}  // namespace eng
