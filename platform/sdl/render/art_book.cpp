/*
 * Reads the text of the art into an ArtBook, sets of numbered images that are each a list of
 * drawing operations, and paints an image with cairo at the size asked for. Words takes a line
 * apart and remembers the first failure, ReadOp builds one operation from it, and ParseArtBook
 * gathers them and checks the references between images. Light copies are then added as further
 * sets, so that painting needs no special case for them. Paint replays the operations in order,
 * calling itself for images made of others, and PaintArtImage turns the pixels into an SDL
 * surface.
 */
#include "platform/sdl/render/art_book.h"

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/light_look.h"

namespace eng {
namespace {

// The words of one line, read in turn; `ok` turns false at the first that is
// missing or not what was asked for.
struct Words {
  // `ok` is never set back to true, so callers may read several values in a row and test it once
  // at the end. The values read after a failure mean nothing.
  std::istringstream in;
  bool ok = true;
  explicit Words(const std::string& line) : in(line) {}
  std::string Word() {
    std::string w;
    if (!(in >> w)) ok = false;
    return w;
  }
  double Number() {
    std::string w = Word();
    char* end = nullptr;
    double v = std::strtod(w.c_str(), &end);
    // Words such as "nan" and "inf" are numbers to strtod, so they are refused here by isfinite.
    if (w.empty() || *end != '\0' || !std::isfinite(v)) ok = false;
    return v;
  }
  // A whole number from 0 to `most`, both included. It gives 0 once anything on the line has
  // failed, so that the result can be used as an index or a loop's end.
  int Count(int most) {
    double v = Number();
    if (v < 0 || v > most || v != std::floor(v)) ok = false;
    return ok ? static_cast<int>(v) : 0;
  }
  std::array<double, 4> Colour() { return Colour(Word()); }
  // Takes #rrggbbaa with the alpha always written: #ff800080 gives 1, 128/255, 0 and 128/255.
  std::array<double, 4> Colour(const std::string& w) {
    std::array<double, 4> c{};
    if (w.size() != 9 || w[0] != '#') {
      ok = false;
      return c;
    }
    for (int i = 0; i < 4; ++i) {
      char* end = nullptr;
      std::string hex = w.substr(1 + 2 * i, 2);
      long v = std::strtol(hex.c_str(), &end, 16);
      if (*end != '\0') ok = false;
      c[i] = v / 255.0;
    }
    return c;
  }
};

// A source is a colour, or L or Q with its geometry, a count of stops and then an offset and a
// colour for each. "L 0 0 0 10 2 0 #000000ff 1 #ffffffff" runs from black at y 0 to white at y 10.
ArtSource ReadSource(Words& w) {
  ArtSource s;
  std::string head = w.Word();
  if (head == "L" || head == "Q") {
    s.kind = head == "L" ? ArtSource::kLinear : ArtSource::kRadial;
    for (int i = 0; i < (head == "L" ? 4 : 6); ++i) s.geometry[i] = w.Number();
    int n = w.Count(64);
    for (int i = 0; i < n && w.ok; ++i) {
      double offset = w.Number();
      s.stops.push_back({offset, w.Colour()});
    }
  } else {
    // The word already read is the colour itself, so it is handed on and not read again.
    s.rgba = w.Colour(head);
  }
  return s;
}

// The rest of the line: SVG path data of M, then m, l, c and Z.
std::vector<ArtPathStep> ReadPath(Words& w) {
  std::vector<ArtPathStep> path;
  double px = 0, py = 0, sx = 0, sy = 0;
  std::string c;
  while (w.ok && (w.in >> c)) {
    ArtPathStep step{c[0]};
    if (c.size() != 1) w.ok = false;
    switch (c[0]) {
      case 'M':
      case 'm':
      case 'l': {
        double x = w.Number(), y = w.Number();
        bool relative = c[0] != 'M';
        px = relative ? px + x : x;
        py = relative ? py + y : y;
        step.command = c[0] == 'l' ? 'L' : 'M';
        step.v = {px, py};
        if (step.command == 'M') sx = px, sy = py;
        break;
      }
      case 'c': {
        for (int k = 0; k < 3; ++k) {
          // All three points count from where the curve starts, so px and py must not move until
          // the loop is done.
          step.v[2 * k] = px + w.Number();
          step.v[2 * k + 1] = py + w.Number();
        }
        px = step.v[4];
        py = step.v[5];
        step.command = 'C';
        break;
      }
      case 'a': {
        // rx ry rotation large-arc sweep dx dy; the art's arcs are not turned.
        double rx = w.Number(), ry = w.Number(), turn = w.Number(), large = w.Number(),
               sweep = w.Number();
        px += w.Number();
        py += w.Number();
        // ArcTo divides by the radii and has no rotation, so neither a zero radius nor a turned
        // ellipse may get through.
        if (turn != 0 || rx <= 0 || ry <= 0 || (large != 0 && large != 1) ||
            (sweep != 0 && sweep != 1))
          w.ok = false;
        step.command = 'A';
        step.v = {rx, ry, large, sweep, px, py};
        break;
      }
      case 'Z':
        // A relative step after Z counts from the subpath's start, which is also where cairo's
        // current point is after closing.
        px = sx;
        py = sy;
        break;
      default:
        w.ok = false;
    }
    path.push_back(step);
  }
  // Drawing needs a current point before a line, curve or arc, so a path must begin with a move.
  // An empty path is accepted.
  if (!path.empty() && path[0].command != 'M') w.ok = false;
  return path;
}

// The code letter decides which words follow it, and Paint gives the letters their effect. A new
// operation needs a case in both.
ArtOp ReadOp(const std::string& line, bool* ok) {
  Words w(line);
  ArtOp op;
  std::string code = w.Word();
  // A first word longer than one letter becomes '?', which no case below knows, so the line is
  // refused.
  op.code = code.size() == 1 ? code[0] : '?';
  auto pen = [&] {
    op.width = w.Number();
    std::string cj = w.Word();
    if (cj.size() != 2) w.ok = false;
    if (w.ok) op.cap = cj[0], op.join = cj[1];
  };
  switch (op.code) {
    case 'F':
      op.source = ReadSource(w);
      op.path = ReadPath(w);
      break;
    case 'X':
    case 'K':
      op.path = ReadPath(w);
      break;
    case 'S':
      pen();
      op.source = ReadSource(w);
      op.path = ReadPath(w);
      break;
    case 'x':
      pen();
      op.path = ReadPath(w);
      break;
    case 'P':
      op.source = ReadSource(w);
      break;
    case 'R':
    case '{':
    case '}':
    case 'G':
      break;
    case 'g':
      op.layer = w.Count(255);
      break;
    case 'M':
    case 'D':
      op.layer = w.Count(255);
      op.dx = w.Number();
      op.dy = w.Number();
      if (op.code == 'M')
        op.source.rgba = w.Colour();
      else
        op.alpha = w.Number();
      break;
    case 'U':
      op.set = w.Word();
      op.index = w.Count(1000);
      break;
    default:
      w.ok = false;
  }
  std::string rest;
  *ok = w.ok && !(w.in >> rest);
  return op;
}

void UseSource(cairo_t* cr, const ArtSource& s) {
  if (s.kind == ArtSource::kColour) {
    cairo_set_source_rgba(cr, s.rgba[0], s.rgba[1], s.rgba[2], s.rgba[3]);
    return;
  }
  const auto& g = s.geometry;
  cairo_pattern_t* p = s.kind == ArtSource::kLinear
                           ? cairo_pattern_create_linear(g[0], g[1], g[2], g[3])
                           : cairo_pattern_create_radial(g[0], g[1], g[2], g[3], g[4], g[5]);
  for (const auto& [offset, c] : s.stops)
    cairo_pattern_add_color_stop_rgba(p, offset, c[0], c[1], c[2], c[3]);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so only this function's is given up.
  cairo_pattern_destroy(p);
}

// SVG's arc from the current point to (v[4], v[5]) on an ellipse of radii v[0]
// and v[1] along x and y, the larger or smaller way round (v[2]), clockwise
// or not (v[3]), as SVG places its centre.
void ArcTo(cairo_t* cr, const std::array<double, 6>& v) {
  double x1 = 0, y1 = 0;
  cairo_get_current_point(cr, &x1, &y1);
  double x2 = v[4], y2 = v[5], rx = v[0], ry = v[1];
  double hx = (x1 - x2) / 2, hy = (y1 - y2) / 2;
  if (hx == 0 && hy == 0) return;
  // Above 1 the ellipse is too small to reach both points; both radii then grow by the same factor
  // until it just does.
  double grow = hx * hx / (rx * rx) + hy * hy / (ry * ry);
  if (grow > 1) rx *= std::sqrt(grow), ry *= std::sqrt(grow);
  double num = rx * rx * ry * ry - rx * rx * hy * hy - ry * ry * hx * hx;
  // After such growth `num` should be 0 but may round to just below it, and max keeps the square
  // root from giving NaN.
  double k = std::sqrt(std::max(0.0, num / (rx * rx * hy * hy + ry * ry * hx * hx)));
  // Two ellipses pass through both points; the two flags together choose the centre.
  if ((v[2] != 0) == (v[3] != 0)) k = -k;
  double cx = k * rx * hy / ry + (x1 + x2) / 2, cy = -k * ry * hx / rx + (y1 + y2) / 2;
  double a1 = std::atan2((y1 - cy) / ry, (x1 - cx) / rx);
  double a2 = std::atan2((y2 - cy) / ry, (x2 - cx) / rx);
  // atan2 gives angles within one turn, so the end may lie on the wrong side of the start; a full
  // turn puts it ahead in the direction drawn.
  if (v[3] != 0 && a2 <= a1) a2 += 2 * M_PI;
  if (v[3] == 0 && a2 >= a1) a2 -= 2 * M_PI;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The arc is drawn as part of a unit circle stretched to the radii. The path keeps its points
  // when the scale is restored, so a later stroke has an even width.
  cairo_scale(cr, rx, ry);
  (v[3] != 0 ? cairo_arc : cairo_arc_negative)(cr, 0, 0, 1, a1, a2);
  cairo_restore(cr);
}

void UsePath(cairo_t* cr, const std::vector<ArtPathStep>& path) {
  cairo_new_path(cr);
  for (const ArtPathStep& s : path) {
    const auto& v = s.v;
    switch (s.command) {
      case 'M':
        cairo_move_to(cr, v[0], v[1]);
        break;
      case 'L':
        cairo_line_to(cr, v[0], v[1]);
        break;
      case 'C':
        cairo_curve_to(cr, v[0], v[1], v[2], v[3], v[4], v[5]);
        break;
      case 'A':
        ArcTo(cr, v);
        break;
      default:
        cairo_close_path(cr);
    }
  }
}

void UsePen(cairo_t* cr, const ArtOp& op) {
  cairo_set_line_width(cr, op.width);
  // Letters other than those tested here are not refused: they mean a butt cap and, below, a
  // mitred join.
  cairo_set_line_cap(cr, op.cap == 'r'   ? CAIRO_LINE_CAP_ROUND
                         : op.cap == 's' ? CAIRO_LINE_CAP_SQUARE
                                         : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, op.join == 'r'   ? CAIRO_LINE_JOIN_ROUND
                          : op.join == 'b' ? CAIRO_LINE_JOIN_BEVEL
                                           : CAIRO_LINE_JOIN_MITER);
}

// Null for an unknown set, an index out of range or a gap in the numbering, which ParseArtBook
// leaves as an image of width 0. The pointer goes into the book and is lost when that set grows.
const ArtImage* Find(const ArtBook& book, const std::string& set, int index) {
  auto it = book.sets.find(set);
  if (it == book.sets.end() || index < 0 || static_cast<size_t>(index) >= it->second.size())
    return nullptr;
  const ArtImage& image = it->second[static_cast<size_t>(index)];
  return image.w > 0 ? &image : nullptr;
}

// `depth` counts how far images are nested in one another and stops those that lead back to
// themselves. Layers and groups belong to one call, so an image cannot see those of the image that
// uses it.
void Paint(cairo_t* cr, const ArtBook& book, const ArtImage& image, int depth) {
  std::map<int, cairo_pattern_t*> layers;
  int groups = 0;
  for (const ArtOp& op : image.ops) {
    switch (op.code) {
      case 'F':
      case 'X':
      case 'S':
      case 'x': {
        bool stroke = op.code == 'S' || op.code == 'x';
        UsePath(cr, op.path);
        if (stroke) UsePen(cr, op);
        // CLEAR removes what lies under the shape whatever the source is, so none is set. Within a
        // group it clears only the group's own drawing. OVER must come back afterwards, or the
        // next operation would erase too.
        if (op.code == 'X' || op.code == 'x')
          cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        else
          UseSource(cr, op.source);
        stroke ? cairo_stroke(cr) : cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        break;
      }
      case 'P':
        UseSource(cr, op.source);
        cairo_paint(cr);
        break;
      case 'K':
        UsePath(cr, op.path);
        cairo_clip(cr);
        break;
      case 'R':
        // This lifts all the clips in force and not just the last K; to undo a single one, the art
        // puts it between { and }.
        cairo_reset_clip(cr);
        break;
      case '{':
        cairo_save(cr);
        break;
      case '}':
        cairo_restore(cr);
        break;
      case 'G':
        // Drawing now goes to a separate picture, which g takes off and keeps as a numbered layer.
        // "G", a fill, "g 1", "M 1 0 4 #00000080" and "D 1 0 0 1" draw a half-clear black shadow 4
        // lower and then the shape itself.
        cairo_push_group(cr);
        ++groups;
        break;
      case 'g':
        // Popping a group that was never pushed would put the context in an error state, and cairo
        // would draw nothing more.
        if (groups == 0) break;
        --groups;
        // A number used again replaces its layer, whose pattern has to be released first.
        if (layers.count(op.layer)) cairo_pattern_destroy(layers[op.layer]);
        layers[op.layer] = cairo_pop_group(cr);
        break;
      case 'M':
      case 'D': {
        auto it = layers.find(op.layer);
        if (it == layers.end()) break;
        cairo_save(cr);
        // The move comes before the layer is set as source or mask, since cairo fixes a pattern to
        // the coordinates of that moment.
        cairo_translate(cr, op.dx, op.dy);
        if (op.code == 'M') {
          UseSource(cr, op.source);
          // Only the layer's alpha counts here: its shape is filled with the operation's own
          // colour. D below keeps the layer's colours.
          cairo_mask(cr, it->second);
        } else {
          cairo_set_source(cr, it->second);
          cairo_paint_with_alpha(cr, op.alpha);
        }
        cairo_restore(cr);
        break;
      }
      case 'U': {
        const ArtImage* layer = Find(book, op.set, op.index);
        if (!layer || depth > 4) break;
        cairo_save(cr);
        // Stretches the used image over the whole of this one, each side by itself: a 200x100
        // image inside a 100x100 one is scaled by 0.5 and 1.
        cairo_scale(cr, image.w / double(layer->w), image.h / double(layer->h));
        Paint(cr, book, *layer, depth + 1);
        cairo_restore(cr);
        break;
      }
    }
  }
  while (groups-- > 0) cairo_pattern_destroy(cairo_pop_group(cr));
  // Layers last until the image is done, because M and D may draw the same one many times.
  for (auto& [id, p] : layers) cairo_pattern_destroy(p);
}

void LightenColour(std::array<double, 4>& c, bool ink) {
  unsigned char bytes[4];
  // Rounding brings back the very byte that the art's text gave, since Colour divided it by 255.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(std::lround(c[i] * 255));
  LightenColours(bytes, 1, ink);
  // Three of the four are copied back, so the alpha stays as it was.
  for (int i = 0; i < 3; ++i) c[i] = bytes[i] / 255.0;
}

// The light copy of image `index` of `set`, as image `index` of kLightCopy +
// `set`: each of its colours mapped, and drawn from the light copies of its
// layers.
void AddLightCopy(ArtBook& book, const std::string& set, int index, bool ink, int depth) {
  std::string name = kLightCopy + set;
  const ArtImage* dark = Find(book, set, index);
  // A copy already there is kept, so a layer shared by several images is mapped once, with the
  // `ink` of the first that reached it. The depth ends a chain of images that use each other.
  if (!dark || Find(book, name, index) || depth > 4) return;
  // A copy of its own, as the dark image must stay unchanged and the calls below may add to the
  // book.
  ArtImage copy = *dark;
  for (ArtOp& op : copy.ops) {
    if (op.code == 'U') {
      AddLightCopy(book, op.set, op.index, ink, depth + 1);
      op.set = kLightCopy + op.set;
      continue;
    }
    LightenColour(op.source.rgba, ink);
    for (auto& stop : op.source.stops) LightenColour(stop.second, ink);
  }
  // Looked up only after the loop, since the calls in it may have grown this same set.
  auto& images = book.sets[name];
  if (images.size() <= static_cast<size_t>(index)) images.resize(index + 1);
  images[static_cast<size_t>(index)] = std::move(copy);
}

}  // namespace

// Lines are of four kinds: blank or # ones, "light" requests, "=" headers that start an image, and
// operations that go to the image last started. References are checked only after the last line,
// so an image may use one that comes later.
ArtBook ParseArtBook(const std::string& text) {
  ArtBook book;
  std::istringstream in(text);
  std::string line;
  ArtImage* image = nullptr;
  int number = 0;
  auto fail = [&](const std::string& why) {
    // A book with an error holds no images, so nothing half read can be painted.
    book.sets.clear();
    book.error = "art.txt line " + std::to_string(number) + ": " + why;
    return book;
  };
  struct Light {
    std::string set;
    int index;
    bool ink;
    int line;
  };
  // Kept until the end, because a light line may stand before its image or that image's layers.
  std::vector<Light> light;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("light ", 0) == 0) {
      Words w(line.substr(6));
      // Braces evaluate their parts from left to right, so the set is read before the index.
      Light l{w.Word(), w.Count(1000), false, number};
      std::string ink;
      // The last word may be missing, but if there is one it must be "ink" and nothing may follow
      // it.
      if (w.in >> ink) l.ink = ink == "ink", w.ok = w.ok && l.ink && !(w.in >> ink);
      if (!w.ok) return fail("expected 'light SET INDEX' or 'light SET INDEX ink'");
      light.push_back(l);
      continue;
    }
    if (line[0] == '=') {
      Words w(line.substr(1));
      std::string set = w.Word();
      int index = w.Count(1000), width = w.Count(8192), height = w.Count(8192);
      if (!w.ok || width == 0 || height == 0) return fail("expected '= SET INDEX WIDTH HEIGHT'");
      auto& images = book.sets[set];
      // Growing may move the set's images, so `image` is pointed anew right after it and the set
      // does not grow again before the next header.
      if (images.size() <= static_cast<size_t>(index)) images.resize(index + 1);
      image = &images[static_cast<size_t>(index)];
      // Gaps have width 0, so a width above 0 means that this index was already given.
      if (image->w > 0) return fail("a second " + set + " " + std::to_string(index));
      image->w = width;
      image->h = height;
      continue;
    }
    if (!image) return fail("an operation before the first image");
    bool ok = false;
    image->ops.push_back(ReadOp(line, &ok));
    if (!ok) return fail("not an operation: " + line.substr(0, 40));
  }
  if (book.sets.empty()) return fail("no image");
  for (const auto& [set, images] : book.sets)
    for (const ArtImage& i : images)
      for (const ArtOp& op : i.ops)
        if (op.code == 'U' && !Find(book, op.set, op.index))
          return fail(set + " is made of " + op.set + " " + std::to_string(op.index) +
                      ", which no image is");
  for (const Light& l : light) {
    // fail names the line in `number`, which by now is the file's last, so it is set back to the
    // request's own line.
    number = l.line;
    if (!Find(book, l.set, l.index))
      return fail("the light look names " + l.set + " " + std::to_string(l.index) +
                  ", which no image is");
  }
  for (const Light& l : light) AddLightCopy(book, l.set, l.index, l.ink, 0);
  return book;
}

