// Escape and P on the desktop and in the browser. Escape closes what is on top,
// one layer a press: a replay playing, the leaderboard, the question before a new
// game, the shop, the not-enough hint; it resumes from pause and pauses the play
// screen. P pauses the play screen and resumes from pause. Neither pauses a
// finished game. (On Android the same key is the back key, which leaves the game:
// AndroidEsc.)
#pragma once

#include "game/flow/RunningGame.h"

namespace quintet::escape_key {

void Escape(RunningGame& game);
void PauseOrResume(RunningGame& game);

}  // namespace quintet::escape_key
