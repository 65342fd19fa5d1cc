// How large each set is drawn. A 430-point phone at 3 pixels a point shows the
// 1080-pixel-wide logical screen at 1.19 device pixels per logical pixel; the
// images that stay on screen are drawn at that density or a little above (a
// board cell, 168 logical pixels, is about 200 device pixels there). The
// effects that only flash by (merge chips, cross-fades, blasts, rings) keep
// their size: the download budget needs the bytes more than they do.
#include <cmath>
#include <map>
#include <string>

#include "tools/art/sheet.h"

namespace art {

void ScaleForDensity(Sheets& sheets) {
  static const std::map<std::string, double> kScale = {
      {"cell", 1.9},   {"tile", 1.9},       {"numeral", 1.9}, {"board", 4.1},    {"rotateguide", 3},
      {"logo", 2.0},   {"panel", 1.3},      {"hint", 1.8},    {"icon", 1.3},     {"pricetag", 1.2},
      {"button", 1.6}, {"crossfade", 0.75}, {"blast", 0.75},  {"cleared", 0.75}, {"flyaway", 0.75},
      {"chip", 0.75},  {"ring", 0.75},
  };
  for (Sheet& s : sheets) {
    auto it = kScale.find(s.set);
    if (it == kScale.end()) continue;
    s.width = static_cast<int>(std::lround(s.width * it->second));
    s.height = static_cast<int>(std::lround(s.height * it->second));
  }
}

}  // namespace art
