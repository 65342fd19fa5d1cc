// The round buttons with their white icons, and the diamond counter's pill.
#include <cmath>
#include <functional>
#include <string>

#include "scene/art.h"
#include "tools/art/paint.h"
#include "tools/art/palette.h"
#include "tools/art/sheet.h"
#include "tools/art/tile.h"

namespace art {
namespace {

using Icon = std::function<void(cairo_t*, double s)>;

// The side of the square images of the round buttons. The icons are laid out in fractions of the
// side, so another size here needs no change in them.
constexpr int kButtonPx = 112;

// Stacks three discs, each a little higher than the one before, so that a rim and a shadow show
// below the face. The lowest point is 0.5 + 0.04 + 0.44 = 0.98 of the side, which keeps the shadow
// inside the image.
void Face(cairo_t* cr, double s, Rgb c) {
  double cx = s / 2, r = s * 0.44, lip = s * 0.04;
  cairo_arc(cr, cx, cx + lip, r, 0, 2 * M_PI);
  SetColor(cr, {0, 0, 0}, 0.3);
  Fill(cr);
  cairo_arc(cr, cx, cx + lip * 0.6, r, 0, 2 * M_PI);
  SetColor(cr, Shade(c, -0.4));
  Fill(cr);
  // Flat faces: drawn at the density of a 3x phone, a ramp would cost more
  // bytes than all the rest of a button.
  cairo_arc(cr, cx, cx - lip * 0.2, r * 0.98, 0, 2 * M_PI);
  SetColor(cr, Shade(c, 0.08));
  Fill(cr);
  // The shine is a unit circle under a scale, which makes it an ellipse. Restore takes the scale
  // back but the path stays, and Fill then paints it. It reaches from 0.88r to 0.12r above the
  // middle, within the face.
  Save(cr);
  cairo_translate(cr, cx, cx - r * 0.5);
  cairo_scale(cr, r * 0.7, r * 0.38);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  Restore(cr);
  SetColor(cr, {1, 1, 1}, 0.2);
  Fill(cr);
}

// The wide buttons (play, the rewarded video, the store): a pill.
void PillFace(cairo_t* cr, double w, double h, Rgb c) {
  // The radius is half the body's height, so the ends are half circles. The body runs from 0.06h
  // to 0.88h, the height that WideButton centres its icon and text in; change the two together.
  // The shadow ends at 0.94h.
  double m = h * 0.06, lip = h * 0.06, r = (h - 2 * m - lip) / 2;
  RoundedRect(cr, m, m + lip, w - 2 * m, h - 2 * m - lip, r);
  SetColor(cr, {0, 0, 0}, 0.3);
  Fill(cr);
  RoundedRect(cr, m, m + lip * 0.6, w - 2 * m, h - 2 * m - lip, r);
  SetColor(cr, Shade(c, -0.4));
  Fill(cr);
  RoundedRect(cr, m, m, w - 2 * m, h - 2 * m - lip, r);
  SetColor(cr, Shade(c, 0.08));
  Fill(cr);
  RoundedRect(cr, m + r * 0.5, m + h * 0.06, w - 2 * m - r, (h - 2 * m - lip) * 0.38, r * 0.4);
  SetColor(cr, {1, 1, 1}, 0.18);
  Fill(cr);
}

// Draws `icon` in white with a soft shadow under it.
void WhiteIcon(cairo_t* cr, double s, const Icon& icon) {
  // The icon is drawn into a layer of its own, and just its coverage is used, first as the shadow
  // and then as the icon. The layer is also what lets an icon cut holes with CLEAR: they open in
  // the layer and show the face, where drawing directly would cut through the button.
  PushGroup(cr);
  SetColor(cr, {1, 1, 1});
  icon(cr, s);
  cairo_pattern_t* mask = PopGroup(cr);
  // The shadow goes first, moved down by 0.03s, so that the icon covers all of it but the lower
  // edge.
  Save(cr);
  cairo_translate(cr, 0, s * 0.03);
  SetColor(cr, {0, 0, 0}, 0.28);
  Mask(cr, mask);
  Restore(cr);
  SetColor(cr, kPaper);
  Mask(cr, mask);
  cairo_pattern_destroy(mask);
}

// A button face with `icon` on it, in white, or in its own colours when `white` is false.
void Button(cairo_t* cr, double s, Rgb c, const Icon& icon, bool white) {
  // An icon in its own colours gets no layer and no shadow. It must set its colours itself, since
  // Face leaves a faint white behind, and must not use CLEAR.
  Face(cr, s, c);
  if (white)
    WhiteIcon(cr, s, icon);
  else
    icon(cr, s);
}

// Sets the pen for the strokes that follow and draws nothing. The setting stays until the next
// call, so an icon calls it again for another width.
void Round(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

// The outline is stroked as well as filled, so that the round joins soften the corners; it grows
// the shape by half the line, 0.035s. The corners' mean x is (0.4 + 0.72 + 0.4) / 3, about 0.507,
// so the triangle looks centred although its box lies to the right.
void Play(cairo_t* cr, double s) {
  cairo_move_to(cr, s * 0.4, s * 0.3);
  cairo_line_to(cr, s * 0.72, s * 0.5);
  cairo_line_to(cr, s * 0.4, s * 0.7);
  cairo_close_path(cr);
  Round(cr, s * 0.07);
  // Keeps the path for the Fill after it; a plain Stroke would use it up.
  StrokePreserve(cr);
  Fill(cr);
}

void Home(cairo_t* cr, double s) {
  Round(cr, s * 0.06);
  cairo_move_to(cr, s * 0.25, s * 0.5);
  cairo_line_to(cr, s * 0.5, s * 0.27);
  cairo_line_to(cr, s * 0.75, s * 0.5);
  cairo_close_path(cr);
  StrokePreserve(cr);
  Fill(cr);
  cairo_rectangle(cr, s * 0.32, s * 0.48, s * 0.36, s * 0.26);
  Fill(cr);
  // Cuts the door out of the house. The operator must go back to OVER afterwards, or whatever is
  // drawn next would erase too.
  SetOperator(cr, CAIRO_OPERATOR_CLEAR);
  RoundedRect(cr, s * 0.45, s * 0.58, s * 0.1, s * 0.16, s * 0.02);
  Fill(cr);
  SetOperator(cr, CAIRO_OPERATOR_OVER);
}

// A circular arrow; `clockwise` picks its direction.
void CircleArrow(cairo_t* cr, double s, bool clockwise) {
  // Angles grow clockwise here because y points down. The clockwise arc runs from -63 to 216
  // degrees, 279 in all, and leaves a gap of 81 at the top; the other direction is its mirror
  // image.
  double c = s / 2, r = s * 0.2;
  double a0 = clockwise ? -M_PI * 0.35 : -M_PI * 0.65;
  double a1 = clockwise ? a0 + M_PI * 1.55 : a0 - M_PI * 1.55;
  Round(cr, s * 0.075);
  // cairo_arc draws a line from the current point, if there is one, to the start of the arc.
  // Clearing the path keeps that line out.
  cairo_new_path(cr);
  if (clockwise)
    cairo_arc(cr, c, c, r, a0, a1);
  else
    cairo_arc_negative(cr, c, c, r, a0, a1);
  Stroke(cr);
  double ex = c + r * std::cos(a0), ey = c + r * std::sin(a0);
  double dir = clockwise ? -1 : 1;  // the head points back along the start
  // Two unit axes at the arc's start: t runs along the circle and n points out from its centre.
  // The head's three corners are set out on them, so it turns with the arc; it is 1.5h wide.
  double tx = -std::sin(a0) * dir, ty = std::cos(a0) * dir;
  double nx = std::cos(a0), ny = std::sin(a0), h = s * 0.12;
  cairo_move_to(cr, ex - tx * h * 0.9, ey - ty * h * 0.9);
  cairo_line_to(cr, ex + nx * h * 0.75 + tx * h * 0.35, ey + ny * h * 0.75 + ty * h * 0.35);
  cairo_line_to(cr, ex - nx * h * 0.75 + tx * h * 0.35, ey - ny * h * 0.75 + ty * h * 0.35);
  cairo_close_path(cr);
  Round(cr, s * 0.03);
  StrokePreserve(cr);
  Fill(cr);
}

// The bars cover 0.35 to 0.46 and 0.54 to 0.65 of the side, even about the middle. A change to one
// needs the mirrored change to the other.
void Pause(cairo_t* cr, double s) {
  RoundedRect(cr, s * 0.35, s * 0.3, s * 0.11, s * 0.4, s * 0.035);
  RoundedRect(cr, s * 0.54, s * 0.3, s * 0.11, s * 0.4, s * 0.035);
  Fill(cr);
}

// Eight teeth round a ring.
void Gear(cairo_t* cr, double s) {
  // Goes round in 16 steps of 22.5 degrees, even ones at the outer radius and odd ones at the
  // inner. cairo_arc joins each arc to the last with a line, which makes the flanks; taking 0.08
  // radians off both ends of a tooth makes them slope.
  double c = s / 2, outer = s * 0.27, inner = s * 0.205;
  constexpr int kTeeth = 8;
  for (int i = 0; i < 2 * kTeeth; ++i) {
    double from = (i - 0.5) * M_PI / kTeeth, to = (i + 0.5) * M_PI / kTeeth;
    double r = i % 2 == 0 ? outer : inner;
    cairo_arc(cr, c, c, r, from + (i % 2 == 0 ? 0.08 : 0), to - (i % 2 == 0 ? 0.08 : 0));
  }
  cairo_close_path(cr);
  Fill(cr);
  // The hole for the axle, cut after the body is filled.
  SetOperator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_arc(cr, c, c, s * 0.09, 0, 2 * M_PI);
  Fill(cr);
  SetOperator(cr, CAIRO_OPERATOR_OVER);
}

void Eye(cairo_t* cr, double s) {
  double c = s / 2;
  cairo_move_to(cr, s * 0.22, c);
  cairo_curve_to(cr, s * 0.35, s * 0.3, s * 0.65, s * 0.3, s * 0.78, c);
  cairo_curve_to(cr, s * 0.65, s * 0.7, s * 0.35, s * 0.7, s * 0.22, c);
  cairo_close_path(cr);
  Fill(cr);
  SetOperator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_arc(cr, c, c, s * 0.11, 0, 2 * M_PI);
  Fill(cr);
  SetOperator(cr, CAIRO_OPERATOR_OVER);
  cairo_arc(cr, c, c, s * 0.065, 0, 2 * M_PI);
  Fill(cr);
}

// Both states share the loudspeaker itself, so the switch does not jump when it changes; waves or
// a cross then fill the space to its right.
void Speaker(cairo_t* cr, double s, bool on) {
  cairo_move_to(cr, s * 0.24, s * 0.42);
  cairo_line_to(cr, s * 0.34, s * 0.42);
  cairo_line_to(cr, s * 0.48, s * 0.29);
  cairo_line_to(cr, s * 0.48, s * 0.71);
  cairo_line_to(cr, s * 0.34, s * 0.58);
  cairo_line_to(cr, s * 0.24, s * 0.58);
  cairo_close_path(cr);
  Round(cr, s * 0.04);
  StrokePreserve(cr);
  Fill(cr);
  Round(cr, s * 0.055);
  if (on) {
    for (double r : {0.1, 0.19}) {
      cairo_new_path(cr);
      cairo_arc(cr, s * 0.5, s * 0.5, s * r, -M_PI * 0.3, M_PI * 0.3);
      Stroke(cr);
    }
  } else {
    cairo_move_to(cr, s * 0.57, s * 0.41);
    cairo_line_to(cr, s * 0.75, s * 0.59);
    cairo_move_to(cr, s * 0.75, s * 0.41);
    cairo_line_to(cr, s * 0.57, s * 0.59);
    Stroke(cr);
  }
}

// The three steps have their own tops but one floor: 0.52 + 0.22, 0.42 + 0.32 and 0.58 + 0.16 all
// give 0.74. Change a step's top and height together.
void Podium(cairo_t* cr, double s) {
  RoundedRect(cr, s * 0.24, s * 0.52, s * 0.16, s * 0.22, s * 0.02);
  RoundedRect(cr, s * 0.42, s * 0.42, s * 0.16, s * 0.32, s * 0.02);
  RoundedRect(cr, s * 0.6, s * 0.58, s * 0.16, s * 0.16, s * 0.02);
  Fill(cr);
  Star(cr, s * 0.5, s * 0.3, s * 0.09, s * 0.04, 5);
  Fill(cr);
}

void Cart(cairo_t* cr, double s) {
  Round(cr, s * 0.055);
  // One open line makes the handle, the post, the floor and the rim. It is not closed, so the
  // handle sticks out to the left.
  cairo_move_to(cr, s * 0.22, s * 0.3);
  cairo_line_to(cr, s * 0.3, s * 0.3);
  cairo_line_to(cr, s * 0.38, s * 0.6);
  cairo_line_to(cr, s * 0.7, s * 0.6);
  cairo_line_to(cr, s * 0.76, s * 0.38);
  cairo_line_to(cr, s * 0.33, s * 0.38);
  Stroke(cr);
  // The filled basket lies inside that line, with a slim gap to the floor.
  cairo_move_to(cr, s * 0.36, s * 0.4);
  cairo_line_to(cr, s * 0.72, s * 0.4);
  cairo_line_to(cr, s * 0.68, s * 0.56);
  cairo_line_to(cr, s * 0.4, s * 0.56);
  cairo_close_path(cr);
  Fill(cr);
  cairo_arc(cr, s * 0.41, s * 0.7, s * 0.05, 0, 2 * M_PI);
  Fill(cr);
  cairo_arc(cr, s * 0.67, s * 0.7, s * 0.05, 0, 2 * M_PI);
  Fill(cr);
}

// Sets no colour and no operator, so the caller decides whether the plus is painted, as in
// DiamondPill, or cut out, as in GemPlus. The round caps make each arm reach r + w / 2.
void Plus(cairo_t* cr, double cx, double cy, double r, double w) {
  Round(cr, w);
  cairo_move_to(cr, cx - r, cy);
  cairo_line_to(cr, cx + r, cy);
  cairo_move_to(cr, cx, cy - r);
  cairo_line_to(cr, cx, cy + r);
  Stroke(cr);
}

void GemPlus(cairo_t* cr, double s) {
  // Outline of a gem; the button's own colour shows through its facets.
  double c = s / 2;
  Round(cr, s * 0.05);
  cairo_move_to(cr, s * 0.36, s * 0.3);
  cairo_line_to(cr, s * 0.64, s * 0.3);
  cairo_line_to(cr, s * 0.76, s * 0.43);
  cairo_line_to(cr, c, s * 0.74);
  cairo_line_to(cr, s * 0.24, s * 0.43);
  cairo_close_path(cr);
  // The facets are further pieces of the same path, so one Stroke draws them with the outline.
  cairo_move_to(cr, s * 0.24, s * 0.43);
  cairo_line_to(cr, s * 0.76, s * 0.43);
  cairo_move_to(cr, s * 0.43, s * 0.43);
  cairo_line_to(cr, c, s * 0.74);
  cairo_line_to(cr, s * 0.57, s * 0.43);
  Stroke(cr);
  // The disc is filled over the gem's lower right side, and the plus is then cut out of it. The
  // plus reaches 0.06 + 0.0175 = 0.0775s from the disc's centre, well inside its 0.12s.
  cairo_arc(cr, s * 0.72, s * 0.68, s * 0.12, 0, 2 * M_PI);
  Fill(cr);
  SetOperator(cr, CAIRO_OPERATOR_CLEAR);
  Plus(cr, s * 0.72, s * 0.68, s * 0.06, s * 0.035);
  SetOperator(cr, CAIRO_OPERATOR_OVER);
}

void Video(cairo_t* cr, double s) {
  RoundedRect(cr, s * 0.24, s * 0.32, s * 0.52, s * 0.36, s * 0.06);
  Fill(cr);
  // The triangle is a hole in the screen. OVER must be back before the stand below is stroked, or
  // the stand would not show.
  SetOperator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_move_to(cr, s * 0.45, s * 0.4);
  cairo_line_to(cr, s * 0.59, s * 0.5);
  cairo_line_to(cr, s * 0.45, s * 0.6);
  cairo_close_path(cr);
  Fill(cr);
  SetOperator(cr, CAIRO_OPERATOR_OVER);
  Round(cr, s * 0.04);
  cairo_move_to(cr, s * 0.4, s * 0.76);
  cairo_line_to(cr, s * 0.6, s * 0.76);
  Stroke(cr);
}

void Trash(cairo_t* cr, double s) {
  Round(cr, s * 0.05);
  cairo_move_to(cr, s * 0.27, s * 0.32);
  cairo_line_to(cr, s * 0.73, s * 0.32);
  Stroke(cr);
  RoundedRect(cr, s * 0.42, s * 0.24, s * 0.16, s * 0.08, s * 0.02);
  Stroke(cr);
  cairo_move_to(cr, s * 0.32, s * 0.38);
  cairo_line_to(cr, s * 0.68, s * 0.38);
  cairo_line_to(cr, s * 0.64, s * 0.76);
  cairo_line_to(cr, s * 0.36, s * 0.76);
  cairo_close_path(cr);
  Fill(cr);
  SetOperator(cr, CAIRO_OPERATOR_CLEAR);
  // A thinner pen for the grooves. The three lines gather in one path and are cut by the one
  // Stroke after the loop.
  Round(cr, s * 0.035);
  for (double x : {0.43, 0.5, 0.57}) {
    cairo_move_to(cr, s * x, s * 0.46);
    cairo_line_to(cr, s * x, s * 0.68);
  }
  Stroke(cr);
  SetOperator(cr, CAIRO_OPERATOR_OVER);
}

// Two crossing strokes, even about the middle; the round caps add 0.045s to each end.
void Cross(cairo_t* cr, double s) {
  Round(cr, s * 0.09);
  cairo_move_to(cr, s * 0.36, s * 0.36);
  cairo_line_to(cr, s * 0.64, s * 0.64);
  cairo_move_to(cr, s * 0.64, s * 0.36);
  cairo_line_to(cr, s * 0.36, s * 0.64);
  Stroke(cr);
}

// A wide button: `icon` drawn in an h by h square at the left, `text` beside it,
// both white; `gem` puts a diamond after the text.
void WideButton(cairo_t* cr, double w, double h, Rgb c, const Icon& icon, const std::string& text,
                bool gem) {
  // Lays out icon, gap, text and diamond as one row and centres it. The widths are settled first,
  // since the place of every part depends on the total.
  PillFace(cr, w, h, c);
  double face = h * 0.88;  // the face above the lip
  double textSize = h * 0.4;
  double textW = TextWidth(cr, text, textSize);
  double gemW = gem ? h * 0.42 : 0;
  // The icon is drawn in a square of side `face`, but the row counts 78% of it, because the icons
  // leave their edges empty.
  double iconW = face * 0.78;
  // A long word is set smaller, to stay clear of the pill's round ends: a word
  // that ends the button keeps a quarter of its height to the end's curve, a
  // diamond after it may come closer.
  double room = (gem ? w * 0.9 : w - h * 0.5) - iconW - h * 0.1 - gemW;
  // Text width grows with its size, so scaling the size by room / textW makes the word fit. At 240
  // by 108 without a diamond the room is 240 - 54 - 74.1 - 10.8, about 101; a word 120 wide would
  // go from size 43.2 to about 36.4. A shorter word keeps its size.
  if (textW > room) {
    textSize *= room / textW;
    textW = room;
  }
  double total = iconW + h * 0.1 + textW + gemW;
  double x = (w - total) / 2;
  Save(cr);
  // Moves the icon's square left by the empty edge that iconW leaves out, so that its visible part
  // starts at x.
  cairo_translate(cr, x - (face - iconW) / 2, 0);
  WhiteIcon(cr, face, icon);
  Restore(cr);
  // The word is drawn once into a layer, which serves as the mask of its shadow and is then
  // painted in its own colour. The diamond comes after this and gets no shadow here.
  PushGroup(cr);
  CenteredText(cr, text, x + iconW + h * 0.1 + textW / 2, face * 0.5, textSize, kPaper);
  cairo_pattern_t* label = PopGroup(cr);
  Save(cr);
  cairo_translate(cr, 0, h * 0.03);
  SetColor(cr, {0, 0, 0}, 0.28);
  Mask(cr, label);
  Restore(cr);
  SetSource(cr, label);
  Paint(cr);
  cairo_pattern_destroy(label);
  if (gem) DrawDiamond(cr, x + total - gemW * 0.45, face * 0.5, h * 0.19);
}

// The diamond sits at the left end and a plus on a round spot at the right, with the middle left
// empty. Apart from the spot's distance from the right edge, the places go by the height, so a
// wider pill just gains room in the middle.
void DiamondPill(cairo_t* cr, double w, double h) {
  Pill(cr, w, h, kPill, 0.95, kPanelEdge, h * 0.05);
  DrawDiamond(cr, h * 0.52, h / 2, h * 0.3);
  double px = w - h * 0.5, r = h * 0.27;
  cairo_arc(cr, px, h / 2, r, 0, 2 * M_PI);
  VerticalGradient(cr, h / 2 - r, h / 2 + r, Shade(ValueColor(2), 0.1), Shade(ValueColor(2), -0.2));
  Fill(cr);
  SetColor(cr, kPaper);
  Plus(cr, px, h / 2, r * 0.5, h * 0.08);
}

}  // namespace

// Adds the images to `out` without drawing them; their draw functions run later, when the pictures
// are written. Those functions must therefore hold copies of what they use. An index may be used
// once in the set "button", as WriteAtlas refuses two images of one name.
void AddButtonArt(Sheets& out) {
  using namespace quintet::art;
  // For the square round buttons: the drawing takes the width as the side and ignores the height.
  auto add = [&](int index, unsigned color, Icon icon, bool white = true) {
    Rgb c = Hex(color);
    out.push_back(
        {"button", index, kButtonPx, kButtonPx,
         [c, icon, white](cairo_t* cr, double w, double) { Button(cr, w, c, icon, white); }});
  };
  auto wide = [&](int index, unsigned color, Icon icon, const char* text, bool gem,
                  int width = 240) {
    Rgb c = Hex(color);
    // `text` is copied as a pointer, so it must outlive this call, as the string literals below
    // do.
    out.push_back({"button", index, width, 108, [=](cairo_t* cr, double w, double h) {
                     WideButton(cr, w, h, c, icon, text, gem);
                   }});
  };
  wide(kPlay, 0x4fc25a, Play, "Play", false);
  add(kHome, 0x3a9ae8, Home);
  // The lambda fixes the direction, since an Icon takes just the context and the side.
  add(kReplay, 0xff9040, [](cairo_t* cr, double s) { CircleArrow(cr, s, true); });
  add(kPause, 0x7c6a92, Pause);
  add(kSettings, 0x7c6a92, Gear);
  add(kMonitor, 0x26aebb, Eye);
  add(kSoundOn, 0x8a64e0, [](cairo_t* cr, double s) { Speaker(cr, s, true); });
  add(kSoundOff, 0x6e6676, [](cairo_t* cr, double s) { Speaker(cr, s, false); });
  add(kRank, 0xe8a92a, Podium);
  add(kShop, 0xe0457a, Cart);
  wide(kStore, 0xe0457a, GemPlus, "Shop", false);
  wide(kVideo, 0xff7a3d, Video, "+20", true);
  add(kDelete, 0xe8413c, Trash);
  add(
      kBomb, 0xffa040, [](cairo_t* cr, double s) { DrawBomb(cr, s * 0.2, s * 0.2, s * 0.62); },
      false);
  add(kClose, 0xe8413c, Cross);
  // DiamondPill already takes a context, a width and a height, so it serves as the draw function
  // without a lambda.
  out.push_back({"button", kDiamondBg, 288, 84, DiamondPill});
  // As wide as its word needs at the size of the others'.
  wide(kResume, 0x4fc25a, Play, "Resume", false, 288);
  // The first game's guide: faces alone, as the scene shows them, half size.
  auto face = [&](int index, unsigned color, int width) {
    Rgb c = Hex(color);
    // PillFace works in fractions of the height, so the small faces have the same rim, shadow and
    // shine as the wide buttons, without icon or text.
    out.push_back({"button", index, width, 35,
                   [c](cairo_t* cr, double w, double h) { PillFace(cr, w, h, c); }});
  };
  face(kGuideSkip, 0x73619e, 140);
  face(kGuideNext, 0xf2b84a, 140);
  face(kHowToPlay, 0x524766, 210);
}

}  // namespace art
