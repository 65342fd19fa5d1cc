#include "tools/art/atlas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "scene/art.h"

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

namespace {

// The pictures of the atlas, in the order of the index, and the images each
// holds: whole sets ("button") or single images ("button 5"). The first holds
// what the logo screen shows (the logo and the sound switch), so that the
// browser can draw it while the others load. Each picture is stored with a palette of its own
// (tools/make_assets.sh), so the images that share colours go together: the
// buttons with the white glyphs and the title; the cells, tiles and numerals
// with the effects drawn in their colours (the browser draws a numbered cell as
// its tile and numeral: in one palette, their shadows keep the cell's colours);
// the panels, the board and the hints, made of few flat colours, in the rest. The simulated ads'
// images keep every colour: their white square, tinted to any colour, must stay white.
struct Page {
  const char* file;
  std::set<std::string> images;  // none: every image no other picture takes
};
const Page kPages[] = {
    {"logo.png", {"logo", "button 5", "button 6"}},
    {"atlas.png", {}},
    {"buttons.png", {"button", "pricetag", "icon", "title"}},
    {"pieces.png",
     {"cell", "tile", "numeral", "flyaway", "crossfade", "blast", "cleared", "chip", "ring",
      "blastmark"}},
    {"ads.png", {"ad"}},
};

size_t PageOf(const Sheet& s) {
  for (size_t i = 0; i < std::size(kPages); ++i)
    if (kPages[i].images.count(s.set + " " + std::to_string(s.index))) return i;
  for (size_t i = 0; i < std::size(kPages); ++i)
    if (kPages[i].images.count(s.set)) return i;
  return 1;
}

// Shelf packing, tallest first; returns the height of the picture.
int Pack(std::vector<Placed>& placed, int width, std::string* error) {
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    if (a.sheet->height != b.sheet->height) return a.sheet->height > b.sheet->height;
    return a.sheet->width > b.sheet->width;
  });
  int x = 0, y = 0, shelf = 0;
  for (Placed& p : placed) {
    int w = p.sheet->width + 2 * kPad, h = p.sheet->height + 2 * kPad;
    if (w > width) *error = "the image " + p.sheet->set + " is wider than the atlas";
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
  return (y + shelf + 3) / 4 * 4;
}

// Draws the placed sheets into a `width` by `height` picture at `path`.
std::string DrawPage(const std::vector<Placed>& placed, int width, int height,
                     const std::string& path) {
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
  cairo_status_t st = cairo_surface_write_to_png(atlas, path.c_str());
  cairo_surface_destroy(atlas);
  if (st != CAIRO_STATUS_SUCCESS) return "cannot write " + path + ": " + cairo_status_to_string(st);
  return "";
}

}  // namespace

std::string WriteAtlas(const Sheets& sheets, const std::string& dir, int width) {
  std::set<std::pair<std::string, int>> seen;
  for (const Sheet& s : sheets)
    if (!seen.insert({s.set, s.index}).second)
      return "two images are named " + s.set + " " + std::to_string(s.index);
  std::string layered;
  for (const Sheet& s : sheets) {
    if (s.layers.empty()) continue;
    layered += "compose " + s.set + " " + std::to_string(s.index);
    for (const auto& [set, index] : s.layers) {
      if (!seen.count({set, index}))
        return s.set + " " + std::to_string(s.index) + " is made of " + set + " " +
               std::to_string(index) + ", which no image is";
      layered += " " + set + " " + std::to_string(index);
    }
    layered += "\n";
  }

  std::ofstream index(dir + "/atlas.txt");
  index << "# The game's images: each picture's line 'atlas FILE WIDTH HEIGHT', then its\n"
           "# images as set index x y width height (pixels, y down). The first picture\n"
           "# holds what the logo screen shows. Then lines 'compose SET INDEX' and the\n"
           "# SET INDEX of its layers: the browser's pictures leave that image out, and\n"
           "# it is drawn from its layers, in order, each scaled to its rectangle.\n"
           "# Lines 'light SET INDEX' name the images that the light look draws from\n"
           "# a light copy, which the game makes of them when it loads them.\n";
  for (size_t page = 0; page < std::size(kPages); ++page) {
    std::vector<Placed> placed;
    for (const Sheet& s : sheets)
      if (PageOf(s) == page) placed.push_back({&s});
    if (placed.empty()) continue;
    std::string error;
    // A picture no wider than it needs: the logo's alone is small.
    int wide = 0;
    for (const Placed& p : placed) wide += p.sheet->width + 2 * kPad;
    int w = std::min(width, (wide + 3) / 4 * 4);
    int height = Pack(placed, w, &error);
    if (!error.empty()) return error;
    if (std::string e = DrawPage(placed, w, height, dir + "/" + kPages[page].file); !e.empty())
      return e;
    // Sorted by set and index so that the index reads (and diffs) well.
    std::map<std::pair<std::string, int>, const Placed*> order;
    for (const Placed& p : placed) order[{p.sheet->set, p.sheet->index}] = &p;
    index << "atlas " << kPages[page].file << " " << w << " " << height << "\n";
    for (auto& [key, p] : order)
      index << key.first << " " << key.second << " " << p->x << " " << p->y << " "
            << p->sheet->width << " " << p->sheet->height << "\n";
  }
  index << layered;
  for (const quintet::art::LightImage& light : quintet::art::kLightImages) {
    if (!seen.count({light.set, light.index}))
      return std::string("the light look names ") + light.set + " " + std::to_string(light.index) +
             ", which no image is";
    index << "light " << light.set << " " << light.index << (light.ink ? " ink" : "") << "\n";
  }
  if (!index) return "cannot write " + dir + "/atlas.txt";
  return "";
}

