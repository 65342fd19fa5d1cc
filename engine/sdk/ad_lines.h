// The ad SDK's events as lines of a replay, `ads event NAME ARGS...`: the lines
// that the simulated SDK's Inject reads back into the same events. A replay holds
// every event that reached the game, so that it plays the same game whatever the
// ads did (a video's reward, an ad that failed to load or was closed).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/function.h"
#include "engine/sdk/ads.h"

namespace eng::sdk {

// The events' names in those lines.
namespace ad_event {
constexpr const char* kRewardedLoaded = "rewarded-loaded";
constexpr const char* kRewardedFailed = "rewarded-failed";
constexpr const char* kRewardedDismissed = "rewarded-dismissed";
constexpr const char* kReward = "reward";
constexpr const char* kBannerLoaded = "banner-loaded";
constexpr const char* kBannerFailed = "banner-failed";
constexpr const char* kInterstitialLoaded = "interstitial-loaded";
constexpr const char* kInterstitialFailed = "interstitial-failed";
constexpr const char* kInterstitialShown = "interstitial-shown";
constexpr const char* kInterstitialDismissed = "interstitial-dismissed";
constexpr const char* kInterstitialAllLoaded = "interstitial-all-loaded";
}  // namespace ad_event

class AdLines {
 public:
  AdLines() = default;
  AdLines(const AdLines&) = delete;
  AdLines& operator=(const AdLines&) = delete;

  // Writes each event that `ads` raises from now on as one line. Listen before the
  // game subscribes, so that a line is written before the game acts on its event.
  void Listen(Ads& ads, Function<void(std::string line)> write);

  // The lines that bring a fresh start's SDK to hold what `ads` holds now: a loaded
  // event for each ad that is ready, the last answer for each banner.
  std::vector<std::string> Held() const;

  // A text as one word of a line, and as the words at a line's end.
  static std::string Word(const std::string& text);
  static std::string Words(const std::string& text);

 private:
  void Write(std::string line);
  void Seen(std::vector<std::string>& units, const std::string& unit);

  Ads* ads_ = nullptr;
  Function<void(std::string)> write_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<std::string> rewarded_, interstitials_;
  std::vector<std::pair<std::string, std::string>> banners_;  // unit, its last answer
};

}  // namespace eng::sdk
