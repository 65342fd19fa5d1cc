// What the delete and bomb boosters share: the waiting piece they act on, and
// how they look while switched off.
#pragma once

#include "engine/object.h"

namespace quintet {

class newblock;

// The piece a booster may act on, or null when a press must do nothing: while
// the new piece still grows in, a second quick tap would throw away the piece
// that the first tap has just paid for.
newblock* BoosterPiece();

// Draws a booster with its price tag dimmed while it is disabled. `drawnDisabled`
// remembers what was drawn last, so that only a change touches the sprites.
void ShowBoosterEnabled(eng::Object& button, bool disabled, bool& drawnDisabled);

}  // namespace quintet
