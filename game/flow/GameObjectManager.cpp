#include "game/flow/GameObjectManager.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace quintet {

GameObjectManager* GameObjectManager::inst = nullptr;

eng::Object* GameObjectManager::ByName(eng::ObjectRef& cache, const std::string& name) {
  if (eng::Object* o = cache.get()) return o;
  eng::Object* found = eng::Engine::Current().scene().FindByName(name);
  if (!found) eng::Log::Error("No shown scene object named \"" + name + "\" to register.");
  cache = found;
  return found;
}

eng::Object* GameObjectManager::UnderCanvas(eng::ObjectRef& cache, const std::string& path) {
  if (eng::Object* o = cache.get()) return o;
  eng::Object* canvas = eng::Engine::Current().scene().FindByName("Canvas");
  eng::Object* found = canvas ? canvas->Find(path) : nullptr;
  if (!found) eng::Log::Error("No scene object \"Canvas/" + path + "\" to register.");
  cache = found;
  return found;
}

void GameObjectManager::Show(eng::Object* o, bool show) {
  if (o) o->SetActive(show);
}

void GameObjectManager::KeshBlock(bool s) { Show(ByName(keshBlock, "KeshBlock"), s); }
void GameObjectManager::NewBlock(bool s) { Show(ByName(newBlock, "NewBlock"), s); }
void GameObjectManager::RotateGuide(bool s) { Show(ByName(rotateGuide, "RotateGuide"), s); }
void GameObjectManager::PlayButton(bool s) { Show(UnderCanvas(playButton, "PlayButton"), s); }
void GameObjectManager::StoreButton(bool s) { Show(UnderCanvas(storeButton, "StoreButton"), s); }
void GameObjectManager::SoundButton(bool s) { Show(UnderCanvas(soundButton, "SoundButton"), s); }
void GameObjectManager::RankButton(bool s) {
  Show(UnderCanvas(rankButton, "buttons/RankButton"), s);
}
void GameObjectManager::HomeButton(bool s) { Show(UnderCanvas(homeButton, "HomeButton"), s); }
void GameObjectManager::ReplayButton(bool s) {
  Show(UnderCanvas(replayButton, "ReplayButton"), s);
}
void GameObjectManager::MoniterButton(bool s) {
  Show(UnderCanvas(moniterButton, "MoniterButton"), s);
}
void GameObjectManager::NouEnoughHnit(bool s) {
  Show(UnderCanvas(notEnoughText, "notEnough"), s);
}
void GameObjectManager::NoVideo(bool s) { Show(UnderCanvas(noVideoText, "noVideo"), s); }
void GameObjectManager::AdsButton(bool s) { Show(UnderCanvas(adsButton, "AdsButton"), s); }
void GameObjectManager::PauseButton(bool s) { Show(UnderCanvas(pauseButton, "PauseButton"), s); }
void GameObjectManager::BestScore(bool s) { Show(UnderCanvas(bestScore, "BestScore"), s); }
void GameObjectManager::BestImage(bool s) { Show(UnderCanvas(bestImage, "BestImage"), s); }
void GameObjectManager::BestScore2(bool s) { Show(UnderCanvas(bestScore2, "BestScore2"), s); }
void GameObjectManager::BestImage2(bool s) { Show(UnderCanvas(bestImage2, "BestImage2"), s); }
void GameObjectManager::KeshGobelTitle(bool s) {
  Show(UnderCanvas(keshGobelTitle, "KeshGobelTitle"), s);
}
void GameObjectManager::Gobel_Logo(bool s) { Show(ByName(gobel_logo, "gobel_logo"), s); }
void GameObjectManager::Score(bool s) { Show(UnderCanvas(score, "Score"), s); }
void GameObjectManager::DiamondImage(bool s) {
  Show(UnderCanvas(diamondImage, "DiamondImage"), s);
}
void GameObjectManager::DiamondCount(bool s) {
  Show(UnderCanvas(diamondCount, "DiamondCount"), s);
}
void GameObjectManager::DiamondBGButton(bool s) {
  Show(UnderCanvas(diamondBGButton, "DiamondBGButton"), s);
}
void GameObjectManager::BG256(bool s) { Show(UnderCanvas(bg256, "BG256"), s); }
void GameObjectManager::DiamondAddCount(bool s) {
  Show(UnderCanvas(diamondAddCount, "DiamondAddCount"), s);
}
void GameObjectManager::DeleteButton(bool s) {
  Show(UnderCanvas(deleteButton, "DeleteButton"), s);
}
void GameObjectManager::BoompButton(bool s) { Show(UnderCanvas(boompButton, "BoompButton"), s); }
void GameObjectManager::HomeBackGround(bool s) { Show(UnderCanvas(homebg, "bg"), s); }
void GameObjectManager::BottomButtons(bool s) { Show(UnderCanvas(bottomBtns, "buttons"), s); }
void GameObjectManager::PauseDialog(bool s) { Show(UnderCanvas(pauseDialog, "pause"), s); }
void GameObjectManager::ShopDialog(bool s) { Show(UnderCanvas(shopDialog, "shopDialog"), s); }

