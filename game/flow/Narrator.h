// Says what a sighted player sees change, for a screen reader: the screen that
// comes up, each move's merges and score, the piece dealt, the diamonds and the
// booster prices. It only watches the game; it changes nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "game/flow/EGameState.h"

namespace quintet {

class newblock;

class Narrator : public eng::ComponentOf<Narrator> {
 public:
  void Start() override;
  void Update() override;

  // "three 2s into a 3", "three 7s exploded" or "the bomb exploded", with the
  // cells the explosion cleared around it when `cleared` is not negative.
  static std::string StepText(int value, int cells, int cleared = -1);

 private:
  struct Step {
    int value, cells;  // cells 0: a bomb
    int cleared = -1;  // the cells its explosion cleared around it
  };
  void SayScreen(EGameState from, EGameState to);
  void WatchMove(EGameState to);
  void WatchPiece(EGameState state);
  void WatchNumbers();
  int NextExplosionCleared();

  EGameState state_ = EGameState::None;
  int pointCount_ = 0;
  std::vector<Step> steps_;
  size_t explosionsSeen_ = 0;  // of the move being revealed
  bool soundOn_ = true;
  std::string piece_;  // the piece last said, by its cells
  // The piece's cells when piece_ was last made from them: while they are the
  // same, so is piece_, and no text is made.
  struct PieceCell {
    const eng::Object* object;
    bool number;
    int value;  // 0 for a cell that shows no number
    bool operator==(const PieceCell&) const = default;
  };
  std::vector<PieceCell> pieceCells_;
  bool pieceCellsKnown_ = false;
  bool SamePieceCells(const newblock& piece);
  bool shopOpen_ = false;
  int diamond_ = 0, deletePrice_ = 0, boompPrice_ = 0;
  int bestAtStart_ = 0;  // the best score before this game
};

}  // namespace quintet
