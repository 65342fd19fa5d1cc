#include "game/services/LeaderBoarrd.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/sdk/social.h"

namespace quintet {

void LeaderBoarrd::Awake() {
  RunningGame::Of(*this).leaderBoarrd = this;
  object().KeepAcrossScenes();
}

// Not in the wake hook: the SDK is started once the game is running.
void LeaderBoarrd::Update() {
  if (!first) return;
  engine().gameServices().Activate();
  first = false;
}

}  // namespace quintet
