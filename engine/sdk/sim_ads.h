// A simulated ad-mediation SDK for the desktop, web and headless builds.
//
// Every load request is answered at the next Deliver() (the start of the next
// frame): loaded when its kind is filled, failed otherwise; an interstitial answer
// is followed by the all-sources-finished event with the same success flag. A show
// puts the ad on screen (an interstitial raises its shown event at the next
// Deliver()); it stays there until Watch() or Close(). Events raised by handlers
// during a delivery wait for the next one.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/function.h"
#include "engine/sdk/ads.h"
#include "engine/sdk/rewarded_shows.h"

namespace eng::sdk {

enum class AdKind { Banner, Interstitial, Rewarded };

// "banner", "interstitial", "rewarded".
bool ParseAdKind(const std::string& text, AdKind* out);

// What the driver's dump and a front end's drawing read.
struct AdsSnapshot {
  bool initialized = false;
  bool bannerShown = false;
  bool interstitialReady = false;
  std::array<bool, 2> rewardedReady{};
  const char* showing = nullptr;  // nullptr, "interstitial" or "rewarded": the top ad
  struct {
    int banner = 0, interstitial = 0, rewarded0 = 0, rewarded1 = 0;
  } requests;
  struct {
    int interstitial = 0, rewarded0 = 0, rewarded1 = 0;
  } shows;
};

class SimAds : public Ads {
 public:
  static constexpr float kBannerHeight = 50;
  static constexpr const char* kNoFill = "No fill";
  static constexpr const char* kChannel = "sim";

  // Whether loads of `kind` are filled from now on (all are at first).
  void SetFill(AdKind kind, bool filled);

  // Delivers the events queued since the last call (eng::Services::deliverSdkEvents).
  void Deliver();

  // The ads on screen, the last shown on top; Watch() plays them to their end
  // (each rewarded video reports its reward, then every one is dismissed), Close()
  // dismisses them with no reward. Both return "" or why they could not act.
  std::string Watch();
  std::string Close();
  bool Showing() const { return !showing_.empty(); }
  // Whether events wait for the next Deliver().
  bool Pending() const { return !queued_.empty(); }
  AdKind ShowingKind() const { return showing_.back().kind; }  // only while Showing()
  bool BannerShown() const;

  // Queues one raw event for the next Deliver(), by its name and text arguments:
  //   rewarded-loaded UNIT | rewarded-failed UNIT [ERROR...] | rewarded-dismissed UNIT
  //   reward UNIT [LABEL [AMOUNT]] | banner-loaded UNIT [HEIGHT [TEXT]]
  //   banner-failed UNIT [ERROR...] | interstitial-loaded UNIT
  //   interstitial-failed UNIT [ERROR...] | interstitial-shown UNIT [CHANNEL]
  //   interstitial-dismissed UNIT | interstitial-all-loaded true|false UNIT
  // Raw events reach the game's handlers only; they leave the ads' own state alone,
  // unless the SDK is replayed. Returns "" or one line saying what is wrong with
  // the event.
  std::string Inject(const std::string& name, const std::vector<std::string>& args);
  // "" when Inject would take the event (whatever the SDK holds), else why not.
  static std::string CheckEvent(const std::string& name, const std::vector<std::string>& args);

  // A replayed SDK answers nothing by itself (loads, shows, Watch() and Close()
  // raise no event): the game hears only the events of a replay, given to Inject,
  // and they set what the SDK holds as its own answers would (a loaded ad is
  // ready, a dismissed one leaves the screen). A reward is refused unless a
  // rewarded video of its unit that the game showed is on screen and unpaid, as
  // the game's own handler refuses it (RewardedShows).
  void SetReplayed(bool replayed);
  bool Replayed() const { return replayed_; }

  // Rewarded units are numbered in the order the game first names them (it
  // prepares them in its own order at start).
  AdsSnapshot Snapshot() const;

  // The ad SDK.
  bool IsInitialized() const override { return initialized_; }
  void Initialize(const std::string& appId) override;
  void PrepareRewardedVideo(const std::string& unit) override;
  void PrepareBanner(const std::string& unit) override;
  void PrepareInterstitial(const std::string& unit) override;
  void CreateBanner(const std::string& unit, BannerPosition position) override;
  void ShowBanner(const std::string& unit, bool show) override;
  void DestroyBanner(const std::string& unit) override;
  void RequestInterstitial(const std::string& unit, const std::string& keywords,
                           const std::string& userDataKeywords) override;
  bool IsInterstitialReady(const std::string& unit) const override;
  void ShowInterstitial(const std::string& unit) override;
  void RequestRewardedVideo(const std::string& unit, const std::string& keywords,
                            const std::string& userDataKeywords) override;
  bool IsRewardedVideoReady(const std::string& unit) const override;
  void ShowRewardedVideo(const std::string& unit) override;

 private:
  struct Unit {
    AdKind kind;
    std::string name;
    bool ready = false;  // loaded and not yet shown
    bool shown = false;  // banners only
    int requests = 0;
    int shows = 0;
  };
  struct OnScreen {
    AdKind kind;
    std::string unit;
  };

  Unit& FindOrAdd(AdKind kind, const std::string& name);
  const Unit* Lookup(AdKind kind, const std::string& name) const;
  const Unit* Nth(AdKind kind, int index) const;
  void Later(Function<void()> event);  // an answer of its own, unless replayed
  std::string Replay(const std::string& name, const std::string& unit);
  std::string EndShows(bool watched);

  std::array<bool, 3> filled_{true, true, true};
  bool initialized_ = false;
  bool replayed_ = false;
  std::vector<Unit> units_;  // in the order first named
  std::vector<OnScreen> showing_;
  RewardedShows rewards_;  // replayed: the videos on screen that may pay
  std::vector<Function<void()>> queued_;
};

}  // namespace eng::sdk
