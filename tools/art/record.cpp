#include "tools/art/record.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace art {
namespace {

struct Recording {
  std::string out;
  std::string error;
  std::map<cairo_pattern_t*, int> layers;
  int nextLayer = 0;
  cairo_matrix_t sourceCtm;  // the user space the source was set in
  cairo_operator_t op = CAIRO_OPERATOR_OVER;
  double grid = 10;  // the steps a path's point is rounded to, per pixel
};
Recording* gRecording = nullptr;

void Fail(const std::string& why) {
  if (gRecording->error.empty()) gRecording->error = why;
}

// A number to a tenth of a pixel, without a needless ".0".
std::string Num(double v, int decimals = 1) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

std::string Colour(double r, double g, double b, double a) {
  char buf[16];
  auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(r), byte(g), byte(b), byte(a));
  return buf;
}

struct Point {
  double x, y;
};

// Whether the `n` curves that follow `start` trace a whole ellipse with its
// axes along x and y, from its rightmost point round, as cairo_arc draws one
// (in 4 or more curves): each curve's ends and middle lie on it, to a fiftieth
// of a pixel. Gives its centre, radii and whether it turns clockwise.
bool TracesEllipse(Point start, const cairo_path_data_t* curves, int n, Point* centre, Point* radii,
                   bool* clockwise) {
  if (n < 4 || n % 2) return false;
  auto end = [&](int k) {
    const cairo_path_data_t* c = curves + 4 * (k - 1);
    return k == 0 ? start : Point{c[3].point.x, c[3].point.y};
  };
  Point half = end(n / 2), last = end(n);
  Point c{(start.x + half.x) / 2, (start.y + half.y) / 2};
  double rx = start.x - c.x, ry = 0;
  for (int k = 0; k <= n; ++k) ry = std::max(ry, std::abs(end(k).y - c.y));
  constexpr double kClose = 0.02;
  if (rx < 1 || ry < 1 || std::hypot(last.x - start.x, last.y - start.y) > kClose ||
      std::abs(start.y - c.y) > kClose)
    return false;
  auto off = [&](Point p) {  // how far from the ellipse, in pixels, about
    double u = (p.x - c.x) / rx, v = (p.y - c.y) / ry;
    return std::abs(std::hypot(u, v) - 1) * std::min(rx, ry);
  };
  double turned = 0, before = 0;
  for (int k = 1; k <= n; ++k) {
    const cairo_path_data_t* q = curves + 4 * (k - 1);
    Point a = end(k - 1), b = end(k);
    Point mid{(a.x + 3 * q[1].point.x + 3 * q[2].point.x + b.x) / 8,
              (a.y + 3 * q[1].point.y + 3 * q[2].point.y + b.y) / 8};
    if (off(b) > kClose || off(mid) > kClose) return false;
    double angle = std::atan2((b.y - c.y) / ry, (b.x - c.x) / rx);
    double step = std::remainder(angle - before, 2 * M_PI);
    if (k > 1 && (step > 0) != (turned > 0)) return false;
    turned += step;
    before = angle;
  }
  if (std::abs(std::abs(turned) - 2 * M_PI) > 1e-3) return false;
  *centre = c;
  *radii = {rx, ry};
  *clockwise = turned > 0;
  return true;
}

