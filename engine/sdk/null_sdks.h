// SDKs that do nothing: what the engine uses when a front end provides none.
#pragma once

#include "engine/sdk/ads.h"
#include "engine/sdk/push.h"
#include "engine/sdk/score_server.h"
#include "engine/sdk/social.h"

namespace eng::sdk {

// Accepts the calls and drops them. None of its methods raises an event, so a caller must not
// depend on a loaded, failed or dismissed event to go on.
class NullAds : public Ads {
 public:
  bool IsInitialized() const override { return initialized_; }
  // Only the call is remembered, so that code waiting for IsInitialized can proceed.
  void Initialize(const std::string&) override { initialized_ = true; }
  void PrepareRewardedVideo(const std::string&) override {}
  void PrepareBanner(const std::string&) override {}
  void PrepareInterstitial(const std::string&) override {}
  void CreateBanner(const std::string&, BannerPosition) override {}
  void ShowBanner(const std::string&, bool) override {}
  void DestroyBanner(const std::string&) override {}
  void RequestInterstitial(const std::string&, const std::string&, const std::string&) override {}
  // Stays false even after a request, so a caller that checks before showing never gets to
  // ShowInterstitial.
  bool IsInterstitialReady(const std::string&) const override { return false; }
  void ShowInterstitial(const std::string&) override {}
  void RequestRewardedVideo(const std::string&, const std::string&, const std::string&) override {}
  bool IsRewardedVideoReady(const std::string&) const override { return false; }
  void ShowRewardedVideo(const std::string&) override {}

 private:
  bool initialized_ = false;
};

class NullPush : public Push {
 public:
  // Reports 0, available, before returning and on the caller's own thread, so whatever the
  // continuation uses must be set up before this call.
  void CheckAndFixDependenciesAsync(Function<void(int)> done) override { done(0); }
};

class NullSocial : public Social {
 public:
  // Like NullAds, false until Initialize has been called.
  bool IsInitialized() const override { return initialized_; }
  void Initialize() override { initialized_ = true; }

 private:
  bool initialized_ = false;
};

class NullGameServices : public GameServices {
 public:
  void Activate() override {}
};

// No score server is set: nothing is sent, and a request is never answered.
class NullScoreServer : public ScoreServer {
 public:
  std::string address() const override { return ""; }
  // The callback is dropped without being called, so a caller cannot leave cleanup to it.
  void Send(const std::string&, const std::string&, const std::string&,
            Function<void(const ServerAnswer&)>) override {}
  void Deliver() override {}
};

}  // namespace eng::sdk
