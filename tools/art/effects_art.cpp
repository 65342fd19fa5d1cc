// Explosion frames, the three rings, the blast mark, the board frame and the
// rotate guide.
#include <cmath>

#include "tools/art/paint.h"
#include "tools/art/palette.h"
#include "tools/art/sheet.h"

namespace art {
namespace {

// Blast divides by this less one, so it has to stay at 2 or more. AddEffectArt makes one image for
// each frame, so a change alters both the number of images and the step between them.
constexpr int kBlastFrames = 20;

// Paints one frame from back to front: smoke, fireball, core, then sparks. Frame 0 gives t = 0 and
// frame 19 gives t = 1, when every layer has faded to nothing.
void Blast(cairo_t* cr, double s, int frame) {
  double t = frame / double(kBlastFrames - 1), c = s / 2;
  // Smoke that lingers and fades.
  if (t > 0.3) Glow(cr, c, c, s * (0.3 + 0.2 * t), Hex(0x6b5a70), 0.5 * (1 - t));
  // Fireball.
  double fire = t < 0.25 ? t / 0.25 : std::max(0.0, 1 - (t - 0.25) / 0.6);
  // `fire` climbs to 1 at t = 0.25, is back to 0.5 at t = 0.55 and stays at 0 from t = 0.85 on.
  Glow(cr, c, c, s * (0.22 + 0.26 * t), Hex(0xff7a2e), 0.95 * fire);
  Glow(cr, c, c, s * (0.15 + 0.15 * t), Hex(0xffd45a), fire);
  // White-hot core at the start.
  double core = std::max(0.0, 1 - t * 2.2);
  // The core is gone once t passes 1 / 2.2, about 0.45: frame 8 still shows a trace, frame 9 none.
  Glow(cr, c, c, s * (0.12 + 0.2 * t), {1, 1, 1}, core);
  // Sparks flying outwards.
  for (int i = 0; i < 10; ++i) {
    // Ten sparks stand 36 degrees apart; the extra 0, 0.25 or 0.5 radians breaks up the even
    // spacing.
    double a = i * 2 * M_PI / 10 + (i % 3) * 0.25;
    // Even sparks fly 0.8 times as far as odd ones. An odd one ends at 0.46 of the side, and its
    // glow reaches 0.49, just inside the image's edge at 0.5.
    double d = s * (0.1 + 0.36 * t * (0.8 + 0.2 * (i % 2)));
    double r = s * 0.045 * (1 - t * 0.7);
    double x = c + d * std::cos(a), y = c + d * std::sin(a);
    Glow(cr, x, y, r * 2.2, Hex(0xffb040), 0.9 * (1 - t));
    cairo_arc(cr, x, y, r * 0.6, 0, 2 * M_PI);
    SetColor(cr, Hex(0xfff2b0), 1 - t);
    Fill(cr);
  }
}

// Strokes one circle three times, widest and faintest first, so that each narrower band lands on
// top. The outer edge lies at 0.4 + 0.07 = 0.47 of the side, so nothing is cut off.
void Ring(cairo_t* cr, double s, Rgb c) {
  double cx = s / 2, r = s * 0.4;
  cairo_set_line_width(cr, s * 0.14);
  SetColor(cr, c, 0.25);
  cairo_arc(cr, cx, cx, r, 0, 2 * M_PI);
  Stroke(cr);
  cairo_set_line_width(cr, s * 0.07);
  SetColor(cr, c, 0.8);
  cairo_arc(cr, cx, cx, r, 0, 2 * M_PI);
  Stroke(cr);
  cairo_set_line_width(cr, s * 0.025);
  SetColor(cr, Shade(c, 0.7));
  cairo_arc(cr, cx, cx, r, 0, 2 * M_PI);
  Stroke(cr);
}

void BlastMark(cairo_t* cr, double s) {
  double c = s / 2;
  Glow(cr, c, c, s * 0.5, Hex(0xff8a3d), 0.7);
  Star(cr, c, c, s * 0.46, s * 0.24, 12);
  SetColor(cr, Hex(0xff8a3d));
  Fill(cr);
  // Twelve points stand 30 degrees apart, so a turn of 15 puts these tips over the notches of the
  // star below; at 0.34 they reach out past its notches at 0.24.
  Star(cr, c, c, s * 0.34, s * 0.18, 12, M_PI / 12);
  SetColor(cr, Hex(0xffd45a));
  Fill(cr);
  Glow(cr, c, c, s * 0.22, {1, 1, 1}, 1);
}

void BoardFrame(cairo_t* cr, double s) {
  // The outline is centred on the path and reaches 0.006 of the side outwards, which this margin
  // of 0.01 leaves room for.
  double m = s * 0.01;
  RoundedRect(cr, m, m, s - 2 * m, s - 2 * m, s * 0.06);
  VerticalGradient(cr, 0, s, Hex(0x2b2631), Hex(0x221e26));
  FillPreserve(cr);
  cairo_set_line_width(cr, s * 0.012);
  SetColor(cr, Hex(0x3f3849));
  Stroke(cr);
}

// Two arrows chasing each other clockwise around the centre, half see-through so
// that they hint without hiding the piece.
void RotateGuide(cairo_t* cr, double s) {
  double c = s / 2, r = s * 0.36, h = s * 0.13;
  // Both arrows are painted opaque into a group that is laid down once at 0.6; painted see-through
  // one by one, shaft and head would show a denser patch where they overlap.
  PushGroup(cr);
  SetColor(cr, {1, 1, 1});
  for (int k = 0; k < 2; ++k) {
    // The first arc runs from about -76 to 47 degrees and the second is half a turn on. The gaps
    // of about 58 degrees leave room for the heads.
    double a0 = -M_PI * 0.42 + k * M_PI, a1 = a0 + M_PI * 0.68;
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r, a0, a1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, s * 0.06);
    Stroke(cr);
    // The head, pointing on round the circle (clockwise on screen).
    double tip = a1 + 0.28;
    // (dx, dy) points along the circle at the arc's end and (nx, ny) outwards from the centre.
    // With y downwards, growing angles run clockwise.
    double dx = -std::sin(a1), dy = std::cos(a1), nx = std::cos(a1), ny = std::sin(a1);
    double bx = c + r * nx, by = c + r * ny;
    cairo_move_to(cr, c + r * std::cos(tip) + dx * h * 0.25, c + r * std::sin(tip) + dy * h * 0.25);
    cairo_line_to(cr, bx + nx * h * 0.7 - dx * h * 0.3, by + ny * h * 0.7 - dy * h * 0.3);
    cairo_line_to(cr, bx - nx * h * 0.7 - dx * h * 0.3, by - ny * h * 0.7 - dy * h * 0.3);
    cairo_close_path(cr);
    Fill(cr);
  }
  PopGroupToSource(cr);
  PaintWithAlpha(cr, 0.6);
}

}  // namespace

void AddEffectArt(Sheets& out) {
  // The painters run long after this loop, so they capture `f` by value, as the rings do their
  // colour.
  for (int f = 0; f < kBlastFrames; ++f)
    out.push_back({"blast", f, 48, 48, [f](cairo_t* cr, double w, double) { Blast(cr, w, f); }});
  const unsigned kRings[3] = {0x4fa8ff, 0x62e07a, 0xffd84a};
  for (int i = 0; i < 3; ++i) {
    Rgb c = Hex(kRings[i]);
    out.push_back({"ring", i, 96, 96, [c](cairo_t* cr, double w, double) { Ring(cr, w, c); }});
  }
  out.push_back({"blastmark", 0, 96, 96, [](cairo_t* cr, double w, double) { BlastMark(cr, w); }});
  out.push_back({"board", 0, 256, 256, [](cairo_t* cr, double w, double) { BoardFrame(cr, w); }});
  out.push_back(
      {"rotateguide", 0, 128, 128, [](cairo_t* cr, double w, double) { RotateGuide(cr, w); }});
}

}  // namespace art
