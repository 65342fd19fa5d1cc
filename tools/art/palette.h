// The game's colours. The values 1 to 7 step down in lightness as they rise, so
// that they stay apart for every kind of colour vision; the numeral says the
// value in any case. 7, the top level, is the darkest: a deep teal, the far side
// of the colour wheel from 1's yellow.
#pragma once

#include "tools/art/rgb.h"

namespace art {

// The camera's background, (27, 25, 28).
inline const Rgb kBackground = Hex(0x1b191c);
inline const Rgb kInk = Hex(0x2a2431);    // dark numerals and outlines
inline const Rgb kPaper = Hex(0xfffaf2);  // light numerals and icons
inline const Rgb kPanel = Hex(0x342e3c);
inline const Rgb kPanelEdge = Hex(0x5b5068);
inline const Rgb kPill = Hex(0x231f28);  // hints, price tags and the diamond counter
inline const Rgb kGold = Hex(0xffc93d);
// An empty cell, a hollow in the board: its ramp from top to bottom.
inline const Rgb kCellTop = Hex(0x2a2530), kCellBottom = Hex(0x342e3b);
inline const Rgb kDiamond = Hex(0x4fd8f7);
// The bomb's tile, and the darkest of its round body, which stands on it as a
// numeral does.
inline const Rgb kBombTile = Hex(0xd3cadf);
inline const Rgb kBombBody = Hex(0x1a171f);

// The bomb's value code in the pictures: its tile and its "numeral".
inline constexpr int kBombPicture = 8;

// Tile colour of value v, 1 to 7 (7 is the base of the shimmering top level), or
// the bomb's for 8.
inline Rgb ValueColor(int v) {
  static const unsigned kColors[8] = {0x888888, 0xffe743, 0xa5e594, 0xff8f3e,
                                      0x1a90ce, 0xf0456c, 0x6c48d8, 0x0e5a66};
  if (v == kBombPicture) return kBombTile;
  return Hex(kColors[v >= 1 && v <= 7 ? v : 0]);
}

// The top level's face is a sweep over three colours, its lightest first.
inline const Rgb kTopLevelFace[3] = {Hex(0x217885), Hex(0x0d5966), Hex(0x173d6b)};

// The flat face of a tile, a little lighter than its colour; its numeral stands on it.
inline Rgb TileFace(int v) {
  return Shade(ValueColor(v), 0.06);
}

// Whether the numeral on value v is dark (on the light tiles) or light.
inline bool DarkNumeral(int v) {
  return v <= 3;
}

// The numeral's colour on value v, or the bomb's body.
inline Rgb NumeralColor(int v) {
  return v == kBombPicture ? kBombBody : DarkNumeral(v) ? kInk : kPaper;
}

}  // namespace art
