// What the delete and bomb boosters share: the waiting piece they act on, and
// how they look while switched off.
#pragma once

#include <string>

#include "engine/object.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class newblock;

// The piece a booster may act on, or null when a press must do nothing: while
// the new piece still grows in, a second quick tap would throw away the piece
// that the first tap has just paid for.
newblock* BoosterPiece(const RunningGame& game);

// Draws a booster with its price tag dimmed while it is disabled. `drawnDisabled`
// remembers what was drawn last, so that only a change touches the sprites.
void ShowBoosterEnabled(eng::Object& button, bool disabled, bool& drawnDisabled);

// Before the not-enough screen: writes under its hint what the booster costs and
// how many diamonds are missing ("Bomb costs 200, 50 more needed").
void ShowShortfall(const RunningGame& game, const char* booster, int price, int diamonds);
// That line as the hint shows it now.
std::string ShortfallText(const RunningGame& game);

}  // namespace quintet
