// Board cells, piece tiles and numerals, merge chips, cross-fades, and the
// cleared-cell and fly-away effects.
#include <cmath>

#include "tools/art/paint.h"
#include "tools/art/palette.h"
#include "tools/art/sheet.h"
#include "tools/art/tile.h"

namespace art {
namespace {

constexpr int kCellPx = 96;
constexpr int kEffectPx = 56;

void EmptyCell(cairo_t* cr, double s, bool preview) {
  double m = s * 0.055, w = s - 2 * m, r = s * 0.2;
  RoundedRect(cr, m, m, w, w, r);
  VerticalGradient(cr, m, m + w, kCellTop, kCellBottom);
  Fill(cr);
  if (preview) {
    RoundedRect(cr, m, m, w, w, r);
    SetColor(cr, {1, 1, 1}, 0.16);
    Fill(cr);
    RoundedRect(cr, m + s * 0.025, m + s * 0.025, w - s * 0.05, w - s * 0.05, r * 0.85);
    cairo_set_line_width(cr, s * 0.045);
    SetColor(cr, {1, 1, 1}, 0.85);
    Stroke(cr);
  } else {
    // A faint rim at the bottom so the slot reads as a hollow.
    RoundedRect(cr, m + 1, m + 1, w - 2, w - 2, r);
    cairo_set_line_width(cr, s * 0.02);
    SetColor(cr, Hex(0x443c4d), 0.9);
    Stroke(cr);
  }
}

void FullTile(cairo_t* cr, double s, int v, int frame = 0) {
  DrawTile(cr, 0, 0, s, v, frame);
  DrawNumeral(cr, 0, 0, s, v);
}

void Chip(cairo_t* cr, double s, int v) {
  Rgb c = ValueColor(v);
  Glow(cr, s / 2, s / 2, s * 0.5, Shade(c, 0.2), 0.55);
  double w = s * 0.62;
  RoundedRect(cr, (s - w) / 2, (s - w) / 2, w, w, w * 0.3);
  VerticalGradient(cr, (s - w) / 2, (s + w) / 2, Shade(c, 0.35), c);
  FillPreserve(cr);
  cairo_set_line_width(cr, s * 0.03);
  SetColor(cr, Shade(c, 0.6));
  Stroke(cr);
  cairo_arc(cr, s * 0.4, s * 0.38, s * 0.07, 0, 2 * M_PI);
  SetColor(cr, {1, 1, 1}, 0.7);
  Fill(cr);
}

// One cross-fade frame: the cell on top is the cell that the merge flows into,
// the one below the chip's cell; a beam of light joins them and climbs with the
// frames while the upper cell lights up in the value's colour.
void CrossFade(cairo_t* cr, double w, double h, int v, int frame) {
  Rgb c = ValueColor(v);
  double p = (frame + 1) / 5.0, cell = h / 2;
  double head = h - cell / 2 - (cell * p);
  cairo_pattern_t* beam = cairo_pattern_create_linear(0, h - cell / 2, 0, head);
  cairo_pattern_add_color_stop_rgba(beam, 0, c.r, c.g, c.b, 0.15);
  cairo_pattern_add_color_stop_rgba(beam, 1, 1, 1, 1, 0.85);
  SetSource(cr, beam);
  RoundedRect(cr, w * 0.3, head - w * 0.1, w * 0.4, h - cell / 2 - head + w * 0.2, w * 0.2);
  Fill(cr);
  cairo_pattern_destroy(beam);
  Glow(cr, w / 2, head, w * 0.45, Shade(c, 0.5), 0.9);
  // The upper cell lights up.
  double m = w * 0.08;
  RoundedRect(cr, m, m, w - 2 * m, cell - 2 * m, w * 0.2);
  SetColor(cr, Shade(c, 0.3), 0.25 + 0.6 * p);
  FillPreserve(cr);
  cairo_set_line_width(cr, w * 0.06);
  SetColor(cr, {1, 1, 1}, 0.4 + 0.5 * p);
  Stroke(cr);
  Glow(cr, w / 2, cell / 2, w * 0.5, {1, 1, 1}, 0.5 * p);
}

void Cleared(cairo_t* cr, double s, int v) {
  Glow(cr, s / 2, s / 2, s * 0.55, Shade(ValueColor(v), 0.6), 0.8);
  double k = 0.84, o = s * (1 - k) / 2;
  Save(cr);
  cairo_translate(cr, o, o);
  FullTile(cr, s * k, v);
  double m = s * k * 0.055;
  RoundedRect(cr, m, m, s * k - 2 * m, s * k - 2 * m, s * k * 0.2);
  SetColor(cr, {1, 1, 1}, 0.3);
  Fill(cr);
  Restore(cr);
}

}  // namespace

void AddPieceArt(Sheets& out) {
  const int c = kCellPx, e = kEffectPx;
  out.push_back({"cell", 0, c, c, [](cairo_t* cr, double w, double) { EmptyCell(cr, w, false); }});
  out.push_back({"cell", 1, c, c, [](cairo_t* cr, double w, double) { EmptyCell(cr, w, true); }});
  // A tile with its numeral is that tile and that numeral, one over the other: the
  // browser composes these itself. The 7's later frames move its shine, which no
  // tile has.
  auto tileWithNumeral = [](const char* set, int index, int size, int v) {
    return Sheet{set,
                 index,
                 size,
                 size,
                 [v](cairo_t* cr, double w, double) { FullTile(cr, w, v); },
                 {{"tile", v - 1}, {"numeral", v - 1}}};
  };
  for (int v = 1; v <= 7; ++v) out.push_back(tileWithNumeral("cell", v + 1, c, v));
  for (int f = 1; f < 4; ++f)
    out.push_back(
        {"cell", 8 + f, c, c, [f](cairo_t* cr, double w, double) { FullTile(cr, w, 7, f); }});
  for (int v = 1; v <= 8; ++v) {
    out.push_back(
        {"tile", v - 1, c, c, [v](cairo_t* cr, double w, double) { DrawTile(cr, 0, 0, w, v); }});
    out.push_back({"numeral", v - 1, c, c,
                   [v](cairo_t* cr, double w, double) { DrawNumeral(cr, 0, 0, w, v); }});
    out.push_back(tileWithNumeral("flyaway", v - 1, e, v));
  }
  for (int v = 1; v <= 7; ++v) {
    out.push_back({"chip", v - 1, 48, 48, [v](cairo_t* cr, double w, double) { Chip(cr, w, v); }});
    out.push_back(
        {"cleared", v - 1, e, e, [v](cairo_t* cr, double w, double) { Cleared(cr, w, v); }});
    for (int f = 0; f < 5; ++f)
      out.push_back({"crossfade", 5 * (v - 1) + f, 24, 48,
                     [v, f](cairo_t* cr, double w, double h) { CrossFade(cr, w, h, v, f); }});
  }
}

}  // namespace art
