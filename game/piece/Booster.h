// The two boosters, delete and bomb, as one button: for its price in diamonds,
// delete throws the waiting piece away and deals a new one, bomb turns it into a
// bomb. What each kind pays and does is one row of a table; the rest is shared.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "game/flow/RunningGame.h"
#include "game/flow/Switchable.h"

namespace quintet {

class GameData;
class newblock;

enum class BoosterKind : int { Delete, Bomb };

class Booster : public eng::ComponentOf<Booster>, public Switchable {
 public:
  BoosterKind kind = BoosterKind::Delete;

  // A press: pays and acts on the waiting piece, or shows what is missing.
  void SetAction();
  void Update() override;

 private:
  bool drawnDisabled = false;  // the scene draws the booster enabled
};

// The booster's price now.
int PriceOf(const GameData& data, BoosterKind kind);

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