// The current path in pixels of the image, each point after the first as a
// step from the one before (rounded positions, so that the steps add up). A
// whole ellipse is written as two half turns of SVG's arc.
std::string PathData(cairo_t* cr) {
  cairo_matrix_t ctm;
  cairo_get_matrix(cr, &ctm);
  cairo_identity_matrix(cr);
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_set_matrix(cr, &ctm);
  std::string d;
  long px = 0, py = 0, sx = 0, sy = 0;  // the pen and the subpath's start, in steps
  Point start{0, 0};                    // the subpath's start, in pixels
  bool closed = false;
  double g = gRecording->grid;
  auto step = [&](Point p) {
    long x = std::lround(p.x * g), y = std::lround(p.y * g);
    std::string s = " " + Num((x - px) / g, 2) + " " + Num((y - py) / g, 2);
    px = x;
    py = y;
    return s;
  };
  auto at = [](const cairo_path_data_t& p) { return Point{p.point.x, p.point.y}; };
  const cairo_path_data_t* data = path->data;
  for (int i = 0; i < path->num_data; i += data[i].header.length) {
    const cairo_path_data_t* p = &data[i];
    int curves = 0;
    while (i + 4 * curves < path->num_data &&
           data[i + 4 * curves].header.type == CAIRO_PATH_CURVE_TO)
      ++curves;
    Point centre, radii;
    bool clockwise = false;
    switch (p->header.type) {
      case CAIRO_PATH_MOVE_TO:
        // cairo restarts every closed subpath where it began; so does a reader.
        if (closed && std::lround(p[1].point.x * g) == sx && std::lround(p[1].point.y * g) == sy)
          break;
        d += (d.empty() ? "M" : "m") + step(at(p[1])) + " ";
        sx = px;
        sy = py;
        start = at(p[1]);
        break;
      case CAIRO_PATH_LINE_TO:
        d += "l" + step(at(p[1])) + " ";
        break;
      case CAIRO_PATH_CURVE_TO: {
        if (i > 0 && data[i - 2].header.type == CAIRO_PATH_MOVE_TO &&
            TracesEllipse(start, p, curves, &centre, &radii, &clockwise)) {
          long x0 = px, y0 = py;
          std::string across = step({2 * centre.x - start.x, centre.y});
          // A half turn's centre moves far with a small change of its radius:
          // the radii are those of the rounded ends, made a little small, which
          // SVG then grows to fit them exactly.
          double half = std::hypot(px - x0, py - y0) / g / 2;
          auto down = [](double v) { return std::floor(v * 100) / 100; };
          std::string arc = " " + Num(down(half), 2) + " " +
                            Num(down(radii.y * half / radii.x), 2) + " 0 1 " +
                            (clockwise ? "1" : "0");
          d += "a" + arc + across + " a" + arc + step(start) + " ";
          i += 4 * (curves - 1);
          break;
        }
        long x0 = px, y0 = py;
        std::string a = step(at(p[1]));
        std::string b = (px = x0, py = y0, step(at(p[2])));
        px = x0;
        py = y0;
        std::string c = step(at(p[3]));
        d += "c" + a + b + c + " ";
        break;
      }
      case CAIRO_PATH_CLOSE_PATH:
        d += "Z ";
        px = sx;
        py = sy;
        break;
    }
    closed = p->header.type == CAIRO_PATH_CLOSE_PATH;
  }
  cairo_path_destroy(path);
  if (!d.empty()) d.pop_back();
  return d;
}

// The transform from a pattern's space to pixels of the image, given the user
// space it is used in.
cairo_matrix_t PatternToPixels(cairo_pattern_t* pattern, const cairo_matrix_t& userToPixels) {
  cairo_matrix_t m;
  cairo_pattern_get_matrix(pattern, &m);
  cairo_matrix_invert(&m);
  cairo_matrix_t out;
  cairo_matrix_multiply(&out, &m, &userToPixels);
  return out;
}

std::string Stops(cairo_pattern_t* p) {
  int n = 0;
  cairo_pattern_get_color_stop_count(p, &n);
  std::string s = " " + std::to_string(n);
  for (int i = 0; i < n; ++i) {
    double offset, r, g, b, a;
    cairo_pattern_get_color_stop_rgba(p, i, &offset, &r, &g, &b, &a);
    s += " " + Num(offset, 3) + " " + Colour(r, g, b, a);
  }
  return s;
}

