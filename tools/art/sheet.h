// One image of the art: which {set, index} it is, its size in pixels and how
// to draw it. Every drawing function paints into a w by h area at the origin.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace art {

struct Sheet {
  std::string set;
  int index = 0;
  int width = 0, height = 0;
  std::function<void(cairo_t*, double w, double h)> draw;
  // The images this one is, drawn in order, each scaled to its rectangle ({set,
  // index}), or none: its description names them instead of repeating them.
  std::vector<std::pair<std::string, int>> layers = {};
};

using Sheets = std::vector<Sheet>;

// Board cells, piece tiles and numerals, chips, cross-fades, cleared and
// fly-away effects.
void AddPieceArt(Sheets& out);
// Explosion frames, rings, the blast mark, the board frame and the rotate guide.
void AddEffectArt(Sheets& out);
// Logo, title, backgrounds, panels, hints, icons and the price tag.
void AddScreenArt(Sheets& out);
// The logo on an s by s square. With `inner` > 0, a full square of its
// background instead of its rounded frame, its tiles within the middle `inner`
// of the side (the part of an app icon that every mask shows).
void DrawLogo(cairo_t* cr, double s, double inner = 0);
// Every button image.
void AddButtonArt(Sheets& out);
// Sizes every image for the densest screens: the sheets above are sized for
// screens of half the logical resolution; this draws them at about 1.2 pixels
// per logical pixel of the size the scene shows them at.
void ScaleForDensity(Sheets& sheets);

}  // namespace art
