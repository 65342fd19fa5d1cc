#include "engine/scene.h"
#include "game/services/AdMediator.h"
#include "game/services/MessagingManager.h"
#include "game/services/PlatformLeaderboard.h"
#include "game/services/Replays.h"
#include "game/services/Submissions.h"
#include "scene/parts.h"

namespace quintet {

// The rewarded-video button "AdsButton" and the rank button live on the canvas
// and are bound there.
void BuildServices(eng::Scene& scene) {
  scene.Create("AdMediator")->AddComponent<AdMediator>();
  scene.Create("MessagingManager")->AddComponent<MessagingManager>();
  scene.Create("LeaderBoarrd")->AddComponent<PlatformLeaderboard>();
  scene.Create("Replays")->AddComponent<Replays>();
  scene.Create("Submissions")->AddComponent<Submissions>();
}

}  // namespace quintet
