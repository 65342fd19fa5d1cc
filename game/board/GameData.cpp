/*
 * Holds the running game's numbers and keeps the save and the labels in step with them. Most
 * setters store the value in memory, hand it to SaveData if there is one, and refresh a label
 * where they have one. Start loads through these same setters, so loaded values are written back.
 * The diamond label is the exception: it waits for ProcessDiamond.
 */
#include "game/board/GameData.h"

#include <climits>
#include <cstdint>
#include <string>

#include "engine/sprite.h"
#include "game/board/SaveData.h"
#include "game/core/game.h"
#include "game/effects/DiamondAddCount.h"
#include "game/flow/GameObjectManager.h"
#include "game/piece/BoosterPrice.h"

namespace quintet {

namespace {

// A missing object or one without a Label is skipped, so values can be set before their labels
// exist.
void ShowNumber(eng::Object* labelObject, int value) {
  if (!labelObject) return;
  if (auto* label = labelObject->GetComponent<eng::Label>()) label->text = std::to_string(value);
}

GameObjectManager* Reg(const GameData& data) {
  return GameOf(data).gameObjectManager;
}

}  // namespace

int GameData::SatAdd(int a, int b) {
  return core::SatAdd(a, b);
}
int GameData::SatMul(int a, int b) {
  return core::SatMul(a, b);
}

void GameData::Awake() {
  RunningGame::Of(*this).gameData = this;
  ResetData();
  // Assigned directly, because SetMaxData would overwrite the saved value before Start has loaded
  // it.
  maxData = kFirstMaxData;
}

void GameData::Start() {
  SaveData* save = GameOf(*this).saveData;
  // The best score must be in place before SetScore, which compares against it. With a saved best
  // of 500 and a score of 620, SetScore raises the best to 620 and the later SetMaxScore keeps
  // that.
  maxScore = save ? save->LoadBestScore() : 0;
  // The game goes on where it was left: its score and the sound switch come back.
  SetScore(save ? save->LoadScore() : 0);
  SetMaxScore(maxScore);
  SetSoundOn(save ? save->LoadSoundOn() : true);
  diamond = save ? save->LoadDiamond() : 0;
  SetDiamond(diamond);
  // The waiting piece's values, and the prices, are the game's too; a store from
  // before they were kept starts them as a new game does.
  // Stored again, as the scores are, so that the store holds the whole game.
  SetMaxData(save ? save->LoadMaxData() : kFirstMaxData);
  SetDeletePrice(save ? save->LoadDeletePrice() : defaultDeletePrice);
  SetBoompPrice(save ? save->LoadBoompPrice() : defaultBoompPrice);
  // One off the count, so that the first frame writes the label.
  nowDiamond = diamond == INT_MIN ? diamond + 1 : diamond - 1;
}

// Gathers the mirror and the numbers into one core::Game, from which CheckComplete resolves a
// move.
core::Game GameData::Value() const {
  core::Game g;
  g.board = Mirror();
  g.score = score;
  g.best = maxScore;
  g.maxData = maxData;
  g.diamonds = diamond;
  g.deletePrice = deletePrice;
  g.bombPrice = boompPrice;
  return g;
}

void GameData::SetMaxData(int value) {
  maxData = value;
  if (SaveData* save = GameOf(*this).saveData) save->SaveMaxData(value);
}

void GameData::SetScore(int value) {
  score = value;
  if (SaveData* save = GameOf(*this).saveData) save->SaveScore(value);
  // The label object is looked up on first use and then kept.
  if (!scoreObj && Reg(*this)) scoreObj = Reg(*this)->GetScore();
  ShowNumber(scoreObj.get(), score);
  // Past the old best, every new score becomes the best too, and both best-score labels follow.
  if (score >= maxScore) SetMaxScore(score);
}

void GameData::SetSoundOn(bool on) {
  soundOn = on;
  if (SaveData* save = GameOf(*this).saveData) save->SaveSoundOn(on);
}

void GameData::AddScore(int n) {
  SetScore(SatAdd(score, n));
}

void GameData::SetMaxScore(int value) {
  maxScore = value;
  if (SaveData* save = GameOf(*this).saveData) save->SaveBestScore(value);
  if (Reg(*this)) {
    if (!maxScoreObj1) maxScoreObj1 = Reg(*this)->GetBestScore();
    if (!maxScoreObj2) maxScoreObj2 = Reg(*this)->GetBestScore2();
  }
  ShowNumber(maxScoreObj1.get(), maxScore);
  ShowNumber(maxScoreObj2.get(), maxScore);
}

// Points gather here in memory only; neither the score nor the save changes.
void GameData::AddPoint(int n) {
  point = SatAdd(point, n);
}

void GameData::AddPointCount() {
  pointCount = SatAdd(pointCount, 1);
}

void GameData::SetDiamond(int value) {
  diamond = value;
  if (SaveData* save = GameOf(*this).saveData) save->SaveDiamond(value);
}

// The new balance is set and saved first, so it counts even when there is no GameObjectManager to
// show the gain.
void GameData::AddDiamond(int n) {
  SetDiamond(SatAdd(diamond, n));
  if (!Reg(*this)) return;
  Reg(*this)->DiamondAddCount(true);
  if (eng::Object* o = Reg(*this)->GetDiamondAddCount())
    if (auto* gain = o->GetComponent<quintet::DiamondAddCount>()) gain->SetAction(n);
}

void GameData::SubDiamond(int n) {
  SetDiamond(core::SatSub(diamond, n));
}

// nowDiamond is the amount last shown. Several changes between two calls cost one label write, and
// none if the balance ends where it began.
void GameData::ProcessDiamond() {
  if (nowDiamond == diamond) return;
  nowDiamond = diamond;
  if (Reg(*this)) ShowNumber(Reg(*this)->GetDiamondCount(), diamond);
}

void GameData::SetDeletePrice(int value) {
  deletePrice = value;
  if (SaveData* save = GameOf(*this).saveData) save->SaveDeletePrice(value);
  if (BoosterPrice* label = GameOf(*this).deletePrice) label->SetPrice(deletePrice);
}

void GameData::ResetDeletePrice() {
  SetDeletePrice(defaultDeletePrice);
}

// Each call doubles the price: 150 becomes 300, then 600.
void GameData::AddDeletePrice() {
  SetDeletePrice(SatMul(deletePrice, 2));
}

void GameData::SetBoompPrice(int value) {
  boompPrice = value;
  if (SaveData* save = GameOf(*this).saveData) save->SaveBoompPrice(value);
  if (BoosterPrice* label = GameOf(*this).bombPrice) label->SetPrice(boompPrice);
}

void GameData::ResetBoompPrice() {
  SetBoompPrice(defaultBoompPrice);
}

// Grows by a fixed step, unlike the delete price: 150 becomes 250, then 350.
void GameData::AddBoompPrice() {
  SetBoompPrice(SatAdd(boompPrice, 100));
}

}  // namespace quintet
