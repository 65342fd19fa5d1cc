// Where a world point is on the screen: the mapping the driver's `view` describes,
// {"screen":[W,H], "cameraSize":S, "cameraY":Y}, world (wx, wy) at pixel
// (wx·H/(2S) + W/2, (wy − Y)·H/(2S) + H/2). A view comes from a driver answer or
// from a running engine (the same numbers).
#pragma once

#include <utility>

#include "engine/camera.h"
#include "engine/engine.h"

namespace quintet::test {

struct View {
  double w = 0, h = 0, size = 0, y = 0;
};

inline View ViewOf(const eng::Engine& engine) {
  View v{static_cast<double>(engine.screenWidth()), static_cast<double>(engine.screenHeight())};
  if (eng::Camera* cam = eng::Camera::Main()) {
    v.size = cam->orthographicSize;
    v.y = cam->object().Position().y;
  }
  return v;
}

// Without a camera a world point is taken as a pixel.
inline std::pair<double, double> Pixel(const View& v, double wx, double wy) {
  if (v.size <= 0) return {wx, wy};
  double k = v.h / (2 * v.size);
  return {wx * k + v.w / 2, (wy - v.y) * k + v.h / 2};
}

inline std::pair<double, double> World(const View& v, double px, double py) {
  if (v.size <= 0) return {px, py};
  double k = v.h / (2 * v.size);
  return {(px - v.w / 2) / k, (py - v.h / 2) / k + v.y};
}

}  // namespace quintet::test
