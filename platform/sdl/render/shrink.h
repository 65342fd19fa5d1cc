// Pictures made smaller for a screen that shows them smaller: each pixel of the
// result is the average of the source area it covers, so thin lines and edges
// keep their weight instead of falling between samples.
#pragma once

#include <SDL.h>

namespace eng {

// The `from` rectangle of `source` (32 bits a pixel: ARGB8888 or another order
// of the four bytes, straight alpha) as a new ARGB8888 surface of `w` by `h`
// pixels, at most the rectangle's size. Colours are averaged weighted by their
// alpha, so transparent pixels do not darken the edges. Null when the surface
// cannot be made.
SDL_Surface* ShrinkPixels(SDL_Surface* source, const SDL_Rect& from, int w, int h);

}  // namespace eng