// A file that cannot be opened gives a book without images and with `error` set, the same shape as
// a failed parse.
ArtBook ReadArtBook(const std::string& assetsDir) {
  std::string path = assetsDir + "/art.txt";
  std::ifstream file(path);
  if (!file) {
    ArtBook book;
    book.error = "cannot read the art " + path;
    return book;
  }
  std::stringstream text;
  text << file.rdbuf();
  return ParseArtBook(text.str());
}

// The image is drawn afresh from its shapes at w by h pixels, so it is sharp at any size, and
// stretched if the proportions differ. The caller owns the surface and frees it. Null means no
// such image, a size not above 0, or a surface that could not be made.
SDL_Surface* PaintArtImage(const ArtBook& book, const std::string& set, int index, int w, int h) {
  const ArtImage* image = Find(book, set, index);
  if (!image || w <= 0 || h <= 0) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, w / double(image->w), h / double(image->h));
  // Set in the image's own units after the scaling, to cut off what its shapes draw beyond its
  // edges.
  cairo_rectangle(cr, 0, 0, image->w, image->h);
  cairo_clip(cr);
  Paint(cr, book, *image, 0);
  cairo_destroy(cr);
  // cairo may still hold back drawing, and the pixels may be read directly only after a flush.
  cairo_surface_flush(surface);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out) {
    // cairo keeps its colours multiplied by their alpha; SDL blends them straight.
    const unsigned char* from = cairo_image_surface_get_data(surface);
    // Both libraries may pad their rows, so each row is found by that side's own stride and not by
    // w * 4.
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
      const auto* src = reinterpret_cast<const Uint32*>(from + y * stride);
      auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
      for (int x = 0; x < w; ++x) {
        // Both formats are 32-bit words with the alpha in the top byte, so pixels are read and
        // written whole, whatever the byte order.
        Uint32 p = src[x], a = p >> 24;
        // A clear pixel has no colour to recover, and the division below would be by zero.
        if (a == 0) {
          dst[x] = 0;
          continue;
        }
        // Divides the alpha out, with a / 2 added to round to the nearest: a channel of 64 at
        // alpha 128 gives (16320 + 64) / 128 = 128. A channel is at most its alpha, so the result
        // stays within 255.
        auto straight = [&](int shift) {
          return ((((p >> shift) & 0xff) * 255 + a / 2) / a) << shift;
        };
        dst[x] = (a << 24) | straight(16) | straight(8) | straight(0);
      }
    }
  }
  cairo_surface_destroy(surface);
  return out;
}

}  // namespace eng
