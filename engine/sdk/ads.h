// The ad-mediation SDK as the game sees it: banner, interstitial and rewarded
// video, with load, ready, show and event calls. Events are delivered on the main
// thread at the start of a frame.
#pragma once

#include <string>

#include "engine/event.h"

namespace eng::sdk {

enum class BannerPosition { BottomCenter, TopCenter };

class Ads {
 public:
  virtual ~Ads() = default;

  virtual bool IsInitialized() const = 0;
  virtual void Initialize(const std::string& appId) = 0;
  virtual void PrepareRewardedVideo(const std::string& unit) = 0;
  virtual void PrepareBanner(const std::string& unit) = 0;
  virtual void PrepareInterstitial(const std::string& unit) = 0;

  virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
  virtual void ShowBanner(const std::string& unit, bool show) = 0;
  virtual void DestroyBanner(const std::string& unit) = 0;

  virtual void RequestInterstitial(const std::string& unit, const std::string& keywords,
                                   const std::string& userDataKeywords) = 0;
  virtual bool IsInterstitialReady(const std::string& unit) const = 0;
  virtual void ShowInterstitial(const std::string& unit) = 0;

  virtual void RequestRewardedVideo(const std::string& unit, const std::string& keywords,
                                    const std::string& userDataKeywords) = 0;
  virtual bool IsRewardedVideoReady(const std::string& unit) const = 0;
  virtual void ShowRewardedVideo(const std::string& unit) = 0;

  // Events.
  Event<std::string> RewardedVideoLoaded;                              // unit
  Event<std::string, std::string> RewardedVideoFailed;                 // unit, error
  Event<std::string> RewardedVideoDismissed;                           // unit
  Event<std::string, std::string, float> RewardedVideoReceivedReward;  // unit, label, amount
  Event<std::string, float, std::string> BannerLoaded;                 // unit, height, text
  Event<std::string, std::string> BannerFailed;                        // unit, error
  Event<std::string> InterstitialLoaded;                               // unit
  Event<std::string, std::string> InterstitialFailed;                  // unit, error
  Event<std::string, std::string> InterstitialShown;                   // unit, channel name
  Event<std::string> InterstitialDismissed;                            // unit
  Event<bool, std::string> InterstitialAllLoaded;                      // success, unit
};

}  // namespace eng::sdk
