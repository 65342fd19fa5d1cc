#include "game/flow/RankButton.h"

#include "engine/platform.h"
#include "game/services/LeaderBoarrd.h"
#include "game/services/LeaderboardDialog.h"

namespace quintet {

// Android has a leaderboard service; elsewhere the game shows its own.
void RankButton::SetAction() {
  if (engine().platform() == eng::PlatformKind::Android) {
    if (LeaderBoarrd* board = GameOf(*this).leaderBoarrd) board->RankButtonClick();
  } else if (LeaderboardDialog* dialog = GameOf(*this).leaderboardDialog) {
    dialog->Open();
  }
}

}  // namespace quintet
