/*
 * Reads the ad index from the game first, then SetState moves it to the video state.
 */
#include "game/services/AdsButton.h"

#include "game/flow/GameState.h"
#include "game/services/AdMediator.h"

namespace quintet {

void AdsButton::SetAction() {
  GameOf(*this).adMediator->showRewardVideo(GameState::AdIndex(GameOf(*this)));
  GameState::SetState(GameOf(*this), EGameState::ComPlay_VideoAds);
}

}  // namespace quintet
