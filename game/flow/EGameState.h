// The states of the game's one global state machine.
#pragma once

namespace quintet {

enum class EGameState : int {
  None = 0,
  Logo = 1,
  Home_First = 2,
  ComPlay_NewBlock = 3,
  UserPlay = 4,
  ComPlay_CheckComplite = 5,
  ComPlay_AnimationMerge = 6,
  ComPlay_Boomp = 7,
  ComPlay_CheckGameOver = 8,
  Home_GameOver = 9,
  Home_Pause = 10,
  ComPlay_Monitor = 11,
  ComPlay_VideoAds = 12,
  Shop_Dialog = 13,
  NotEnough = 14,
};

// The state's name as written above ("UserPlay"); "" for a value outside 0 to 14.
const char* EGameStateName(EGameState state);

}  // namespace quintet
