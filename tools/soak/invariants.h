// What must hold after every frame of the game, whatever the player did.
#pragma once

#include <map>
#include <string>

#include "engine/engine.h"

namespace quintet::soak {

// Returns "" or the first rule the game breaks now: the mirror equals the shown
// board (at the end of a frame, merges included), every cell holds a cell code, the state
// is an EGameState, live objects stay under `objectBound`, the numbers are never
// negative and the best score is never below the score, and the store holds what
// the game shows. The diamond label is refreshed by a tick, so it may show the
// count of the frame before, `shownDiamonds`.
std::string CheckFrame(eng::Engine& engine, int objectBound, int shownDiamonds);

// Returns "" or what a restart lost: the game just started over a store that held
// `before` must show the same best score, diamonds and cells.
std::string CheckRestored(const std::map<std::string, int>& before);

// Returns "" or the group that a restart over a store holding `values` would find
// on the board: three or more equal edge-connected cells that the rules merge. A
// board the game leaves between its moves has none.
std::string UnmergedGroup(const std::map<std::string, int>& values);

// Whether `value` is a cell code: empty, a number, the top level, the bomb, or a
// pending cell.
bool IsCellCode(int value);

}  // namespace quintet::soak
