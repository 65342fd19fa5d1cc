// The buttons of the screens: each names its action, and one table says what each
// action does. The pause button and the area over the diamonds are switched off
// by the screens that leave the game (Switchable); the others never are.
#pragma once

#include "engine/component.h"
#include "game/flow/RunningGame.h"
#include "game/flow/Switchable.h"

namespace quintet {

enum class ButtonAction : int {
  Play,         // continues the game on the board, or starts a new one when it is full
  Home,         // a new piece, then the home screen; the board is kept
  Replay,       // a new game on an empty board; on the pause screen of a game with a
                // score it asks first (ConfirmDialog)
  Resume,       // back from pause to play (or to the game over when the board is
                // full); from the not-enough hint back as the shop's close goes
  Pause,        // the pause screen
  DiamondArea,  // the invisible area over the diamond counter: the pause screen too
  Monitor,      // shows the board alone for a while
  Rank,         // the platform's leaderboard, or the game's own where it has none
  Video,        // asks for the rewarded video of the screen's placement, and locks
                // play while it runs, whether or not one could be shown
};

class ScreenButton : public eng::ComponentOf<ScreenButton>, public Switchable {
 public:
  ButtonAction action = ButtonAction::Play;

  // A press: runs the action, unless the button is switched off.
  void SetAction();
};

// The replay button's new game, which the question before it also starts: the
// move stops, the board empties, a new piece comes.
void StartNewGame(RunningGame& game);

}  // namespace quintet
