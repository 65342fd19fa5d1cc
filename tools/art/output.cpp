/*
 * Turns the list of sheets into files, and draws the logo as icons. A sheet carries a painter that
 * works at any size, which is used in two ways: the description records the painter's operations
 * as text, while the PNG writers run it on a cairo image. Functions here return an empty string on
 * success and otherwise a message, stopping at the first failure and leaving what was already
 * written in place.
 */
#include "tools/art/output.h"

#include <fstream>
#include <map>
#include <set>

#include "scene/art.h"
#include "tools/art/record.h"

namespace art {

std::string WriteDescriptions(const Sheets& sheets, const std::string& dir) {
  std::ofstream out(dir + "/art.txt");
  out << "# How to paint each image of the game: a line '= SET INDEX WIDTH HEIGHT',\n"
         "# then its operations (tools/art/record.h), or its layers as lines 'U SET\n"
         "# INDEX', each image painted scaled to this one's rectangle. Last, lines\n"
         "# 'light SET INDEX' (or 'light SET INDEX ink') name the images that the\n"
         "# light look paints again with each colour mapped (engine/light_look.h).\n";
  // Sorted by set and index so that the description reads (and diffs) well.
  std::map<std::pair<std::string, int>, const Sheet*> order;
  // The map holds pointers into `sheets`, which must not change while they are in use. A second
  // image with the same set and index is an error, since layers and light lines refer to images by
  // that pair.
  for (const Sheet& s : sheets)
    if (!order.insert({{s.set, s.index}, &s}).second)
      return "two images are named " + s.set + " " + std::to_string(s.index);
  // Checked only once all names are known, because a layer may come later in the list than the
  // image that uses it: cell 2 is added before tile 0 and numeral 0.
  for (const Sheet& s : sheets)
    for (const auto& [set, index] : s.layers)
      if (!order.count({set, index}))
        return s.set + " " + std::to_string(s.index) + " is made of " + set + " " +
               std::to_string(index) + ", which no image is";
  for (auto& [key, s] : order) {
    out << "= " << s->set << " " << s->index << " " << s->width << " " << s->height << "\n";
    // A layered image is described by its layers alone, bottom one first, and its own painter is
    // not recorded.
    if (!s->layers.empty()) {
      for (const auto& [set, index] : s->layers) out << "U " << set << " " << index << "\n";
      continue;
    }
    std::string error;
    // The lambda captures nothing and gets its sheet through the void pointer. The const_cast only
    // serves that pointer's type; the lambda casts back to const.
    out << Record(
        s->width, s->height,
        [](void* sheet, cairo_t* cr, double w, double h) {
          static_cast<const Sheet*>(sheet)->draw(cr, w, h);
        },
        const_cast<Sheet*>(s), &error);
    if (!error.empty())
      return s->set + " " + std::to_string(s->index) + " cannot be described: " + error;
  }
  for (const quintet::art::LightImage& light : quintet::art::kLightImages) {
    if (!order.count({light.set, light.index}))
      return std::string("the light look names ") + light.set + " " + std::to_string(light.index) +
             ", which no image is";
    out << "light " << light.set << " " << light.index << (light.ink ? " ink" : "") << "\n";
  }
  // A stream that failed to open stays failed, so one test here serves for all the lines above.
  if (!out) return "cannot write " + dir + "/art.txt";
  return "";
}

namespace {

// Draws `s` at `w` by `h` pixels into a PNG file at `path`.
std::string WritePng(const Sheet& s, int w, int h, const std::string& path) {
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(img);
  // The size comes from the arguments, not from the sheet, which lets one logo serve every icon
  // size.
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

// Width and height are 0 because WritePng never reads them. The two logos stay out of the Sheets
// list, where their shared name would count as a duplicate.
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
  // The two icons of 512 pixels differ only in the logo they point to.
  for (const auto& icon : kIcons) {
    if (std::string e = WritePng(icon.logo, icon.size, icon.size, dir + "/" + icon.name);
        !e.empty())
      return e;
  }
  return "";
}

}  // namespace art
