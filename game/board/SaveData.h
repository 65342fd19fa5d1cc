// The saved state: best score, diamonds, the board's cells, the game's score, the
// sound switch, the waiting piece, the booster prices and the highest value reached
// in the preference store.
#pragma once

#include <string>

#include "engine/component.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class SaveData : public eng::ComponentOf<SaveData> {
 public:
  int bestScore = 0;
  int diamond = 0;

  void Awake() override { RunningGame::Of(*this).saveData = this; }

  void SaveBestScore(int value);
  int LoadBestScore();
  void SaveDiamond(int value);
  int LoadDiamond();
  void SaveScore(int value);
  int LoadScore();
  void SaveSoundOn(bool on);
  bool LoadSoundOn();
  void SaveMaxData(int value);
  int LoadMaxData();
  void SaveDeletePrice(int value);
  int LoadDeletePrice();
  void SaveBoompPrice(int value);
  int LoadBoompPrice();
  // The waiting piece as newblock codes it; the key is absent before the first deal.
  void SavePiece(int code);
  bool HasPiece();
  int LoadPiece();
  void SaveBlock(int i, int value);
  int LoadBlock(int i);
  bool isHasBlock(int i);

  static std::string CellKey(int i) { return std::to_string(i); }
  static constexpr const char* kPieceKey = "piece";
};

}  // namespace quintet