std::string Source(cairo_t* cr) {
  cairo_pattern_t* p = cairo_get_source(cr);
  cairo_matrix_t t = PatternToPixels(p, gRecording->sourceCtm);
  auto at = [&](double x, double y) {
    cairo_matrix_transform_point(&t, &x, &y);
    return " " + Num(x) + " " + Num(y);
  };
  double r, g, b, a, x0, y0, r0, x1, y1, r1;
  switch (cairo_pattern_get_type(p)) {
    case CAIRO_PATTERN_TYPE_SOLID:
      cairo_pattern_get_rgba(p, &r, &g, &b, &a);
      return Colour(r, g, b, a);
    case CAIRO_PATTERN_TYPE_LINEAR:
      cairo_pattern_get_linear_points(p, &x0, &y0, &x1, &y1);
      return "L" + at(x0, y0) + at(x1, y1) + Stops(p);
    case CAIRO_PATTERN_TYPE_RADIAL: {
      cairo_pattern_get_radial_circles(p, &x0, &y0, &r0, &x1, &y1, &r1);
      double k = std::sqrt(std::abs(t.xx * t.yy - t.xy * t.yx));
      if (std::abs(t.xx - t.yy) > 1e-3 * k || std::abs(t.xy) + std::abs(t.yx) > 1e-6)
        Fail("a radial gradient drawn out of round");
      return "Q" + at(x0, y0) + " " + Num(r0 * k) + at(x1, y1) + " " + Num(r1 * k) + Stops(p);
    }
    default:
      Fail("a source that is neither a colour nor a gradient");
      return "#00000000";
  }
}

// Where a layer's pixels land in the image, given the user space it is used in.
std::string LayerPlace(cairo_pattern_t* layer, const cairo_matrix_t& userToPixels) {
  cairo_matrix_t t = PatternToPixels(layer, userToPixels);
  if (std::abs(t.xx - 1) + std::abs(t.yy - 1) + std::abs(t.xy) + std::abs(t.yx) > 1e-6)
    Fail("a layer drawn scaled or turned");
  auto it = gRecording->layers.find(layer);
  if (it == gRecording->layers.end()) Fail("a surface that is no layer of the image");
  return std::to_string(it == gRecording->layers.end() ? 0 : it->second) + " " + Num(t.x0) + " " +
         Num(t.y0);
}

void Line(const std::string& line) {
  if (gRecording) gRecording->out += line + "\n";
}

char CapCode(cairo_t* cr) {
  switch (cairo_get_line_cap(cr)) {
    case CAIRO_LINE_CAP_ROUND:
      return 'r';
    case CAIRO_LINE_CAP_SQUARE:
      return 's';
    default:
      return 'b';
  }
}

char JoinCode(cairo_t* cr) {
  switch (cairo_get_line_join(cr)) {
    case CAIRO_LINE_JOIN_ROUND:
      return 'r';
    case CAIRO_LINE_JOIN_BEVEL:
      return 'b';
    default:
      return 's';
  }
}

void RecordFill(cairo_t* cr) {
  if (!gRecording) return;
  std::string d = PathData(cr);
  if (d.empty()) return;
  if (gRecording->op == CAIRO_OPERATOR_CLEAR)
    Line("X " + d);
  else if (gRecording->op == CAIRO_OPERATOR_OVER)
    Line("F " + Source(cr) + " " + d);
  else
    Fail("a fill with an operator other than over and clear");
}

void RecordStroke(cairo_t* cr) {
  if (!gRecording) return;
  std::string d = PathData(cr);
  if (d.empty()) return;
  bool clear = gRecording->op == CAIRO_OPERATOR_CLEAR;
  if (!clear && gRecording->op != CAIRO_OPERATOR_OVER)
    Fail("a stroke with an operator other than over and clear");
  double w = cairo_get_line_width(cr), ax = w, ay = 0, bx = 0, by = w;
  cairo_user_to_device_distance(cr, &ax, &ay);
  cairo_user_to_device_distance(cr, &bx, &by);
  double wide = std::hypot(ax, ay), tall = std::hypot(bx, by);
  if (std::abs(wide - tall) > 1e-3 * wide) Fail("a line stroked with a stretched pen");
  std::string pen = Num(wide, 2) + " " + CapCode(cr) + JoinCode(cr) + " ";
  Line(clear ? "x " + pen + d : "S " + pen + Source(cr) + " " + d);
}

