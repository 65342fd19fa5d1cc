// The light look: the same screens for a light room. The art is drawn for a dark
// background; its plain surfaces (the board, the panels, the pills the art tool
// marks) are given light copies, painted from their description with each of
// its colours mapped here, and the colours the scene sets (the background,
// backdrops, tints and texts) are mapped here as each draw list is built. Surfaces keep their order
// of light where it makes the shapes: a panel or a pill stands out lighter than the background, a
// panel's edge darker, its light still from above; coloured faces, tiles and icons are left as they
// are.
#pragma once

#include <cstddef>

#include "engine/math.h"

namespace eng {

struct DrawList;

// The prefix of the set of a light copy among the art's images: "light:board".
inline constexpr const char* kLightCopy = "light:";

// The light look of one colour of a dark surface (its alpha is kept).
Color LightSurface(Color c);
// The light look of a text drawn on the dark surfaces: pale texts turn dark,
// bright coloured ones deeper.
Color LightText(Color c);
// LightSurface on `count` colours of the art's description, RGBA bytes in place
// (their alpha kept); with `ink`, LightText (a pale mark drawn over the
// surfaces). Both front ends map the description's colours through it.
void LightenColours(unsigned char* rgba, size_t count, bool ink = false);
// The list in the light look: its background, ramps, tints and texts (but texts
// on a coloured face) mapped, and `light` set so that renderers draw the light
// copies of the images that have one.
void Lighten(DrawList& list);

}  // namespace eng
