/*
 * Fills the scene area by area; keys and guide follow the canvas they find by name.
 */
#include "scene/scene.h"

#include "scene/parts.h"

namespace quintet {

void BuildScene(eng::Scene& scene) {
  BuildManagers(scene);
  BuildBoard(scene);
  BuildPiece(scene);
  BuildEffects(scene);
  BuildCanvas(scene);
  BuildServices(scene);
  BuildSettings(scene);
  BuildKeys(scene);
  BuildGuide(scene);
}

}  // namespace quintet
