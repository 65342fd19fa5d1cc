#include "game/effects/BoompButton.h"

#include "engine/object.h"
#include "game/board/GameData.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/piece/newblock.h"

namespace quintet {

void BoompButton::SetAction() {
  GameData* data = GameData::GetInst();
  if (disable || data->diamond < data->boompPrice) {
    GameState::SetState(EGameState::NotEnough);
    return;
  }
  data->SetDiamond(data->diamond - data->boompPrice);
  data->AddBoompPrice();
  eng::Object* pieceObject = GameObjectManager::GetInst()->GetNewBlock();
  newblock* piece = pieceObject ? pieceObject->GetComponent<newblock>() : nullptr;
  if (!piece) return;
  piece->MakeEblockDelete();
  piece->InitializeBoomp();
}

}  // namespace quintet
