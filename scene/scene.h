// The game's one scene, shared by every front end.
#pragma once

namespace eng {
class Scene;
}

namespace quintet {

// Makes every object of the game: names, parents, initial visibility, components
// and the values set on them.
void BuildScene(eng::Scene& scene);

}  // namespace quintet
