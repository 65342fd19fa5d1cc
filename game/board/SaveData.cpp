#include "game/board/SaveData.h"

#include "engine/log.h"
#include "engine/store.h"

namespace quintet {

namespace {

// The scores and the diamonds are never below 0; a stored count that is loads
// as 0, with one line.
int StoredCount(const char* key) {
  int stored = eng::Prefs::GetInt(key, 0);
  if (stored >= 0) return stored;
  eng::Log::Error(std::string("Saved \"") + key + "\" holds " + std::to_string(stored) +
                  ", which is below 0; it loads as 0.");
  return 0;
}

}  // namespace

void SaveData::SaveBestScore(int value) {
  bestScore = value;
  eng::Prefs::SetInt("bestScore", value);
}

int SaveData::LoadBestScore() {
  bestScore = StoredCount("bestScore");
  return bestScore;
}

void SaveData::SaveDiamond(int value) {
  diamond = value;
  eng::Prefs::SetInt("diamond", value);
}

int SaveData::LoadDiamond() {
  diamond = StoredCount("diamond");
  return diamond;
}

void SaveData::SaveScore(int value) {
  eng::Prefs::SetInt("score", value);
}

int SaveData::LoadScore() {
  return StoredCount("score");
}

void SaveData::SaveSoundOn(bool on) {
  eng::Prefs::SetInt("soundOn", on ? 1 : 0);
}

// Sound is on unless the switch was stored as off.
bool SaveData::LoadSoundOn() {
  int stored = eng::Prefs::GetInt("soundOn", 1);
  if (stored == 0 || stored == 1) return stored == 1;
  eng::Log::Error("Saved \"soundOn\" holds " + std::to_string(stored) +
                  ", which is neither 1 nor 0; sound starts on.");
  return true;
}

void SaveData::SaveBlock(int i, int value) {
  eng::Prefs::SetInt(CellKey(i), value);
}

int SaveData::LoadBlock(int i) {
  return eng::Prefs::GetInt(CellKey(i), 0);
}

bool SaveData::isHasBlock(int i) {
  return eng::Prefs::HasKey(CellKey(i));
}

}  // namespace quintet
