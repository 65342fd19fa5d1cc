// The saved state: best score, diamonds and the 25 cells in the preference store.
#pragma once

#include <string>

#include "engine/component.h"

namespace quintet {

class SaveData : public eng::ComponentOf<SaveData> {
 public:
  static SaveData* inst;
  static SaveData* GetInst() { return inst; }

  int bestScore = 0;
  int diamond = 0;

  void Awake() override { inst = this; }

  void SaveBestScore(int value);
  int LoadBestScore();
  void SaveDiamond(int value);
  int LoadDiamond();
  void SaveBlock(int i, int value);
  int LoadBlock(int i);
  bool isHasBlock(int i);

  static std::string CellKey(int i) { return std::to_string(i); }
};

}  // namespace quintet
