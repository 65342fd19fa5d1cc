// The art's drawing calls, each done on cairo and, while a recording runs, also
// written down as a line of the art's description (assets/art.txt), which the
// front ends paint at the screen's own resolution when they start. The art's
// code calls these instead of cairo's functions of the same names; paths,
// colours, transforms and the font are cairo's own.
//
// A description is one line per operation, in pixels of the image (y down),
// with every transform already applied:
//   F SOURCE PATH            fill
//   X PATH                   clear (what the path covers becomes transparent)
//   S WIDTH CJ SOURCE PATH   stroke; C the cap, J the join: b butt, r round, s square/miter
//   x WIDTH CJ PATH          clear what the stroke covers
//   P SOURCE                 paint everything (within the clip)
//   K PATH                   clip to the path, until the matching } or R
//   R                        drop the clips of the current level
//   { }                      save and restore (the clip)
//   G                        begin a layer
//   g ID                     end the layer, kept as ID
//   M ID DX DY COLOUR        COLOUR through layer ID's alpha, moved by DX DY
//   D ID DX DY ALPHA         layer ID painted at ALPHA, moved by DX DY
// SOURCE is #rrggbbaa, or L X0 Y0 X1 Y1 N (OFFSET #rrggbbaa)*N, or
// Q X0 Y0 R0 X1 Y1 R1 N (OFFSET #rrggbbaa)*N (a linear or a radial gradient);
// PATH is SVG path data: an M, then steps m, l, c and a (an arc, whose axes are
// along x and y) from the point before, and Z.
#pragma once

#include <cairo.h>

#include <string>

namespace art {

// Draws `draw` on a scratch w by h surface and returns its description, or
// "" and `error` set when it uses what a description cannot say.
std::string Record(int w, int h, void (*draw)(void*, cairo_t*, double, double), void* context,
                   std::string* error);

void Fill(cairo_t* cr);
void FillPreserve(cairo_t* cr);
void Stroke(cairo_t* cr);
void StrokePreserve(cairo_t* cr);
void Paint(cairo_t* cr);
void PaintWithAlpha(cairo_t* cr, double alpha);
void Clip(cairo_t* cr);
void ResetClip(cairo_t* cr);
void Save(cairo_t* cr);
void Restore(cairo_t* cr);
void PushGroup(cairo_t* cr);
cairo_pattern_t* PopGroup(cairo_t* cr);
void PopGroupToSource(cairo_t* cr);
void Mask(cairo_t* cr, cairo_pattern_t* mask);
void SetSource(cairo_t* cr, cairo_pattern_t* source);
void SetOperator(cairo_t* cr, cairo_operator_t op);

}  // namespace art
