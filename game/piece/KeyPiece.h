// The piece played by keys: the arrows carry it over the board one cell at a
// time, R turns it, Enter or Space drops it where it stands, Backspace sends it
// home. Every move goes through the piece's own rules: a turn is a tap on it and a
// drop is a release over the board, so a drop the preview refuses sends it home.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/focus.h"
#include "engine/object.h"
#include "game/flow/EGameState.h"

namespace quintet {

class newblock;

class KeyPiece : public eng::ComponentOf<KeyPiece>, public eng::KeyHandler {
 public:
  // Carried onto the board by keys and still standing there.
  bool placed = false;
  // The board cell under the piece's first numeral while it is placed.
  int cellX = 2, cellY = 2;
  // A drop asked for while the piece turns, made once the turn is done.
  bool dropPending = false;

  void Update() override;
  bool OnKey(int key) override;
  bool TakesFocus() const override;

  // "1 and 2", "3" or "a bomb": the piece's numerals in child order.
  static std::string Values(const newblock& piece);

 private:
  newblock* Piece() const;
  bool Turning() const;
  // Turning, or with turns still to make.
  bool Busy() const;
  void Carry(int dx, int dy);
  void Turn();
  void Drop();
  void GoHome();
  // Keeps cellX and cellY where every numeral stands on the board once the piece
  // has finished its turn.
  void Clamp();
  // Puts the first numeral on its cell and runs the preview there.
  void Pin();
  void SayPlace();

  bool sayWhenTurned_ = false;
  int turnsQueued_ = 0;  // presses of R during a turn, each a turn still to make
  eng::ObjectRef preview_;
};

}  // namespace quintet
