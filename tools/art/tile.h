// The rounded tile every numbered cell is made of, its numeral and the bomb.
#pragma once

#include <cairo.h>

namespace art {

// The tile of value v (1 to 7; 8 the bomb's tile) filling an s by s square at
// (x, y); `frame` 0 to 3 moves the shine of the top level 7.
void DrawTile(cairo_t* cr, double x, double y, double s, int v, int frame = 0);
// The numeral of value v (1 to 7) centred in the square, or the bomb for 8.
void DrawNumeral(cairo_t* cr, double x, double y, double s, int v);
// A bomb drawn into the square.
void DrawBomb(cairo_t* cr, double x, double y, double s);
// A cut gem (the diamond currency) centred at (cx, cy), `r` from centre to tip.
void DrawDiamond(cairo_t* cr, double cx, double cy, double r);

}  // namespace art