eng::Object* GameObjectManager::GetKeshBlock() { return ByName(keshBlock, "KeshBlock"); }
eng::Object* GameObjectManager::GetNewBlock() { return ByName(newBlock, "NewBlock"); }
eng::Object* GameObjectManager::GetRotateGuide() { return ByName(rotateGuide, "RotateGuide"); }
eng::Object* GameObjectManager::GetPlayButton() { return UnderCanvas(playButton, "PlayButton"); }
eng::Object* GameObjectManager::GetSoundButton() {
  return UnderCanvas(soundButton, "SoundButton");
}
eng::Object* GameObjectManager::GetRankButton() { return UnderCanvas(rankButton, "RankButton"); }
eng::Object* GameObjectManager::GetHomeButton() { return UnderCanvas(homeButton, "HomeButton"); }
eng::Object* GameObjectManager::GetReplayButton() {
  return UnderCanvas(replayButton, "ReplayButton");
}
eng::Object* GameObjectManager::GetMoniterButton() {
  return UnderCanvas(moniterButton, "MoniterButton");
}
eng::Object* GameObjectManager::GetAdsButton() { return UnderCanvas(adsButton, "AdsButton"); }
eng::Object* GameObjectManager::GetPauseButton() {
  return UnderCanvas(pauseButton, "PauseButton");
}
eng::Object* GameObjectManager::GetBestScore() { return UnderCanvas(bestScore, "BestScore"); }
eng::Object* GameObjectManager::GetBestImage() { return UnderCanvas(bestImage, "BestImage"); }
eng::Object* GameObjectManager::GetBestScore2() { return UnderCanvas(bestScore2, "BestScore2"); }
eng::Object* GameObjectManager::GetBestImage2() { return UnderCanvas(bestImage2, "BestImage2"); }
eng::Object* GameObjectManager::GetKeshGobelTitle() {
  return UnderCanvas(keshGobelTitle, "KeshGobelTitle");
}
eng::Object* GameObjectManager::GetGobel_logo() { return UnderCanvas(gobel_logo, "gobel_logo"); }
eng::Object* GameObjectManager::GetBoomp1() { return ByName(boomp1, "Boomp1"); }
eng::Object* GameObjectManager::GetBoomp2() { return ByName(boomp2, "Boomp2"); }
eng::Object* GameObjectManager::GetScore() { return UnderCanvas(score, "Score"); }
eng::Object* GameObjectManager::GetDiamondImage() {
  return UnderCanvas(diamondImage, "DiamondImage");
}
eng::Object* GameObjectManager::GetDiamondCount() {
  return UnderCanvas(diamondCount, "DiamondCount");
}
eng::Object* GameObjectManager::GetDiamondBGButton() {
  return UnderCanvas(diamondBGButton, "DiamondBGButton");
}
eng::Object* GameObjectManager::GetBG256() { return UnderCanvas(bg256, "BG256"); }
eng::Object* GameObjectManager::GetDiamondAddCount() {
  return UnderCanvas(diamondAddCount, "DiamondAddCount");
}
eng::Object* GameObjectManager::GetDeleteButton() {
  return UnderCanvas(deleteButton, "DeleteButton");
}
eng::Object* GameObjectManager::GetBoompButton() {
  return UnderCanvas(boompButton, "BoompButton");
}
eng::Object* GameObjectManager::GetShopDialog() { return UnderCanvas(shopDialog, "shopDialog"); }

}  // namespace quintet
