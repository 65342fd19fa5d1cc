// The saved state: best score, diamonds, the board's cells, the game's score and the
// sound switch in the preference store.
#pragma once

#include <string>

#include "engine/component.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class SaveData : public eng::ComponentOf<SaveData> {
 public:
  static SaveData* GetInst() { return InstanceOf(&RunningGame::saveData); }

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
  void SaveBlock(int i, int value);
  int LoadBlock(int i);
  bool isHasBlock(int i);

  static std::string CellKey(int i) { return std::to_string(i); }
};

}  // namespace quintet