std::string WriteBrowserPictures(const std::string& dir, const std::string& browserDir) {
  std::ifstream index(dir + "/atlas.txt");
  if (!index) return "cannot read " + dir + "/atlas.txt";
  struct Rect {
    std::string picture;
    int x = 0, y = 0, w = 0, h = 0;
  };
  std::map<std::pair<std::string, int>, Rect> rects;
  std::map<std::string, std::vector<Rect>> leftOut;  // by picture
  std::string line, picture;
  while (std::getline(index, line)) {
    std::istringstream words(line);
    std::string head;
    int i = 0;
    if (!(words >> head) || head[0] == '#') continue;
    if (head == "atlas") {
      words >> picture;
    } else if (head == "compose") {
      std::string set;
      words >> set >> i;
      auto it = rects.find({set, i});
      if (it == rects.end()) return "atlas.txt composes " + line.substr(8) + ", which it lacks";
      leftOut[it->second.picture].push_back(it->second);
    } else {
      Rect r{picture};
      if (words >> i >> r.x >> r.y >> r.w >> r.h) rects[{head, i}] = r;
    }
  }
  for (const auto& [file, images] : leftOut) {
    cairo_surface_t* img = cairo_image_surface_create_from_png((dir + "/" + file).c_str());
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(img);
      return "cannot read " + dir + "/" + file;
    }
    cairo_t* cr = cairo_create(img);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // With the edge that the packing copied around the image.
    for (const Rect& r : images) cairo_rectangle(cr, r.x - 1, r.y - 1, r.w + 2, r.h + 2);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::string path = browserDir + "/" + file;
    cairo_status_t st = cairo_surface_write_to_png(img, path.c_str());
    cairo_surface_destroy(img);
    if (st != CAIRO_STATUS_SUCCESS) return "cannot write " + path;
  }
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

namespace {

const Sheet kFramedLogo{"logo", 0, 0, 0, [](cairo_t* cr, double w, double) { DrawLogo(cr, w); }};
// A mask may cut all but the middle circle of 80% of the side: the tiles stay
// inside it. iPhones take it too, as a full square whose corners they round.
const Sheet kFullSquareLogo{"logo", 0, 0, 0,
                            [](cairo_t* cr, double w, double) { DrawLogo(cr, w, 0.84); }};

}  // namespace

std::string WriteIcons(const std::string& dir) {
  for (int size : kIconSizes) {
    std::string path = dir + "/quintet-" + std::to_string(size) + ".png";
    if (std::string e = WritePng(kFramedLogo, size, size, path); !e.empty()) return e;
  }
  return "";
}

std::string WritePageIcons(const std::string& dir) {
  const struct {
    const char* name;
    int size;
    const Sheet& logo;
  } kIcons[] = {
      {"icon-32.png", 32, kFramedLogo},
      {"icon-192.png", 192, kFramedLogo},
      {"icon-512.png", 512, kFramedLogo},
      {"maskable-512.png", 512, kFullSquareLogo},
  };
  for (const auto& icon : kIcons) {
    if (std::string e = WritePng(icon.logo, icon.size, icon.size, dir + "/" + icon.name);
        !e.empty())
      return e;
  }
  return "";
}

}  // namespace art
