/*
 * Finds the game that an engine owns, creating it on first use.
 */
#include "game/flow/RunningGame.h"

#include <memory>

#include "engine/object.h"
#include "engine/scene.h"

namespace quintet {

RunningGame& RunningGame::Of(eng::Engine& engine) {
  if (!engine.context()) engine.SetContext(std::make_unique<RunningGame>(engine));
  // The cast requires that the context is always a RunningGame.
  return static_cast<RunningGame&>(*engine.context());
}

RunningGame& RunningGame::Of(const eng::Component& c) {
  return Of(*c.object().scene().engine());
}

}  // namespace quintet
