#include "game/board/SaveData.h"

#include <climits>

#include "engine/log.h"
#include "engine/store.h"
#include "game/board/GameData.h"
#include "game/board/board_geometry.h"

namespace quintet {

namespace {

// A number of the game that is never below `least` (nor above `most`); a stored one
// outside loads as `fallback`, with one line. An absent key loads as `fallback`.
int StoredInRange(const char* key, int least, int most, int fallback, const char* outside) {
  int stored = eng::Prefs::GetInt(key, fallback);
  if (stored >= least && stored <= most) return stored;
  eng::Log::Error(std::string("Saved \"") + key + "\" holds " + std::to_string(stored) + ", " +
                  outside + "; it loads as " + std::to_string(fallback) + ".");
  return fallback;
}

// The scores and the diamonds are never below 0.
int StoredCount(const char* key) {
  return StoredInRange(key, 0, INT_MAX, 0, "which is below 0");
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

void SaveData::SaveMaxData(int value) {
  eng::Prefs::SetInt("maxData", value);
}

int SaveData::LoadMaxData() {
  return StoredInRange("maxData", GameData::kFirstMaxData, kTopValue, GameData::kFirstMaxData,
                       "which is no value a game reaches");
}

void SaveData::SaveDeletePrice(int value) {
  eng::Prefs::SetInt("deletePrice", value);
}

int SaveData::LoadDeletePrice() {
  return StoredInRange("deletePrice", GameData::defaultDeletePrice, INT_MAX,
                       GameData::defaultDeletePrice, "which is below the first price");
}

void SaveData::SaveBoompPrice(int value) {
  eng::Prefs::SetInt("boompPrice", value);
}

int SaveData::LoadBoompPrice() {
  return StoredInRange("boompPrice", GameData::defaultBoompPrice, INT_MAX,
                       GameData::defaultBoompPrice, "which is below the first price");
}

void SaveData::SavePiece(int code) {
  eng::Prefs::SetInt(kPieceKey, code);
}

bool SaveData::HasPiece() {
  return eng::Prefs::HasKey(kPieceKey);
}

int SaveData::LoadPiece() {
  return eng::Prefs::GetInt(kPieceKey, 0);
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
