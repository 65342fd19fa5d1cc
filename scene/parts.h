// The builders of each area of the scene, called in this order by BuildScene.
#pragma once

namespace eng {
class Scene;
}  // namespace eng

namespace quintet {

// The camera and the objects that carry the game's managers.
void BuildManagers(eng::Scene& scene);
// The board "KeshBlock": rows "0" to "4", each with cells "0" to "4".
void BuildBoard(eng::Scene& scene);
// The piece "NewBlock" with its templates, the rotate guide and the preview.
void BuildPiece(eng::Scene& scene);
// The merge animation, the explosion effects "Boomp1" and "Boomp2" and their templates.
void BuildEffects(eng::Scene& scene);
// "Canvas" and every element under it.
void BuildCanvas(eng::Scene& scene);
// The ad controller and the push, social and leaderboard components.
void BuildServices(eng::Scene& scene);
// "Settings", the settings button and the settings dialog.
void BuildSettings(eng::Scene& scene);
// The keys: names and first focus of the controls, keys bound to controls, the
// piece's keys and the narrator for screen readers.
void BuildKeys(eng::Scene& scene);
// How to play: the guide over the play screen and the home screen's control for it.
void BuildGuide(eng::Scene& scene);

}  // namespace quintet
