// What a renderer draws, listed from the scene in screen pixels: world space
// through the main camera first (farther z first), then the canvas in hierarchy
// order. Free of any platform, so every front end draws the same list.
#pragma once

#include <string>
#include <vector>

#include "component.h"
#include "math.h"
#include "sprite.h"

namespace eng {

class Scene;

struct DrawItem {
  enum class Kind { Sprite, Text, Outline, Gradient };
  Kind kind = Kind::Sprite;
  Image image;       // Sprite
  std::string text;  // Text
  TextAlign align = TextAlign::Center;
  bool bold = true;
  bool onFace = false;          // Text: on a coloured face, the same in every look
  float x = 0, y = 0;           // centre (or anchor for text), screen pixels, origin bottom-left
  float width = 0, height = 0;  // sprite or outline size, or letter height for text, in pixels
  float line = 0;               // Outline: the width of its frame, inside its size
  float rotation = 0;           // degrees, counter-clockwise as seen on screen
  float spin = 0;               // Sprite: degrees a second it turns by itself (Sprite::spin)
  Color color;                  // a gradient's top colour
  Color bottom;                 // Gradient
};

struct DrawList {
  Color background;
  int screenWidth = 0, screenHeight = 0;
  // The light look (light_look.h): images are drawn from their light copies where
  // the art has one.
  bool light = false;
  std::vector<DrawItem> items;
};

// On a canvas object: the whole of another scene (a replay playing, say) is drawn
// here, over what comes before and under what follows; its background is the list's.
class Inset : public ComponentOf<Inset> {
 public:
  const Scene* scene = nullptr;
};

DrawList BuildDrawList(const Scene& scene, int screenWidth, int screenHeight);

// How world space reaches screen pixels through the scene's main camera.
struct ScreenView {
  float scale = 1;  // pixels per world unit
  float camX = 0, camY = 0;
  float w = 0, h = 0;

  static ScreenView Of(const Scene& scene, int screenWidth, int screenHeight);
  Vec2 ToScreen(Vec3 world) const {
    return {(world.x - camX) * scale + w * 0.5f, (world.y - camY) * scale + h * 0.5f};
  }
};

}  // namespace eng