void RecordPaint(cairo_t* cr, double alpha) {
  if (!gRecording) return;
  if (gRecording->op != CAIRO_OPERATOR_OVER) Fail("a paint with an operator other than over");
  cairo_pattern_t* source = cairo_get_source(cr);
  if (cairo_pattern_get_type(source) == CAIRO_PATTERN_TYPE_SURFACE) {
    Line("D " + LayerPlace(source, gRecording->sourceCtm) + " " + Num(alpha, 3));
  } else {
    if (alpha != 1) Fail("a colour painted at an alpha of its own");
    Line("P " + Source(cr));
  }
}

}  // namespace

std::string Record(int w, int h, void (*draw)(void*, cairo_t*, double, double), void* context,
                   std::string* error) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  Recording recording;
  // A point is kept to a tenth of a pixel in the small images, which are drawn
  // larger than they are, and to a quarter in the others (a twelfth of a pixel
  // of a 3x phone's screen, which shows them smaller): the description packs
  // 6% smaller.
  recording.grid = std::min(w, h) >= 100 ? 4 : 10;
  cairo_get_matrix(cr, &recording.sourceCtm);
  gRecording = &recording;
  draw(context, cr, w, h);
  gRecording = nullptr;
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
    recording.error = cairo_status_to_string(cairo_status(cr));
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  *error = recording.error;
  return recording.error.empty() ? recording.out : "";
}

void Fill(cairo_t* cr) {
  RecordFill(cr);
  cairo_fill(cr);
}

void FillPreserve(cairo_t* cr) {
  RecordFill(cr);
  cairo_fill_preserve(cr);
}

void Stroke(cairo_t* cr) {
  RecordStroke(cr);
  cairo_stroke(cr);
}

void StrokePreserve(cairo_t* cr) {
  RecordStroke(cr);
  cairo_stroke_preserve(cr);
}

void Paint(cairo_t* cr) {
  RecordPaint(cr, 1);
  cairo_paint(cr);
}

void PaintWithAlpha(cairo_t* cr, double alpha) {
  RecordPaint(cr, alpha);
  cairo_paint_with_alpha(cr, alpha);
}

void Clip(cairo_t* cr) {
  if (gRecording) Line("K " + PathData(cr));
  cairo_clip(cr);
}

void ResetClip(cairo_t* cr) {
  Line("R");
  cairo_reset_clip(cr);
}

void Save(cairo_t* cr) {
  Line("{");
  cairo_save(cr);
  if (gRecording) gRecording->op = cairo_get_operator(cr);
}

// cairo's restore also brings back the outer level's source, set in that
// level's user space, which the recording does not track: the art sets a
// source after every restore before it draws.
void Restore(cairo_t* cr) {
  Line("}");
  cairo_restore(cr);
  if (gRecording) gRecording->op = cairo_get_operator(cr);
}

void PushGroup(cairo_t* cr) {
  Line("G");
  cairo_push_group(cr);
}

cairo_pattern_t* PopGroup(cairo_t* cr) {
  cairo_pattern_t* layer = cairo_pop_group(cr);
  if (gRecording) {
    int id = gRecording->nextLayer++;
    gRecording->layers[layer] = id;
    Line("g " + std::to_string(id));
  }
  return layer;
}

void PopGroupToSource(cairo_t* cr) {
  cairo_pattern_t* layer = PopGroup(cr);
  SetSource(cr, layer);
  cairo_pattern_destroy(layer);
}

void Mask(cairo_t* cr, cairo_pattern_t* mask) {
  if (gRecording) {
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    cairo_pattern_t* source = cairo_get_source(cr);
    if (cairo_pattern_get_type(source) != CAIRO_PATTERN_TYPE_SOLID)
      Fail("a mask over a source that is not a colour");
    Line("M " + LayerPlace(mask, ctm) + " " + Source(cr));
  }
  cairo_mask(cr, mask);
}

void SetSource(cairo_t* cr, cairo_pattern_t* source) {
  if (gRecording) cairo_get_matrix(cr, &gRecording->sourceCtm);
  cairo_set_source(cr, source);
}

void SetOperator(cairo_t* cr, cairo_operator_t op) {
  if (gRecording) gRecording->op = op;
  cairo_set_operator(cr, op);
}

}  // namespace art
