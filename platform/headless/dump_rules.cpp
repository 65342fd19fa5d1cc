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
#include "game/piece/E_BlockDelete.h"
#include "platform/headless/dump.h"
#include "platform/headless/scene_lookup.h"

namespace quintet::sim {
namespace {

void DumpBoard(Json& j) {
  Json board = Json::array(), sprite = Json::array(), temp = Json::array();
  const KeshBlock* kesh = KeshBlock::GetInst();
  for (int i = 0; i < kCellCount; ++i) {
    const block* cell = kesh ? kesh->Cell(Column(i), Row(i)) : nullptr;
    board.push_back(cell ? Json(cell->GetData()) : Json());
    sprite.push_back(cell ? Json(cell->ShownSlot()) : Json());
    temp.push_back(cell ? Json(cell->IsTemp()) : Json());
  }
  j["board"] = board;
  j["sprite"] = sprite;
  j["temp"] = temp;
}

void DumpNumbers(Json& j) {
  const GameData* d = GameData::GetInst();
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
  return {{"dropIndex", r->dropIndex}, {"dropData", r->dropData},
          {"nowMergeLevel", r->nowMergeLevel}};
}

template <typename Effect>
Json Explosion(const Effect* e) {
  if (!e) return Json();
  return {{"action", e->action}, {"phase", static_cast<int>(e->state)}};
}

// Live effect objects, known by the component each kind carries.
Json Effects(const eng::Scene& scene) {
  int chips = 0, crossfades = 0, cleared = 0, flyaway = 0;
  ForEachObject(scene, [&](const eng::Object& o) {
    chips += o.GetComponent<e_color>() != nullptr;
    crossfades += o.GetComponent<TwoBlockAnimation>() != nullptr;
    cleared += o.GetComponent<E_Bolck>() != nullptr;
    flyaway += o.GetComponent<E_BlockDelete>() != nullptr;
  });
  return {{"chips", chips}, {"crossfades", crossfades}, {"cleared", cleared},
          {"flyaway", flyaway}};
}

}  // namespace

void DumpRules(Json& j, const eng::Scene& scene) {
  EGameState state = GameState::GetState();
  j["state"] = EGameStateName(state);
  j["stateValue"] = static_cast<int>(state);
  DumpBoard(j);
  DumpNumbers(j);
  const CheckComplete* check = CheckComplete::GetInst();
  j["checkNo"] = check ? Json(check->checkNo) : Json();
  j["check"] = Json::array({Record(CheckData1::GetInst()), Record(CheckData2::GetInst())});
  j["effects"] = Effects(scene);
  j["boomp"] = Json::array({Explosion(Boomp1::GetInst()), Explosion(Boomp2::GetInst())});
}

}  // namespace quintet::sim
