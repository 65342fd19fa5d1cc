/*
 * Resets a dropped cell's merge data and applies its level-up to the mirror. RaiseOrClear either
 * raises the cell or empties it with its blast, and its result tells the caller whether an
 * explosion follows.
 */
#include "game/board/CheckRecord.h"

#include "game/board/GameData.h"
#include "game/board/KeshBlock.h"
#include "game/effects/SoundManager.h"
#include "game/flow/GameState.h"

namespace quintet {

// -1 stands for no level and no dropped cell; nowMergeLevel keeps its old value.
void CheckRecord::ResetCheck() {
  check.fill(false);
  _checked.fill(false);
  level.fill(-1);
  near.fill(ENear::None);
  dropIndex = -1;
  dropData = -1;
}

eng::Vec3 CheckRecord::GetDropPosition() const {
  return CellCentre(Column(dropIndex), Row(dropIndex));
}

bool CheckRecord::RaiseOrClear(RunningGame& running, std::vector<rules::Cleared>& cleared) {
  if (dropIndex < 0) return false;
  GameData& game = *running.gameData;
  KeshBlock* board = running.keshBlock;
  rules::LevelUp up = rules::LevelUpOf(game.GetData(dropIndex));
  if (!up.explodes) {
    game.SetData(dropIndex, up.value);
    // An equal value is written, and so saved, again.
    if (up.value >= game.GetMaxData()) game.SetMaxData(up.value);
    return false;
  }
  game.SetData(dropIndex, kEmpty);
  if (board) board->SetData(dropIndex, kEmpty);
  // The dropped cell is already empty when the blast is worked out from the mirror.
  cleared = rules::BlastOf(game.Mirror(), dropIndex);
  for (const rules::Cleared& c : cleared) {
    game.SetData(c.index, kEmpty);
    if (board) board->SetData(c.index, kEmpty);
  }
  return true;
}

void CheckRecord::AfterExplosionStart(RunningGame& game) {
  if (SoundManager* sound = game.soundManager) sound->PlayBoom();
  GameState::SetMoveState(game, EGameState::ComPlay_Boomp);
}

}  // namespace quintet
