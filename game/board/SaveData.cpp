/*
 * Reads and writes the game's numbers in the engine's store, one key for each number and the
 * cell's index as the key for a cell. Scores, diamonds, prices, the highest value and the sound
 * switch are checked on loading; a bad one is logged and replaced in the result, while the store
 * keeps it until the next save. Cells and the piece come back as stored, so their reader has to
 * check them.
 */
#include "game/board/SaveData.h"

#include <climits>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/store.h"
#include "game/board/GameData.h"
#include "game/board/board_geometry.h"

namespace quintet {

namespace {

// A number of the game that is never below `least` (nor above `most`); a stored one
// outside loads as `fallback`, with one line. An absent key loads as `fallback`.
int StoredInRange(eng::Engine& engine, const char* key, int least, int most, int fallback,
                  const char* outside) {
  // The fallback has to lie within least and most itself, or an absent key would be reported as a
  // bad value.
  int stored = engine.store().Get(key, fallback);
  if (stored >= least && stored <= most) return stored;
  engine.log().Error(std::string("Saved \"") + key + "\" holds " + std::to_string(stored) + ", " +
                     outside + "; it loads as " + std::to_string(fallback) + ".");
  return fallback;
}

// The scores and the diamonds are never below 0.
int StoredCount(eng::Engine& engine, const char* key) {
  return StoredInRange(engine, key, 0, INT_MAX, 0, "which is below 0");
}

}  // namespace

void SaveData::SaveBestScore(int value) {
  // The member is a copy of the stored number, and both change together here; LoadBestScore
  // refreshes it from the store.
  bestScore = value;
  engine().store().Set("bestScore", value);
}

int SaveData::LoadBestScore() {
  bestScore = StoredCount(engine(), "bestScore");
  return bestScore;
}

void SaveData::SaveDiamond(int value) {
  diamond = value;
  engine().store().Set("diamond", value);
}

int SaveData::LoadDiamond() {
  diamond = StoredCount(engine(), "diamond");
  return diamond;
}

void SaveData::SaveScore(int value) {
  engine().store().Set("score", value);
}

int SaveData::LoadScore() {
  return StoredCount(engine(), "score");
}

void SaveData::SaveSoundOn(bool on) {
  engine().store().Set("soundOn", on ? 1 : 0);
}

// Sound is on unless the switch was stored as off.
bool SaveData::LoadSoundOn() {
  // The default of 1 makes an absent key pass the check below without an error line.
  int stored = engine().store().Get("soundOn", 1);
  if (stored == 0 || stored == 1) return stored == 1;
  engine().log().Error("Saved \"soundOn\" holds " + std::to_string(stored) +
                       ", which is neither 1 nor 0; sound starts on.");
  return true;
}

void SaveData::SaveMaxData(int value) {
  engine().store().Set("maxData", value);
}

int SaveData::LoadMaxData() {
  // Accepts 2 to 7; a stored 8, the bomb's code, is logged and loads as 2.
  return StoredInRange(engine(), "maxData", GameData::kFirstMaxData, kTopValue,
                       GameData::kFirstMaxData, "which is no value a game reaches");
}

void SaveData::SaveDeletePrice(int value) {
  engine().store().Set("deletePrice", value);
}

int SaveData::LoadDeletePrice() {
  // There is no upper limit short of INT_MAX, because a price that keeps rising is held there and
  // must still load.
  return StoredInRange(engine(), "deletePrice", GameData::defaultDeletePrice, INT_MAX,
                       GameData::defaultDeletePrice, "which is below the first price");
}

void SaveData::SaveBoompPrice(int value) {
  engine().store().Set("boompPrice", value);
}

int SaveData::LoadBoompPrice() {
  return StoredInRange(engine(), "boompPrice", GameData::defaultBoompPrice, INT_MAX,
                       GameData::defaultBoompPrice, "which is below the first price");
}

void SaveData::SavePiece(int code) {
  engine().store().Set(kPieceKey, code);
}

bool SaveData::HasPiece() {
  return engine().store().Has(kPieceKey);
}

int SaveData::LoadPiece() {
  // Gives 0 for an absent key, so ask HasPiece first to tell that from a stored 0.
  return engine().store().Get(kPieceKey, 0);
}

void SaveData::SaveBlock(int i, int value) {
  engine().store().Set(CellKey(i), value);
}

int SaveData::LoadBlock(int i) {
  // May return a pending code such as 53; KeshBlock::LoadedValue turns it into 3.
  return engine().store().Get(CellKey(i), 0);
}

bool SaveData::isHasBlock(int i) {
  return engine().store().Has(CellKey(i));
}

}  // namespace quintet
