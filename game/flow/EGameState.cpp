/*
 * Turns a state into its name through a table indexed by the enum's integer value, so the names
 * must stay in the enum's order.
 */
#include "game/flow/EGameState.h"

namespace quintet {

const char* EGameStateName(EGameState state) {
  static constexpr const char* kNames[] = {"None",
                                           "Logo",
                                           "Home_First",
                                           "ComPlay_NewBlock",
                                           "UserPlay",
                                           "ComPlay_CheckComplite",
                                           "ComPlay_AnimationMerge",
                                           "ComPlay_Boomp",
                                           "ComPlay_CheckGameOver",
                                           "Home_GameOver",
                                           "Home_Pause",
                                           "ComPlay_Monitor",
                                           "ComPlay_VideoAds",
                                           "Shop_Dialog",
                                           "NotEnough"};
  int v = static_cast<int>(state);
  // The bounds are tested before the table is read: 4 gives "UserPlay", 15 gives "". A new state
  // needs both a table entry and a higher bound here.
  return v >= 0 && v <= 14 ? kNames[v] : "";
}

}  // namespace quintet
