#include "tools/art/atlas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <set>

namespace art {
namespace {

constexpr int kPad = 2;  // around every image: one pixel of its own edge, one clear

struct Placed {
  const Sheet* sheet;
  int x = 0, y = 0;
};

// Copies the image's border pixels one pixel outwards, so that smooth sampling at
// its edge never reads a neighbour.
void Extrude(uint32_t* px, int stride, int x, int y, int w, int h) {
  for (int j = 0; j < h; ++j) {
    uint32_t* row = px + (y + j) * stride;
    row[x - 1] = row[x];
    row[x + w] = row[x + w - 1];
  }
  std::memcpy(px + (y - 1) * stride + x - 1, px + y * stride + x - 1, (w + 2) * 4);
  std::memcpy(px + (y + h) * stride + x - 1, px + (y + h - 1) * stride + x - 1, (w + 2) * 4);
}

}  // namespace

std::string WriteAtlas(const Sheets& sheets, const std::string& dir, int width) {
  std::set<std::pair<std::string, int>> seen;
  for (const Sheet& s : sheets)
    if (!seen.insert({s.set, s.index}).second)
      return "two images are named " + s.set + " " + std::to_string(s.index);

  // Shelf packing, tallest first.
  std::vector<Placed> placed;
  for (const Sheet& s : sheets) placed.push_back({&s});
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    if (a.sheet->height != b.sheet->height) return a.sheet->height > b.sheet->height;
    return a.sheet->width > b.sheet->width;
  });
  int x = 0, y = 0, shelf = 0;
  for (Placed& p : placed) {
    int w = p.sheet->width + 2 * kPad, h = p.sheet->height + 2 * kPad;
    if (w > width) return "the image " + p.sheet->set + " is wider than the atlas";
    if (x + w > width) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    p.x = x + kPad;
    p.y = y + kPad;
    x += w;
    shelf = std::max(shelf, h);
  }
  int height = (y + shelf + 3) / 4 * 4;

  cairo_surface_t* atlas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(atlas);
  for (const Placed& p : placed) {
    cairo_save(cr);
    cairo_rectangle(cr, p.x, p.y, p.sheet->width, p.sheet->height);
    cairo_clip(cr);
    cairo_translate(cr, p.x, p.y);
    p.sheet->draw(cr, p.sheet->width, p.sheet->height);
    cairo_restore(cr);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
      return "drawing " + p.sheet->set + " failed: " + cairo_status_to_string(cairo_status(cr));
  }
  cairo_destroy(cr);
  cairo_surface_flush(atlas);
  auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(atlas));
  int stride = cairo_image_surface_get_stride(atlas) / 4;
  for (const Placed& p : placed) Extrude(px, stride, p.x, p.y, p.sheet->width, p.sheet->height);
  cairo_surface_mark_dirty(atlas);

  std::string png = dir + "/atlas.png";
  cairo_status_t st = cairo_surface_write_to_png(atlas, png.c_str());
  cairo_surface_destroy(atlas);
  if (st != CAIRO_STATUS_SUCCESS) return "cannot write " + png + ": " + cairo_status_to_string(st);

  // The index, sorted by set and index so that it reads (and diffs) well.
  std::map<std::pair<std::string, int>, const Placed*> order;
  for (const Placed& p : placed) order[{p.sheet->set, p.sheet->index}] = &p;
  std::ofstream index(dir + "/atlas.txt");
  index << "# The game's images in atlas.png: set index x y width height (pixels, y down)\n";
  index << "atlas atlas.png " << width << " " << height << "\n";
  for (auto& [key, p] : order)
    index << key.first << " " << key.second << " " << p->x << " " << p->y << " " << p->sheet->width
          << " " << p->sheet->height << "\n";
  if (!index) return "cannot write " + dir + "/atlas.txt";
  return "";
}

namespace {

// Draws `s` at `w` by `h` pixels into a PNG file at `path`.
std::string WritePng(const Sheet& s, int w, int h, const std::string& path) {
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(img);
  s.draw(cr, w, h);
  cairo_destroy(cr);
  cairo_status_t st = cairo_surface_write_to_png(img, path.c_str());
  cairo_surface_destroy(img);
  return st == CAIRO_STATUS_SUCCESS ? "" : "cannot write " + path;
}

}  // namespace

std::string WriteSheets(const Sheets& sheets, const std::string& dir) {
  for (const Sheet& s : sheets) {
    std::string path = dir + "/" + s.set + "-" + std::to_string(s.index) + ".png";
    if (std::string e = WritePng(s, s.width, s.height, path); !e.empty()) return e;
  }
  return "";
}

std::string WriteIcons(const Sheets& sheets, const std::string& dir) {
  auto logo = std::find_if(sheets.begin(), sheets.end(),
                           [](const Sheet& s) { return s.set == "logo" && s.index == 0; });
  if (logo == sheets.end()) return "no logo to make the icons of";
  for (int size : kIconSizes) {
    std::string path = dir + "/quintet-" + std::to_string(size) + ".png";
    if (std::string e = WritePng(*logo, size, size, path); !e.empty()) return e;
  }
  return "";
}

}  // namespace art
