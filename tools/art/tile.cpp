/*
 * Draws the tile, its numeral, the bomb and the diamond at a place and size the caller gives, so
 * that other pictures can be put together from them. DrawTile paints no number: DrawNumeral
 * follows with the same x, y and s, and hands over to DrawBomb when the value stands for the bomb.
 * Save and Restore bracket the drawing, so changes of clip, transform, source and line style do
 * not reach the caller. The current path is not part of that saved state.
 */
#include "tools/art/tile.h"

#include <cmath>
#include <string>

#include "tools/art/paint.h"
#include "tools/art/palette.h"

namespace art {
namespace {

// Bright four-point sparkle.
void Sparkle(cairo_t* cr, double cx, double cy, double r, double alpha) {
  Glow(cr, cx, cy, r * 1.2, {1, 1, 1}, alpha * 0.6);
  Star(cr, cx, cy, r, r * 0.22, 4);
  SetColor(cr, {1, 1, 1}, alpha);
  Fill(cr);
}

}  // namespace

void DrawTile(cairo_t* cr, double x, double y, double s, int v, int frame) {
  Rgb base = ValueColor(v);
  // Lip and face have the same height, one `lip` apart. For s 100 the face spans 5.5 to 89 and the
  // lip 11 to 94.5, which leaves a strip of 5.5 in view.
  double m = s * 0.055, w = s - 2 * m, r = s * 0.2, lip = s * 0.055;
  Save(cr);
  // The darker lip under the face gives the tile its thickness.
  RoundedRect(cr, x + m, y + m + lip, w, w - lip, r);
  SetColor(cr, Shade(base, -0.42));
  Fill(cr);
  RoundedRect(cr, x + m, y + m, w, w - lip, r);
  // Fill uses the path up, but the face is needed again for the clip and the edge. The copy is in
  // user space, so it must be appended under the same transform, and is freed below.
  cairo_path_t* face = cairo_copy_path(cr);
  if (v == 7) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + s, y + s);
    for (int i = 0; i < 3; ++i) {
      const Rgb& c = kTopLevelFace[i];
      cairo_pattern_add_color_stop_rgb(p, i * 0.5, c.r, c.g, c.b);
    }
    SetSource(cr, p);
    // The context holds its own reference to the pattern, so it can be released before the Fill.
    cairo_pattern_destroy(p);
  } else {
    // Flat, as the buttons: the gloss above gives the light, and a flat face
    // packs small at the density of a 3x phone.
    SetColor(cr, TileFace(v));
  }
  Fill(cr);
  // Gloss on the upper part of the face, and a light top edge.
  cairo_append_path(cr, face);
  Clip(cr);
  cairo_new_path(cr);
  Save(cr);
  // A unit circle, stretched. For s 100 its half width is about 55 against 44.5 for the face, so
  // the clip trims its sides.
  cairo_translate(cr, x + s / 2, y + m + w * 0.12);
  cairo_scale(cr, w * 0.62, w * 0.34);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  Restore(cr);
  SetColor(cr, {1, 1, 1}, 0.22);
  Fill(cr);
  if (v == 7) {
    // A shine band that sweeps across the face, frame by frame.
    double t = -0.35 + frame * 0.42;
    // The band's place along the top is -0.35, 0.07, 0.49 and 0.91 of s for frames 0 to 3.
    cairo_pattern_t* p =
        cairo_pattern_create_linear(x + s * (t - 0.2), y, x + s * (t + 0.2), y + s * 0.4);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    SetSource(cr, p);
    // Paints the whole clip, yet only the band shows: beyond its ends the gradient goes on with
    // its transparent end stops.
    Paint(cr);
    cairo_pattern_destroy(p);
  }
  // Half of the edge stroke lies outside the face and would be cut off by the clip.
  ResetClip(cr);
  cairo_append_path(cr, face);
  cairo_set_line_width(cr, s * 0.02);
  SetColor(cr, Shade(base, 0.45), 0.7);
  Stroke(cr);
  cairo_path_destroy(face);
  if (v == 7) {
    static const double kSpots[4][2] = {{0.24, 0.26}, {0.78, 0.22}, {0.80, 0.72}, {0.22, 0.70}};
    for (int i = 0; i < 4; ++i) {
      // The current frame's spot is at full strength and the one before it fades: frame 0 lights
      // spot 0 and, as (0 + 3) % 4 is 3, dims spot 3.
      double a = (i == frame) ? 1.0 : (i == (frame + 3) % 4 ? 0.35 : 0);
      if (a > 0) Sparkle(cr, x + s * kSpots[i][0], y + s * kSpots[i][1], s * 0.11, a);
    }
  }
  Restore(cr);
}

