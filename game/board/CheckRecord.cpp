#include "game/board/CheckRecord.h"

#include "game/board/GameData.h"
#include "game/board/KeshBlock.h"
#include "game/effects/SoundManager.h"
#include "game/flow/GameState.h"

namespace quintet {

namespace {

float CellCoordinate(int k) {
  switch (k) {
    case 0: return -35.0f;
    case 1: return -17.5f;
    case 2: return 0.0f;
    case 3: return 17.5f;
    default: return 35.0f;
  }
}

}  // namespace

void CheckRecord::ResetCheck() {
  check.fill(false);
  _checked.fill(false);
  level.fill(-1);
  near.fill(ENear::None);
  dropIndex = -1;
  dropData = -1;
}

eng::Vec3 CheckRecord::GetDropPosition() const {
  return {CellCoordinate(dropIndex % 5), CellCoordinate(dropIndex / 5), 180.0f};
}

bool CheckRecord::RaiseOrClear() {
  if (dropIndex < 0) return false;
  GameData& game = *GameData::GetInst();
  int a = game.GetData(dropIndex);
  if (a >= kPending) a -= kPending;
  if (a == 7 || a == 8) {
    game.SetData(dropIndex, 0);
    if (KeshBlock* board = KeshBlock::GetInst()) board->SetData(dropIndex, 0);
    return true;
  }
  game.SetData(dropIndex, a + 1);
  if (a + 1 >= game.GetMaxData()) game.SetMaxData(a + 1);
  return false;
}

void CheckRecord::AfterExplosionStart() {
  if (SoundManager* sound = SoundManager::GetInst()) sound->PlayBoom();
  GameState::SetMoveState(EGameState::ComPlay_Boomp);
}

}  // namespace quintet
