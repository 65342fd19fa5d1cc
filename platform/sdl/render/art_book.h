// The art's description (assets/art.txt, written by the art tool): how to paint
// each image, read once and painted with cairo at any size, so that every image
// is as sharp as the screen that shows it. tools/art/record.h says the format.
#pragma once

#include <SDL.h>

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// A colour, or a linear or radial gradient, in pixels of the image.
struct ArtSource {
  enum Kind { kColour, kLinear, kRadial } kind = kColour;
  std::array<double, 4> rgba{};
  std::array<double, 6> geometry{};  // x0 y0 x1 y1, or x0 y0 r0 x1 y1 r1
  std::vector<std::pair<double, std::array<double, 4>>> stops;
};

// One step of a path in pixels of the image: 'M', 'L' (x y), 'C' (three
// points), 'A' (an arc: rx ry large sweep x y) or 'Z'.
struct ArtPathStep {
  char command = 'M';
  std::array<double, 6> v{};
};

struct ArtOp {
  char code = 'F';
  ArtSource source;
  std::vector<ArtPathStep> path;
  double width = 0;  // a stroke's
  char cap = 'b', join = 's';
  int layer = 0;  // g, M, D
  double dx = 0, dy = 0, alpha = 1;
  std::string set;  // U
  int index = 0;
};

struct ArtImage {
  int w = 0, h = 0;  // its size in the art; 0 when the description has no such image
  std::vector<ArtOp> ops;
};

// Every image of the description by set and index.
struct ArtBook {
  std::unordered_map<std::string, std::vector<ArtImage>> sets;
  std::string error;  // why there are none
};

// Reads a description; on a line it does not understand, no images and the
// error naming that line. The images its lines 'light SET INDEX [ink]' name get
// light copies (engine/light_look.h), under kLightCopy + their set.
ArtBook ParseArtBook(const std::string& text);

// Reads `assetsDir`/art.txt.
ArtBook ReadArtBook(const std::string& assetsDir);

// The image painted into a new w by h ARGB8888 surface with straight alpha,
// or null when the book has no such image or the surface cannot be made.
SDL_Surface* PaintArtImage(const ArtBook& book, const std::string& set, int index, int w, int h);

}  // namespace eng
