#include "game/piece/DeleteButton.h"

#include "engine/object.h"
#include "game/board/GameData.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/piece/newblock.h"

namespace quintet {

void DeleteButton::SetAction() {
  GameData* data = GameData::GetInst();
  eng::Object* pieceObject = GameObjectManager::GetInst()->GetNewBlock();
  newblock* piece = pieceObject ? pieceObject->GetComponent<newblock>() : nullptr;
  if (disable || data->diamond < data->deletePrice) {
    GameState::SetState(EGameState::NotEnough);
    return;
  }
  data->SetDiamond(data->diamond - data->deletePrice);
  data->AddDeletePrice();
  if (!piece) return;
  piece->MakeEblockDelete();
  piece->Initialize();
}

}  // namespace quintet
