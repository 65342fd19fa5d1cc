// The ad controller: starts the ad SDK, loads the banner, the interstitial and
// the two rewarded videos, reacts to the SDK's events, and retries interstitials
// that no source could fill.
#pragma once

#include <array>
#include <string>

#include "engine/component.h"
#include "engine/sdk/rewarded_shows.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class AdMediator : public eng::ComponentOf<AdMediator> {
 public:
  // Deployment configuration, read from the game's settings the first time the
  // class needs it and never changed afterwards.
  struct Units {
    std::string appId;
    std::string _bannerAdUnit;
    std::string _interstitialAdUnit;
    // Entry 0 serves the game-over and pause screens, entry 1 the shop and
    // not-enough screens.
    std::array<std::string, 2> _rewardedVideoAdUnits;
  };
  static const Units& units();
  // The units as the settings give them now (units() keeps the first answer).
  static Units ReadUnits();

  static constexpr float kRetryInterval = 15;

  float totaltime = kRetryInterval;       // seconds until the next interstitial retry
  bool isStartLoad = true;                // true while no interstitial retry is wanted
  int loadNum = 0;                        // interstitial retries made
  std::string adId;                       // the rewarded-video unit last asked for
  eng::sdk::RewardedShows rewardedShows;  // the videos shown that may still pay

  void Awake() override { RunningGame::Of(*this).adMediator = this; }
  void Start() override { init(); }
  void FixedUpdate() override;  // the interstitial retry timer

  void init();
  void loadBanner();
  void loadInterstitial();
  void loadRewardVideo();
  void closeBanner();
  void showInterstitial();
  void showRewardVideo(int index);

  // SDK events, in the order init() subscribes them.
  void OnRewardedVideoLoadedEvent(const std::string& unit);
  void OnRewardedVideoFailedEvent(const std::string& unit, const std::string& error);
  void OnRewardedVideoDismissedEvent(const std::string& unit);
  void OnRewardedVideoReceivedRewardEvent(const std::string& unit, const std::string& label,
                                          float amount);
  void OnAdLoadedEvent(const std::string& unit, float height, const std::string& text);
  void OnAdFailedEvent(const std::string& unit, const std::string& error);
  void OnInterstitialLoadedEvent(const std::string& unit);
  void OnInterstitialFailedEvent(const std::string& unit, const std::string& error);
  void OnInterstitialShownEvent(const std::string& unit, const std::string& channel);
  void OnInterstitialDismissedEvent(const std::string& unit);
  void OnInterstitialAllLoadedEvent(bool success, const std::string& unit);

  static constexpr int kRewardDiamonds = 20;
};

}  // namespace quintet
