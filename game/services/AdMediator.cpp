/*
 * Drives the ad SDK: init() starts it, subscribes to its events and makes the first requests, and
 * from then on the event handlers decide what happens next. A failed round of interstitial loading
 * clears isStartLoad, which lets FixedUpdate count down to a retry; a loaded interstitial sets it
 * and stops the countdown. Rewarded videos are entered in rewardedShows when shown, and a reward
 * event pays diamonds only if that record accepts it. A dismissed interstitial or rewarded video
 * is requested again at once.
 */
#include "game/services/AdMediator.h"

#include "engine/decimal.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/sdk/ads.h"
#include "engine/settings.h"
#include "game/board/GameData.h"
#include "game/flow/GameObjectManager.h"

namespace quintet {

const AdMediator::Units& AdMediator::units() {
  // The static local is filled on the first call only, so settings changed later have no effect on
  // the units in use.
  static const Units units = ReadUnits();
  return units;
}

AdMediator::Units AdMediator::ReadUnits() {
  // The defaults are the placeholders of config/services.conf.
  return {
      eng::Settings::Get("ads.app_id", "0000000000000000000000000000A001"),
      eng::Settings::Get("ads.banner_unit", "0000000000000000000000000000B001"),
      eng::Settings::Get("ads.interstitial_unit", "0000000000000000000000000000C001"),
      {eng::Settings::Get("ads.rewarded_unit_0", "0000000000000000000000000000D000"),
       eng::Settings::Get("ads.rewarded_unit_1", "0000000000000000000000000000D001")},
  };
}

void AdMediator::init() {
  engine().log().Info("init");
  eng::sdk::Ads& ads = engine().ads();
  if (!ads.IsInitialized()) ads.Initialize(units().appId);
  for (auto& unit : units()._rewardedVideoAdUnits) ads.PrepareRewardedVideo(unit);
  ads.PrepareBanner(units()._bannerAdUnit);
  ads.PrepareInterstitial(units()._interstitialAdUnit);

  // The handlers go in before the first requests below, so no event of those loads can arrive
  // without a listener.
  ads.RewardedVideoLoaded.Subscribe([this](auto u) { OnRewardedVideoLoadedEvent(u); });
  ads.RewardedVideoFailed.Subscribe([this](auto u, auto e) { OnRewardedVideoFailedEvent(u, e); });
  ads.RewardedVideoDismissed.Subscribe([this](auto u) { OnRewardedVideoDismissedEvent(u); });
  ads.RewardedVideoReceivedReward.Subscribe(
      [this](auto u, auto l, auto a) { OnRewardedVideoReceivedRewardEvent(u, l, a); });
  ads.BannerLoaded.Subscribe([this](auto u, auto h, auto t) { OnAdLoadedEvent(u, h, t); });
  ads.BannerFailed.Subscribe([this](auto u, auto e) { OnAdFailedEvent(u, e); });
  ads.InterstitialLoaded.Subscribe([this](auto u) { OnInterstitialLoadedEvent(u); });
  ads.InterstitialFailed.Subscribe([this](auto u, auto e) { OnInterstitialFailedEvent(u, e); });
  ads.InterstitialShown.Subscribe([this](auto u, auto c) { OnInterstitialShownEvent(u, c); });
  ads.InterstitialDismissed.Subscribe([this](auto u) { OnInterstitialDismissedEvent(u); });
  ads.InterstitialAllLoaded.Subscribe(
      [this](auto ok, auto u) { OnInterstitialAllLoadedEvent(ok, u); });

  loadBanner();
  loadInterstitial();
  loadRewardVideo();
}

void AdMediator::loadBanner() {
  engine().log().Info("loadBanner");
  engine().ads().CreateBanner(units()._bannerAdUnit, eng::sdk::BannerPosition::BottomCenter);
}

void AdMediator::loadInterstitial() {
  engine().ads().RequestInterstitial(units()._interstitialAdUnit, "", "");
}

void AdMediator::loadRewardVideo() {
  for (auto& unit : units()._rewardedVideoAdUnits)
    engine().ads().RequestRewardedVideo(unit, "", "");
}

void AdMediator::closeBanner() {
  engine().log().Info("closeBanner");
  engine().ads().DestroyBanner(units()._bannerAdUnit);
}

void AdMediator::showInterstitial() {
  if (engine().ads().IsInterstitialReady(units()._interstitialAdUnit)) {
    engine().ads().ShowInterstitial(units()._interstitialAdUnit);
    return;
  }
  // Not ready: the count of retries goes back to 0, which gives FixedUpdate three more, and a load
  // is requested right away.
  loadNum = 0;
  loadInterstitial();
}

void AdMediator::showRewardVideo(int index) {
  // An index other than 0 or 1 leaves adId alone, so the unit of the previous call is used again.
  if (index == 0 || index == 1) adId = units()._rewardedVideoAdUnits[static_cast<size_t>(index)];
  if (engine().ads().IsRewardedVideoReady(adId)) {
    engine().ads().ShowRewardedVideo(adId);
    // Recorded by unit, the key by which the dismissal and reward events are matched to this show.
    rewardedShows.Shown(adId);
    return;
  }
  engine().ads().RequestRewardedVideo(adId, "", "");
  GameOf(*this).gameObjectManager->NoVideo(true);
}

void AdMediator::FixedUpdate() {
  // isStartLoad begins true, so the timer stands still until a whole load round has failed.
  // loadNum is tested before it is raised, so retries run at 0, 1 and 2 and a fourth is refused.
  if (isStartLoad || loadNum > 2) return;
  totaltime -= engine().delta();
  if (totaltime > 0) {
    // Asks to be woken when the rest of the interval is over: with 4 of the 15 seconds gone, in
    // 11.
    engine().WakeIn(totaltime);
    return;
  }
  engine().log().Info("loadNum" + std::to_string(loadNum));
  ++loadNum;
  loadInterstitial();
  totaltime = kRetryInterval;
}

void AdMediator::OnRewardedVideoLoadedEvent(const std::string& unit) {
  engine().log().Info("OnRewardedVideoLoadedEvent: " + unit);
}

void AdMediator::OnRewardedVideoFailedEvent(const std::string& unit, const std::string& error) {
  engine().log().Info("OnRewardedVideoFailedEvent: " + unit + "  message:" + error);
}

void AdMediator::OnRewardedVideoDismissedEvent(const std::string& unit) {
  rewardedShows.Dismissed(unit);
  engine().ads().RequestRewardedVideo(unit, "", "");
}

// The reward is fixed by the game, whatever the SDK says it is worth, and paid once
// for each video that the game showed, never for a reward the SDK sends unasked.
void AdMediator::OnRewardedVideoReceivedRewardEvent(const std::string& unit, const std::string&,
                                                    float) {
  // Pay returns an empty text when the reward is due, otherwise the reason for refusing it, which
  // is only logged.
  if (std::string problem = rewardedShows.Pay(unit); !problem.empty()) {
    engine().log().Error("A video's reward pays nothing: " + problem + ".");
    return;
  }
  GameOf(*this).gameData->AddDiamond(kRewardDiamonds);
}

void AdMediator::OnAdLoadedEvent(const std::string& unit, float height, const std::string&) {
  engine().log().Info("OnAdLoadedEvent: " + unit + " height: " + eng::FewestDecimals(height));
  // loadBanner only creates the banner; showing it waits for this event.
  engine().ads().ShowBanner(unit, true);
}

void AdMediator::OnAdFailedEvent(const std::string& unit, const std::string& error) {
  engine().log().Info("OnAdFailedEvent: " + unit + " height: " + error);
}

void AdMediator::OnInterstitialLoadedEvent(const std::string& unit) {
  engine().log().Info("OnInterstitialLoadedEvent: " + unit);
  isStartLoad = true;
}

void AdMediator::OnInterstitialFailedEvent(const std::string& unit, const std::string& error) {
  engine().log().Info("OnInterstitialFailedEvent: " + unit + " mesg:" + error);
}

void AdMediator::OnInterstitialShownEvent(const std::string& unit, const std::string& channel) {
  engine().log().Info("OnInterstitialShownEvent: " + unit + "channel name: " + channel);
}

void AdMediator::OnInterstitialDismissedEvent(const std::string& unit) {
  engine().log().Info("OnInterstitialDismissedEvent: " + unit);
  engine().ads().RequestInterstitial(unit, "", "");
}

void AdMediator::OnInterstitialAllLoadedEvent(bool success, const std::string& unit) {
  engine().log().Info(
      "OnInterstitialAllLoadedEvent: " + unit +
      "OnInterstitialAllLoadedEvent::  isLoadedSucces:" + (success ? "True" : "False"));
  // Success needs nothing here, since OnInterstitialLoadedEvent raises the flag itself. A failure
  // lets the countdown go on from what is left in totaltime.
  if (!success) isStartLoad = false;
}

}  // namespace quintet
