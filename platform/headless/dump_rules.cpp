/*
 * Adds the state of the rules to the dump: the game state, the board, the score and prices, the
 * check records and the effects at work. DumpRules writes the state first and then lets the
 * helpers add their own keys to the same object. The data comes from the running game of the
 * current engine; only the effect counts go through the scene's components.
 */
#include <utility>

#include "engine/engine.h"
#include "game/board/BoardCells.h"
#include "game/board/CheckComplete.h"
#include "game/board/GameData.h"
#include "game/board/block.h"
#include "game/effects/ClearedCell.h"
#include "game/effects/Explosion.h"
#include "game/effects/MergeChip.h"
#include "game/effects/TwoBlockAnimation.h"
#include "game/flow/GameState.h"
#include "game/flow/RunningGame.h"
#include "game/piece/E_BlockDelete.h"
#include "platform/headless/dump.h"
#include "platform/headless/scene_lookup.h"

namespace quintet::sim {
namespace {

void DumpBoard(Json& j) {
  Json board = Json::array(), sprite = Json::array(), temp = Json::array(), blast = Json::array(),
       blastArea = Json::array();
  // Room for kCellCount entries is set aside in each underlying array up front, so the pushes
  // below do not reallocate.
  for (Json* cells : {&board, &sprite, &temp, &blast, &blastArea})
    cells->get_ref<Json::array_t&>().reserve(kCellCount);
  const BoardCells* kesh = RunningGame::Of(eng::Engine::Current()).boardCells;
  for (int i = 0; i < kCellCount; ++i) {
    // The five arrays share the index i, which Column and Row turn into a cell's place. A missing
    // cell pushes null into all five, so they keep kCellCount entries each and stay aligned.
    const block* cell = kesh ? kesh->Cell(Column(i), Row(i)) : nullptr;
    board.push_back(cell ? Json(cell->GetData()) : Json());
    sprite.push_back(cell ? Json(cell->ShownSlot()) : Json());
    temp.push_back(cell ? Json(cell->IsTemp()) : Json());
    blast.push_back(cell ? Json(cell->IsBlast()) : Json());
    blastArea.push_back(cell ? Json(cell->InBlast()) : Json());
  }
  j["board"] = std::move(board);
  j["sprite"] = std::move(sprite);
  j["temp"] = std::move(temp);
  j["blast"] = std::move(blast);
  j["blastArea"] = std::move(blastArea);
}

void DumpNumbers(Json& j) {
  const GameData* d = RunningGame::Of(eng::Engine::Current()).gameData;
  // Without game data these keys are left out altogether, whereas DumpBoard writes its keys with
  // nulls.
  if (!d) return;
  j["mirror"] = d->data;
  j["score"] = d->score;
  j["best"] = d->maxScore;
  j["diamond"] = d->diamond;
  j["maxData"] = d->maxData;
  j["point"] = d->point;
  j["pointCount"] = d->pointCount;
  j["deletePrice"] = d->deletePrice;
  j["boompPrice"] = d->boompPrice;
  j["soundOn"] = d->soundOn;
}

Json Record(const DropRecord* r) {
  if (!r) return Json();
  return {
      {"dropIndex", r->dropIndex}, {"dropData", r->dropData}, {"nowMergeLevel", r->nowMergeLevel}};
}

Json Blast(const Explosion* e) {
  if (!e) return Json();
  return {{"action", e->action}, {"phase", static_cast<int>(e->state)}};
}

// Live effect objects, known by the component each kind carries.
Json Effects(const eng::Scene& scene) {
  Json effects;
  effects["chips"] = CountCarrying<MergeChip>(scene);
  effects["crossfades"] = CountCarrying<TwoBlockAnimation>(scene);
  effects["cleared"] = CountCarrying<ClearedCell>(scene);
  effects["flyaway"] = CountCarrying<E_BlockDelete>(scene);
  return effects;
}

}  // namespace

void DumpRules(Json& j, SceneLookup& scene) {
  EGameState state = GameState::GetState(RunningGame::Of(eng::Engine::Current()));
  j["state"] = EGameStateName(state);
  j["stateValue"] = static_cast<int>(state);
  DumpBoard(j);
  DumpNumbers(j);
  const CheckComplete* check = RunningGame::Of(eng::Engine::Current()).checkComplete;
  // The number shown is one above record, so record 0 gives checkNo 1; null means there is no
  // CheckComplete.
  j["checkNo"] = check ? Json(check->record + 1) : Json();
  // Both places are filled each time, with nulls when there is no CheckComplete, so records[1] is
  // found at index 1.
  j["check"] = Json::array(
      {Record(check ? &check->records[0] : nullptr), Record(check ? &check->records[1] : nullptr)});
  j["effects"] = Effects(scene.scene());
  const RunningGame* game = &RunningGame::Of(eng::Engine::Current());
  j["boomp"] = Json::array(
      {Blast(game ? game->explosions[0] : nullptr), Blast(game ? game->explosions[1] : nullptr)});
}

}  // namespace quintet::sim
