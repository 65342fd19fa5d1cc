// Drawing helpers for the art tool: colours, shapes, gradients and text on cairo.
#pragma once

#include <cairo.h>

#include <string>

#include "tools/art/record.h"
#include "tools/art/rgb.h"

namespace art {

void SetColor(cairo_t* cr, Rgb c, double alpha = 1);

// Paths (they only add to the current path).
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double turn = 0);

// A pill filling a w by h area at the origin less a margin: `face` at `alpha`,
// outlined `edgeWidth` wide in `edge`.
void Pill(cairo_t* cr, double w, double h, Rgb face, double alpha, Rgb edge, double edgeWidth);

// A vertical gradient from `top` to `bottom` over [y0, y1] as the source.
void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1);
// A soft round glow: colour `c` at the centre fading to nothing at radius `r`.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);

// The one typeface of the game (DejaVu Sans Bold), loaded once from a file.
bool LoadFont(const std::string& path, std::string* error);
// Sets the game's font at `size` pixels on `cr`.
void UseFont(cairo_t* cr, double size);
// Text centred on (cx, cy) by its ink, filled with `fill`, with an outline of
// `outline` pixels in `edge` behind it when `outline` > 0.
void CenteredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
                  double outline = 0, Rgb edge = {});
// The width of `text`'s ink at `size`.
double TextWidth(cairo_t* cr, const std::string& text, double size);

}  // namespace art
