#include "game/services/PlatformLeaderboard.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/sdk/social.h"

namespace quintet {

void PlatformLeaderboard::Awake() {
  RunningGame::Of(*this).platformLeaderboard = this;
  object().KeepAcrossScenes();
}

// Not in the wake hook: the SDK is started once the game is running.
void PlatformLeaderboard::Update() {
  if (!first) return;
  engine().gameServices().Activate();
  first = false;
}

}  // namespace quintet
