// Logo, title, backgrounds, dialog panels, hints, icons and the price tag.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/art/paint.h"
#include "tools/art/palette.h"
#include "tools/art/sheet.h"
#include "tools/art/tile.h"

namespace art {
namespace {

// Paints the larger still pictures and, in AddScreenArt, lists them as sheets whose functions are
// called later to draw them. A picture is built from back to front: shadow, face, edge, then
// tiles, icons or text. A shape is a path laid on cairo, then a source, then a Fill or Stroke,
// which uses the path up unless it is the Preserve kind. Lengths are fractions of the size passed
// in, so the proportions hold when a sheet is resized.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double depth) {
  // The fills overlap, so the shadow darkens inwards without a blur: one layer covers 0.08, all
  // four 1 - 0.92^4, about 0.28.
  for (int i = 4; i >= 1; --i) {
    double g = depth * i / 4;
    RoundedRect(cr, x - g * 0.5, y + depth * 0.6 - g * 0.5, w + g, h + g, r + g * 0.5);
    SetColor(cr, {0, 0, 0}, 0.08);
    Fill(cr);
  }
}

// A panel whose face keeps a margin m for its shadow, its edge `edge` wide.
void Panel(cairo_t* cr, double w, double h, double r, double m, double edge) {
  // The margin is also the shadow's depth. Its widest layer stands out m / 2 at the sides and
  // starts 0.1 m below the face's top, where the face hides it.
  SoftShadow(cr, m, m, w - 2 * m, h - 2 * m, r, m);
  // A flat face: it packs far smaller than a gradient.
  RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, r);
  SetColor(cr, kPanel);
  // Keeps the path for the edge below. That stroke is centred on it, so half of `edge` lies
  // outside the face, in the margin.
  FillPreserve(cr);
  cairo_set_line_width(cr, edge);
  SetColor(cr, kPanelEdge);
  Stroke(cr);
  RoundedRect(cr, m * 2, m * 2, w - 4 * m, h - 4 * m, r * 0.8);
  cairo_set_line_width(cr, edge * 5 / 12);
  SetColor(cr, {1, 1, 1}, 0.08);
  Stroke(cr);
}

// Margin and edge follow the width alone: at 440 wide they are 13.2 and 5.28 pixels. A long, low
// panel passes its own to the overload above.
void Panel(cairo_t* cr, double w, double h, double r) {
  Panel(cr, w, h, r, w * 0.03, w * 0.012);
}

// Shared by the framed logo and the full square of DrawLogo, so that both have the same ground.
constexpr unsigned kLogoTop = 0x46395a, kLogoBottom = 0x241f2b;

// The dice-five of tiles, a quintet, on an s by s square.
void LogoTiles(cairo_t* cr, double s) {
  // As shares of s, the corner tiles span 0.17 to 0.47 and 0.53 to 0.83, the middle one 0.35 to
  // 0.65.
  double t = s * 0.3, lo = s * 0.17, hi = s - lo - t, mid = (s - t) / 2;
  DrawTile(cr, lo, lo, t, 1);
  DrawTile(cr, hi, lo, t, 2);
  DrawTile(cr, lo, hi, t, 4);
  DrawTile(cr, hi, hi, t, 5);
  // Drawn after the corner tiles because its square overlaps theirs by 0.12 s. It has the look of
  // value 7 but carries the numeral 5.
  DrawTile(cr, mid, mid, t, 7, 1);
  DrawNumeral(cr, mid, mid, t, 5);
}

void Logo(cairo_t* cr, double s) {
  double m = s * 0.06, w = s - 2 * m;
  SoftShadow(cr, m, m, w, w, s * 0.2, m);
  RoundedRect(cr, m, m, w, w, s * 0.2);
  VerticalGradient(cr, m, m + w, Hex(kLogoTop), Hex(kLogoBottom));
  FillPreserve(cr);
  cairo_set_line_width(cr, s * 0.02);
  SetColor(cr, Hex(0x6a5a80));
  Stroke(cr);
  LogoTiles(cr, s);
}

void Title(cairo_t* cr, double w, double h) {
  const std::string word = "Quintet";
  // Indexed by letter below, so it needs at least as many entries as `word` has bytes.
  const int kColors[7] = {1, 2, 3, 4, 5, 6, 7};
  double size = h * 0.78;
  UseFont(cr, size);
  double total = 0;
  // Measured letter by letter, with the same advances that move the pen below; otherwise the word
  // would not be centred.
  for (char ch : word) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, std::string(1, ch).c_str(), &e);
    total += e.x_advance;
  }
  double x = (w - total) / 2, base = h * 0.74;
  // The ink of the whole word goes down before the first coloured face, so a letter's thick
  // outline cannot cover its neighbour's face.
  for (int pass = 0; pass < 2; ++pass) {
    double pen = x;
    for (size_t i = 0; i < word.size(); ++i) {
      std::string ch(1, word[i]);
      cairo_text_extents_t e;
      cairo_text_extents(cr, ch.c_str(), &e);
      cairo_new_path(cr);
      cairo_move_to(cr, pen, base);
      cairo_text_path(cr, ch.c_str());
      if (pass == 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, h * 0.11);
        SetColor(cr, kInk);
        StrokePreserve(cr);
        cairo_translate(cr, 0, h * 0.04);
        Fill(cr);
        cairo_translate(cr, 0, -h * 0.04);
      } else {
        Rgb c = ValueColor(kColors[i]);
        VerticalGradient(cr, base - size * 0.75, base, Shade(c, 0.35), c);
        Fill(cr);
      }
      pen += e.x_advance;
    }
  }
}

