// The game's colours. The values 1 to 7 step down in lightness as they rise, so
// that they stay apart for every kind of colour vision; the numeral says the
// value in any case. 7, the top level, is the darkest: a deep teal, the far side
// of the colour wheel from 1's yellow.
#pragma once

#include "tools/art/paint.h"

namespace art {

// The camera's background, (27, 25, 28).
inline const Rgb kBackground = Hex(0x1b191c);
inline const Rgb kInk = Hex(0x2a2431);    // dark numerals and outlines
inline const Rgb kPaper = Hex(0xfffaf2);  // light numerals and icons
inline const Rgb kPanel = Hex(0x342e3c);
inline const Rgb kPanelEdge = Hex(0x5b5068);
inline const Rgb kPill = Hex(0x231f28);  // hints, price tags and the diamond counter
inline const Rgb kGold = Hex(0xffc93d);
inline const Rgb kDiamond = Hex(0x4fd8f7);

// Tile colour of value v, 1 to 7 (7 is the base of the shimmering top level).
inline Rgb ValueColor(int v) {
  static const unsigned kColors[8] = {0x888888, 0xffe15c, 0x8edc5a, 0xff9040,
                                      0x3a9ae8, 0xe0457a, 0x6c48d8, 0x0e5a66};
  return Hex(kColors[v >= 1 && v <= 7 ? v : 0]);
}

// Whether the numeral on value v is dark (on the light tiles) or light.
inline bool DarkNumeral(int v) {
  return v <= 3;
}

}  // namespace art
