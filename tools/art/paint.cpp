/*
 * Builds the shapes, gradients and text that the art is painted with, on top of cairo. Path
 * helpers leave a path for the caller to fill or stroke, VerticalGradient leaves a source, and
 * Glow, Pill and CenteredText paint at once. Those three also replace the current source, so
 * callers set their colour afterwards. Text relies on one typeface shared by the whole program,
 * which LoadFont must have loaded first.
 */
#include "tools/art/paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace art {
namespace {

FT_Library gLibrary = nullptr;
cairo_font_face_t* gFace = nullptr;

}  // namespace

void SetColor(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Keeps the corners from overlapping: a 100 by 40 rectangle asked for a radius of 50 gets 20,
  // which makes its ends half circles.
  r = std::min({r, w / 2, h / 2});
  // Without a new sub-path, cairo would draw a line from the current point to the first arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Starts at the top and alternates tip and notch: 12 points give 24 corners, 15 degrees apart.
    double a = turn - M_PI / 2 + i * M_PI / points;
    double r = i % 2 == 0 ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void Pill(cairo_t* cr, double w, double h, Rgb face, double alpha, Rgb edge, double edgeWidth) {
  double m = h * 0.08;
  RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, (h - 2 * m) / 2);
  SetColor(cr, face, alpha);
  FillPreserve(cr);
  cairo_set_line_width(cr, edgeWidth);
  SetColor(cr, edge);
  Stroke(cr);
}

void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  SetSource(cr, p);
  cairo_pattern_destroy(p);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  // An even fade would still have 0.55 of `alpha` here; 0.45 makes the glow drop faster near the
  // centre and trail off more softly.
  cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  SetSource(cr, p);
  // The circle joins whatever path is current, so finish any path of your own before calling Glow.
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  Fill(cr);
  cairo_pattern_destroy(p);
}

bool LoadFont(const std::string& path, std::string* error) {
  // Later calls succeed without looking at `path`: the first font loaded stays.
  if (gFace) return true;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&gLibrary) != 0 || FT_New_Face(gLibrary, path.c_str(), 0, &face) != 0) {
    *error = "cannot read the font " + path;
    return false;
  }
  gFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  return true;
}

void UseFont(cairo_t* cr, double size) {
  cairo_set_font_face(cr, gFace);
  cairo_set_font_size(cr, size);
}

void CenteredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
                  double outline, Rgb edge) {
  UseFont(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // The bearings are the offsets from the text's origin to its ink. With cx 50, a width of 40 and
  // an x_bearing of 3, x is 27 and the ink spans 30 to 70.
  double x = cx - e.width / 2 - e.x_bearing;
  double y = cy - e.height / 2 - e.y_bearing;
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  if (outline > 0) {
    SetColor(cr, edge);
    // Half of a stroke falls inside the letters, where the fill then covers it, so twice the width
    // leaves `outline` pixels showing.
    cairo_set_line_width(cr, outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StrokePreserve(cr);
  }
  SetColor(cr, fill);
  Fill(cr);
}

// Measures the ink, as CenteredText does, not the advance to the next letter. It also leaves the
// font and size set on `cr`.
double TextWidth(cairo_t* cr, const std::string& text, double size) {
  UseFont(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.width;
}

}  // namespace art
