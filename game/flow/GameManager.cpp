/*
 * Initializes the social SDK at start, unless it already reports itself initialized.
 */
#include "game/flow/GameManager.h"

#include "engine/engine.h"
#include "engine/sdk/social.h"

namespace quintet {

void GameManager::Start() {
  eng::sdk::Social& social = engine().social();
  if (!social.IsInitialized()) social.Initialize();
}

}  // namespace quintet