void DrawNumeral(cairo_t* cr, double x, double y, double s, int v) {
  if (v == kBombPicture) {
    DrawBomb(cr, x + s * 0.12, y + s * 0.1, s * 0.76);
    return;
  }
  std::string text = std::to_string(v);
  // The centre is at 0.47 and not 0.5 because the lip pushes the face up: its middle is (0.055 +
  // 0.89) / 2, about 0.47.
  double cx = x + s / 2, cy = y + s * 0.47, size = s * 0.6;
  bool dark = DarkNumeral(v);
  Rgb fill = NumeralColor(v);
  // A soft drop shadow keeps light numerals readable on any tile.
  Save(cr);
  CenteredText(cr, text, cx, cy + s * 0.03, size,
               dark ? Shade(ValueColor(v), 0.5) : Shade(ValueColor(v), -0.55));
  CenteredText(cr, text, cx, cy, size, fill);
  Restore(cr);
}

void DrawBomb(cairo_t* cr, double x, double y, double s) {
  double cx = x + s * 0.45, cy = y + s * 0.58, r = s * 0.34;
  Save(cr);
  // Fuse.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, s * 0.06);
  SetColor(cr, Hex(0x8a6a4a));
  cairo_move_to(cr, cx + r * 0.55, cy - r * 0.85);
  cairo_curve_to(cr, cx + r * 0.8, cy - r * 1.35, cx + r * 1.2, cy - r * 1.1, cx + r * 1.25,
                 cy - r * 1.45);
  Stroke(cr);
  // Cap.
  Save(cr);
  cairo_translate(cr, cx + r * 0.5, cy - r * 0.78);
  cairo_rotate(cr, M_PI / 4);
  RoundedRect(cr, -r * 0.28, -r * 0.2, r * 0.56, r * 0.4, r * 0.08);
  // The cap stays turned, as cairo transforms points when they are added. The body's gradient
  // needs the turn undone: the recording refuses a radial gradient set in a rotated space.
  Restore(cr);
  SetColor(cr, Hex(0x5a5462));
  Fill(cr);
  // Body.
  cairo_pattern_t* p =
      cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.42, 0.39, 0.47);
  cairo_pattern_add_color_stop_rgb(p, 1, kBombBody.r, kBombBody.g, kBombBody.b);
  SetSource(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  Fill(cr);
  cairo_pattern_destroy(p);
  cairo_arc(cr, cx - r * 0.38, cy - r * 0.4, r * 0.16, 0, 2 * M_PI);
  SetColor(cr, {1, 1, 1}, 0.55);
  Fill(cr);
  // Spark.
  double sx = cx + r * 1.25, sy = cy - r * 1.45;
  Glow(cr, sx, sy, r * 0.7, Hex(0xffb030), 0.8);
  Star(cr, sx, sy, r * 0.42, r * 0.14, 6);
  SetColor(cr, Hex(0xffe27a));
  Fill(cr);
  cairo_arc(cr, sx, sy, r * 0.1, 0, 2 * M_PI);
  SetColor(cr, {1, 1, 1});
  Fill(cr);
  Restore(cr);
}

void DrawDiamond(cairo_t* cr, double cx, double cy, double r) {
  double top = cy - r * 0.62, girdle = cy - r * 0.22, tip = cy + r * 0.78;
  double wTop = r * 0.55, wGirdle = r;
  Save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  auto poly = [&](std::initializer_list<std::pair<double, double>> pts, Rgb c) {
    cairo_new_path(cr);
    // After cairo_new_path the first cairo_line_to has no current point and acts as a move.
    for (auto& [px, py] : pts) cairo_line_to(cr, px, py);
    cairo_close_path(cr);
    SetColor(cr, c);
    Fill(cr);
  };
  Rgb d = kDiamond;
  // Outline first, a little larger, so the gem reads on light and dark grounds.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - wTop, top);
  cairo_line_to(cr, cx + wTop, top);
  cairo_line_to(cr, cx + wGirdle, girdle);
  cairo_line_to(cr, cx, tip);
  cairo_line_to(cr, cx - wGirdle, girdle);
  cairo_close_path(cr);
  // The facets cover the inner half, so a rim of 0.08 r remains around the gem.
  cairo_set_line_width(cr, r * 0.16);
  SetColor(cr, Shade(d, -0.6));
  Stroke(cr);
  poly({{cx - wTop, top}, {cx + wTop, top}, {cx + wGirdle, girdle}, {cx - wGirdle, girdle}},
       Shade(d, 0.45));
  poly({{cx - wTop * 0.35, top},
        {cx + wTop * 0.35, top},
        {cx + wTop * 0.55, girdle},
        {cx - wTop * 0.55, girdle}},
       Shade(d, 0.75));
  // The three lower facets meet at the tip and share their edges, 0.3025 r either side of the
  // middle, so together they fill the gem below the girdle.
  poly({{cx - wGirdle, girdle}, {cx, tip}, {cx - wTop * 0.55, girdle}}, Shade(d, -0.05));
  poly({{cx - wTop * 0.55, girdle}, {cx, tip}, {cx + wTop * 0.55, girdle}}, Shade(d, 0.25));
  poly({{cx + wTop * 0.55, girdle}, {cx, tip}, {cx + wGirdle, girdle}}, Shade(d, -0.3));
  Restore(cr);
}

}  // namespace art
