// What the builders share: the sprite an object is given, and the world size of
// a board cell, by which the board, the piece and the effects are measured.
#pragma once

#include "engine/object.h"
#include "engine/sprite.h"
#include "game/board/board_geometry.h"

namespace quintet {

// The width of a board cell, and the distance between cell centres, in world units.
inline constexpr float kCellSize = kCellPitch;

// Gives `o` a sprite of image {set, index}, `w` by `h` local units.
inline eng::Sprite* AddSprite(eng::Object* o, const char* set, int index, float w, float h) {
  auto* s = o->AddComponent<eng::Sprite>();
  s->image = {set, index};
  s->width = w;
  s->height = h;
  return s;
}

}  // namespace quintet