// A quiet tiling of faint tiles, for a full-screen backdrop.
void Backdrop(cairo_t* cr, double s) {
  SetColor(cr, kBackground);
  Paint(cr);
  // A tile takes 0.38 of s in a cell of 0.5, with 0.06 free on either side. Gaps are thus 0.12 s
  // within the image and across its border, and copies laid side by side join without a seam.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) {
      RoundedRect(cr, x * s / 2 + s * 0.06, y * s / 2 + s * 0.06, s * 0.38, s * 0.38, s * 0.08);
      SetColor(cr, {1, 1, 1}, (x + y) % 2 ? 0.025 : 0.045);
      Fill(cr);
    }
}

void ShopPanel(cairo_t* cr, double w, double h) {
  Panel(cr, w, h, w * 0.08);
  // The ribbon is drawn over the panel and rises past its top: at 440 by 560 it starts at y 11.2,
  // the face at 13.2.
  double bw = w * 0.6, bh = h * 0.12, bx = (w - bw) / 2, by = h * 0.02;
  RoundedRect(cr, bx, by, bw, bh, bh / 2);
  VerticalGradient(cr, by, by + bh, Shade(ValueColor(5), 0.15), Shade(ValueColor(5), -0.15));
  FillPreserve(cr);
  cairo_set_line_width(cr, w * 0.008);
  SetColor(cr, Shade(ValueColor(5), 0.45));
  Stroke(cr);
  CenteredText(cr, "Shop", w / 2, by + bh / 2, bh * 0.55, kPaper, bh * 0.05, kInk);
  DrawDiamond(cr, w / 2, h * 0.3, w * 0.13);
}

void Hint(cairo_t* cr, double w, double h, const std::string& text, Rgb accent, bool gem) {
  Pill(cr, w, h, kPill, 0.96, accent, h * 0.06);
  double icon = h * 0.5;
  if (gem) {
    DrawDiamond(cr, h * 0.62, h / 2, icon * 0.62);
  } else {
    RoundedRect(cr, h * 0.62 - icon * 0.55, h / 2 - icon * 0.4, icon * 1.1, icon * 0.8,
                icon * 0.15);
    SetColor(cr, accent);
    Fill(cr);
    // The play mark's corners lie at -0.14, 0.24 and -0.14 of `icon` from the middle, which
    // average close to zero, so it looks centred.
    cairo_move_to(cr, h * 0.62 - icon * 0.14, h / 2 - icon * 0.22);
    cairo_line_to(cr, h * 0.62 + icon * 0.24, h / 2);
    cairo_line_to(cr, h * 0.62 - icon * 0.14, h / 2 + icon * 0.22);
    cairo_close_path(cr);
    SetColor(cr, kInk);
    Fill(cr);
  }
  // Two lines, split at the newline, as large as the room beside the icon allows.
  size_t cut = text.find('\n');
  // Without a newline `cut` is npos: the first substr takes the whole text and the second line
  // stays empty.
  std::string lines[2] = {text.substr(0, cut),
                          cut == std::string::npos ? "" : text.substr(cut + 1)};
  double room = w - h * 1.15 - h * 0.3, size = h * 0.3;
  for (const std::string& line : lines)
    if (!line.empty()) size = std::min(size, size * room / TextWidth(cr, line, size));
  double cx = h * 1.15 + room / 2;
  CenteredText(cr, lines[0], cx, h * (lines[1].empty() ? 0.5 : 0.33), size, kPaper);
  if (!lines[1].empty()) CenteredText(cr, lines[1], cx, h * 0.67, size, kPaper);
}

