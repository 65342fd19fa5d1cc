#include "game/board/CheckData1.h"

#include "game/effects/Boomp1.h"

namespace quintet {

void CheckData1::Awake() {
  RunningGame::Of(*this).checkData1 = this;
  ResetCheck();
}

void CheckData1::MakeLevelUp() {
  std::vector<rules::Cleared> cleared;
  if (!RaiseOrClear(GameOf(*this), cleared)) return;
  if (Boomp1* boomp = GameOf(*this).boomp1) boomp->SetAction(dropIndex, cleared);
  AfterExplosionStart(GameOf(*this));
}

}  // namespace quintet
