#include "game/board/CheckData2.h"

#include "game/effects/Boomp2.h"

namespace quintet {

void CheckData2::Awake() {
  RunningGame::Of(*this).checkData2 = this;
  ResetCheck();
}

void CheckData2::MakeLevelUp() {
  std::vector<rules::Cleared> cleared;
  if (!RaiseOrClear(GameOf(*this), cleared)) return;
  if (Boomp2* boomp = GameOf(*this).boomp2) boomp->SetAction(dropIndex, cleared);
  AfterExplosionStart(GameOf(*this));
}

}  // namespace quintet
