#include "game/board/SaveData.h"

#include "engine/store.h"

namespace quintet {

SaveData* SaveData::inst = nullptr;

void SaveData::SaveBestScore(int value) {
  bestScore = value;
  eng::Prefs::SetInt("bestScore", value);
}

int SaveData::LoadBestScore() {
  bestScore = eng::Prefs::GetInt("bestScore", 0);
  return bestScore;
}

void SaveData::SaveDiamond(int value) {
  diamond = value;
  eng::Prefs::SetInt("diamond", value);
}

int SaveData::LoadDiamond() {
  diamond = eng::Prefs::GetInt("diamond", 0);
  return diamond;
}

void SaveData::SaveBlock(int i, int value) { eng::Prefs::SetInt(CellKey(i), value); }

int SaveData::LoadBlock(int i) { return eng::Prefs::GetInt(CellKey(i), 0); }

bool SaveData::isHasBlock(int i) { return eng::Prefs::HasKey(CellKey(i)); }

}  // namespace quintet
