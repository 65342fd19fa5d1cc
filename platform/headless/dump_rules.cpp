#include <utility>

#include "engine/engine.h"
#include "game/board/CheckComplete.h"
#include "game/board/CheckData1.h"
#include "game/board/CheckData2.h"
#include "game/board/GameData.h"
#include "game/board/KeshBlock.h"
#include "game/board/block.h"
#include "game/effects/Boomp1.h"
#include "game/effects/Boomp2.h"
#include "game/effects/E_Bolck.h"
#include "game/effects/TwoBlockAnimation.h"
#include "game/effects/e_color.h"
#include "game/flow/GameState.h"
#include "game/flow/RunningGame.h"
#include "game/piece/E_BlockDelete.h"
#include "platform/headless/dump.h"
#include "platform/headless/scene_lookup.h"

namespace quintet::sim {
namespace {

void DumpBoard(Json& j) {
  Json board = Json::array(), sprite = Json::array(), temp = Json::array(), blast = Json::array();
  for (Json* cells : {&board, &sprite, &temp, &blast})
    cells->get_ref<Json::array_t&>().reserve(kCellCount);
  const KeshBlock* kesh = RunningGame::Of(eng::Engine::Current()).keshBlock;
  for (int i = 0; i < kCellCount; ++i) {
    const block* cell = kesh ? kesh->Cell(Column(i), Row(i)) : nullptr;
    board.push_back(cell ? Json(cell->GetData()) : Json());
    sprite.push_back(cell ? Json(cell->ShownSlot()) : Json());
    temp.push_back(cell ? Json(cell->IsTemp()) : Json());
    blast.push_back(cell ? Json(cell->IsBlast()) : Json());
  }
  j["board"] = std::move(board);
  j["sprite"] = std::move(sprite);
  j["temp"] = std::move(temp);
  j["blast"] = std::move(blast);
}

void DumpNumbers(Json& j) {
  const GameData* d = RunningGame::Of(eng::Engine::Current()).gameData;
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

Json Record(const CheckRecord* r) {
  if (!r) return Json();
  return {
      {"dropIndex", r->dropIndex}, {"dropData", r->dropData}, {"nowMergeLevel", r->nowMergeLevel}};
}

template <typename Effect>
Json Explosion(const Effect* e) {
  if (!e) return Json();
  return {{"action", e->action}, {"phase", static_cast<int>(e->state)}};
}

// Live effect objects, known by the component each kind carries.
Json Effects(const eng::Scene& scene) {
  Json effects;
  effects["chips"] = CountCarrying<e_color>(scene);
  effects["crossfades"] = CountCarrying<TwoBlockAnimation>(scene);
  effects["cleared"] = CountCarrying<E_Bolck>(scene);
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
  j["checkNo"] = check ? Json(check->checkNo) : Json();
  j["check"] = Json::array({Record(RunningGame::Of(eng::Engine::Current()).checkData1),
                            Record(RunningGame::Of(eng::Engine::Current()).checkData2)});
  j["effects"] = Effects(scene.scene());
  j["boomp"] = Json::array({Explosion(RunningGame::Of(eng::Engine::Current()).boomp1),
                            Explosion(RunningGame::Of(eng::Engine::Current()).boomp2)});
}

}  // namespace quintet::sim