void Crown(cairo_t* cr, double s) {
  double l = s * 0.12, r = s * 0.88, top = s * 0.2, base = s * 0.76;
  cairo_new_path(cr);
  cairo_move_to(cr, l, base);
  cairo_line_to(cr, l, top + s * 0.12);
  cairo_line_to(cr, s * 0.32, s * 0.46);
  cairo_line_to(cr, s * 0.5, top);
  cairo_line_to(cr, s * 0.68, s * 0.46);
  cairo_line_to(cr, r, top + s * 0.12);
  cairo_line_to(cr, r, base);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, s * 0.09);
  SetColor(cr, Shade(kGold, -0.6));
  // The face filled next covers the inner half of this stroke, which leaves a rim of 0.045 s.
  StrokePreserve(cr);
  VerticalGradient(cr, top, base, Shade(kGold, 0.4), Shade(kGold, -0.1));
  Fill(cr);
  RoundedRect(cr, l, base - s * 0.14, r - l, s * 0.14, s * 0.03);
  SetColor(cr, Shade(kGold, -0.25));
  Fill(cr);
  for (double x : {0.5, 0.3, 0.7}) {
    // The Fill before has emptied the path, so the arc begins with a move and not a line from the
    // last shape. The recording needs that move to write a circle as two arcs.
    cairo_arc(cr, s * x, base - s * 0.07, s * 0.035, 0, 2 * M_PI);
    SetColor(cr, Hex(0xe0457a));
    Fill(cr);
  }
}

void PriceTag(cairo_t* cr, double w, double h) {
  Pill(cr, w, h, kPill, 0.95, kPanelEdge, h * 0.06);
  DrawDiamond(cr, h * 0.55, h / 2, h * 0.3);
}

// The banner strip: room for a line of text right of a small logo.
void Banner(cairo_t* cr, double w, double h) {
  double m = h * 0.06;
  RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, h * 0.22);
  VerticalGradient(cr, m, h - m, Hex(0x3b3147), Hex(0x2a2332));
  FillPreserve(cr);
  cairo_set_line_width(cr, h * 0.04);
  SetColor(cr, kGold);
  Stroke(cr);
  double t = h * 0.62;
  DrawTile(cr, h * 0.2, (h - t) / 2, t, 7, 1);
  DrawNumeral(cr, h * 0.2, (h - t) / 2, t, 5);
}

}  // namespace

void DrawLogo(cairo_t* cr, double s, double inner) {
  if (inner <= 0) {
    Logo(cr, s);
    return;
  }
  cairo_rectangle(cr, 0, 0, s, s);
  VerticalGradient(cr, 0, s, Hex(kLogoTop), Hex(kLogoBottom));
  Fill(cr);
  Save(cr);
  // The square left over is split evenly: with s 100 and inner 0.6 the tiles get a 60 pixel square
  // at 20, 20.
  cairo_translate(cr, s * (1 - inner) / 2, s * (1 - inner) / 2);
  LogoTiles(cr, s * inner);
  Restore(cr);
}

void AddScreenArt(Sheets& out) {
  // The functions stored here run after this one has returned, so they must not capture its locals
  // by reference.
  out.push_back({"logo", 0, 256, 256, [](cairo_t* cr, double w, double) { DrawLogo(cr, w); }});
  out.push_back({"title", 0, 560, 150, Title});
  out.push_back({"bg256", 0, 128, 128, [](cairo_t* cr, double w, double) { Backdrop(cr, w); }});
  out.push_back(
      {"panel", 0, 440, 480, [](cairo_t* cr, double w, double h) { Panel(cr, w, h, w * 0.08); }});
  out.push_back({"panel", 1, 440, 560, ShopPanel});
  out.push_back(
      {"panel", 2, 380, 150, [](cairo_t* cr, double w, double h) { Panel(cr, w, h, h * 0.2); }});
  // The first game's guide's card, long and low: its margin and edge follow its
  // height. The scene shows it at twice this size, its face as large as the card
  // and the margin, 12 logical pixels, outside it.
  out.push_back({"panel", 3, 522, 150, [](cairo_t* cr, double w, double h) {
                   // Margin 6 and edge 4.5 at this size; the short form of Panel would take 15.66
                   // and 6.26 from the width.
                   Panel(cr, w, h, h * 0.2, h * 0.04, h * 0.03);
                 }});
  out.push_back({"hint", 0, 380, 110, [](cairo_t* cr, double w, double h) {
                   Hint(cr, w, h, "Not enough\ndiamonds", ValueColor(5), true);
                 }});
  out.push_back({"hint", 1, 350, 80, [](cairo_t* cr, double w, double h) {
                   Hint(cr, w, h, "No video\nright now", ValueColor(3), false);
                 }});
  // The gem reaches 30.2 pixels to either side and its outline 2.4 more, which stays inside the 36
  // available.
  out.push_back({"icon", 0, 72, 72,
                 [](cairo_t* cr, double w, double) { DrawDiamond(cr, w / 2, w / 2, w * 0.42); }});
  out.push_back({"icon", 1, 72, 72, [](cairo_t* cr, double w, double) { Crown(cr, w); }});
  out.push_back({"pricetag", 0, 136, 52, PriceTag});
  out.push_back({"ad", 0, 420, 66, Banner});
  out.push_back({"ad", 1, 8, 8, [](cairo_t* cr, double, double) {
                   SetColor(cr, {1, 1, 1});
                   Paint(cr);
                 }});
}

}  // namespace art
