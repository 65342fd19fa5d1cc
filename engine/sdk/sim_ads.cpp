/*
 * Stands in for an ad SDK: the game's calls record requests and shows at once, while answers wait
 * as closures in queued_ and reach the handlers at the next Deliver. Two paths fill that queue.
 * The ads' own answers go through Later, which drops them while the SDK is replayed; raw text
 * events go through Inject, which checks them against kRawEvents first. In a replay, Inject also
 * runs Replay, which updates units_ and showing_ and asks rewards_ whether a reward may pay. Units
 * are added on first mention and never removed, so their order in units_ can number them.
 */
#include "engine/sdk/sim_ads.h"

#include <algorithm>

#include "engine/decimal.h"
#include "engine/quote.h"
#include "engine/sdk/ad_lines.h"

namespace eng::sdk {
namespace {

using Args = std::vector<std::string>;
using Queue = std::vector<Function<void()>>;

// The arguments from `from` on, joined by spaces, or `fallback` when there are none.
std::string Rest(const Args& a, size_t from, const char* fallback) {
  // With {"u", "No", "net"} and `from` 1 the result is "No net"; with {"u"} alone it is the
  // fallback.
  if (a.size() <= from) return fallback;
  std::string text = a[from];
  for (size_t i = from + 1; i < a.size(); ++i) text += " " + a[i];
  return text;
}

// One row of the raw event table. The argument limits count the unit too, and Parse checks them
// before it calls `queue`, so a row may index its first minArgs arguments unchecked but must test
// the size for the rest.
struct RawEvent {
  const char* name;
  const char* usage;
  size_t minArgs, maxArgs;
  // Returns "" and queues the event, or says what is wrong.
  std::string (*queue)(Ads& ads, const Args& a, Queue& q);
};

// The closures copy their arguments, because they run at a later Deliver when the caller's vector
// may be gone; only `ads` is held by reference and has to outlive the queue. SIZE_MAX as the upper
// limit lets an error or a text run over many words, which Rest joins again.
const RawEvent kRawEvents[] = {
    {ad_event::kRewardedLoaded, "UNIT", 1, 1,
     [](Ads& ads, const Args& a, Queue& q) {
       q.push_back([&ads, u = a[0]] { ads.RewardedVideoLoaded.Raise(u); });
       return std::string();
     }},
    {ad_event::kRewardedFailed, "UNIT [ERROR...]", 1, SIZE_MAX,
     [](Ads& ads, const Args& a, Queue& q) {
       q.push_back([&ads, u = a[0], e = Rest(a, 1, SimAds::kNoFill)] {
         ads.RewardedVideoFailed.Raise(u, e);
       });
       return std::string();
     }},
    {ad_event::kRewardedDismissed, "UNIT", 1, 1,
     [](Ads& ads, const Args& a, Queue& q) {
       q.push_back([&ads, u = a[0]] { ads.RewardedVideoDismissed.Raise(u); });
       return std::string();
     }},
    {ad_event::kReward, "UNIT [LABEL [AMOUNT]]", 1, 3,
     [](Ads& ads, const Args& a, Queue& q) {
       float amount = 1;
       // A bad number is refused here, before the push, so a refused event leaves nothing in the
       // queue. "reward u" alone gives the label "reward" and the amount 1.
       if (a.size() > 2 && !ParseNumber(a[2], &amount))
         return "the reward amount " + Quote(a[2]) + " is not a number";
       q.push_back([&ads, u = a[0], label = a.size() > 1 ? a[1] : "reward", amount] {
         ads.RewardedVideoReceivedReward.Raise(u, label, amount);
       });
       return std::string();
     }},
    {ad_event::kBannerLoaded, "UNIT [HEIGHT [TEXT...]]", 1, SIZE_MAX,
     [](Ads& ads, const Args& a, Queue& q) {
       float height = SimAds::kBannerHeight;
       if (a.size() > 1 && !ParseNumber(a[1], &height))
         return "the banner height " + Quote(a[1]) + " is not a number";
       q.push_back(
           [&ads, u = a[0], height, t = Rest(a, 2, "")] { ads.BannerLoaded.Raise(u, height, t); });
       return std::string();
     }},
    {ad_event::kBannerFailed, "UNIT [ERROR...]", 1, SIZE_MAX,
     [](Ads& ads, const Args& a, Queue& q) {
       q.push_back(
           [&ads, u = a[0], e = Rest(a, 1, SimAds::kNoFill)] { ads.BannerFailed.Raise(u, e); });
       return std::string();
     }},
    {ad_event::kInterstitialLoaded, "UNIT", 1, 1,
     [](Ads& ads, const Args& a, Queue& q) {
       q.push_back([&ads, u = a[0]] { ads.InterstitialLoaded.Raise(u); });
       return std::string();
     }},
    {ad_event::kInterstitialFailed, "UNIT [ERROR...]", 1, SIZE_MAX,
     [](Ads& ads, const Args& a, Queue& q) {
       q.push_back([&ads, u = a[0], e = Rest(a, 1, SimAds::kNoFill)] {
         ads.InterstitialFailed.Raise(u, e);
       });
       return std::string();
     }},
    {ad_event::kInterstitialShown, "UNIT [CHANNEL...]", 1, SIZE_MAX,
     [](Ads& ads, const Args& a, Queue& q) {
       q.push_back([&ads, u = a[0], c = Rest(a, 1, SimAds::kChannel)] {
         ads.InterstitialShown.Raise(u, c);
       });
       return std::string();
     }},
    {ad_event::kInterstitialDismissed, "UNIT", 1, 1,
     [](Ads& ads, const Args& a, Queue& q) {
       q.push_back([&ads, u = a[0]] { ads.InterstitialDismissed.Raise(u); });
       return std::string();
     }},
    {ad_event::kInterstitialAllLoaded, "true|false UNIT", 2, 2,
     [](Ads& ads, const Args& a, Queue& q) {
       // This is the one event whose first argument is not the unit. Only the two exact words
       // pass, so the comparison in the closure below can treat anything but "true" as false.
       if (a[0] != "true" && a[0] != "false")
         return "the success flag must be true or false, not " + Quote(a[0]);
       q.push_back(
           [&ads, ok = a[0] == "true", u = a[1]] { ads.InterstitialAllLoaded.Raise(ok, u); });
       return std::string();
     }},
};

}  // namespace

// On an unknown word `*out` keeps its old value, so a caller must look at the result before using
// it.
bool ParseAdKind(const std::string& text, AdKind* out) {
  if (text == "banner")
    *out = AdKind::Banner;
  else if (text == "interstitial")
    *out = AdKind::Interstitial;
  else if (text == "rewarded")
    *out = AdKind::Rewarded;
  else
    return false;
  return true;
}

void SimAds::SetReplayed(bool replayed) {
  replayed_ = replayed;
}

// Dropping the closure in a replay also drops the state changes inside it, such as marking a unit
// ready; Replay makes those changes when the recorded event is injected.
void SimAds::Later(Function<void()> event) {
  if (!replayed_) queued_.push_back(std::move(event));
}

void SimAds::SetFill(AdKind kind, bool filled) {
  // The kind's enum value is the index, so filled_ needs one entry for each AdKind. Requests
  // already made keep the fill they read when they were made.
  filled_[static_cast<size_t>(kind)] = filled;
}

void SimAds::Deliver() {
  std::vector<Function<void()>> now;
  // The queue is emptied before the handlers run: a handler that requests another ad pushes to
  // queued_, which would invalidate the loop if it walked that same vector.
  now.swap(queued_);
  for (auto& event : now) event();
}

std::string SimAds::Watch() {
  return EndShows(true);
}
std::string SimAds::Close() {
  return EndShows(false);
}

// Takes the ads off screen at once, while the game hears of it at the next Deliver. Rewards are
// queued before any dismissal, and dismissals go from the top ad down. With rewarded A shown first
// and interstitial B over it, Watch queues the reward of A, the dismissal of B, then the dismissal
// of A; Close queues only the two dismissals.
std::string SimAds::EndShows(bool watched) {
  if (replayed_) return "the ads play the replay's events, and only those";
  if (showing_.empty()) return "no ad is showing";
  std::vector<OnScreen> ended;
  ended.swap(showing_);
  if (watched)
    for (auto& ad : ended)
      if (ad.kind == AdKind::Rewarded)
        Later([this, u = ad.unit] { RewardedVideoReceivedReward.Raise(u, "reward", 1.0f); });
  for (auto it = ended.rbegin(); it != ended.rend(); ++it) {
    if (it->kind == AdKind::Rewarded)
      Later([this, u = it->unit] { RewardedVideoDismissed.Raise(u); });
    else
      Later([this, u = it->unit] { InterstitialDismissed.Raise(u); });
  }
  return "";
}

bool SimAds::BannerShown() const {
  for (auto& u : units_)
    if (u.kind == AdKind::Banner && u.shown) return true;
  return false;
}

namespace {

// Returns "" and queues the event named `name`, or says what is wrong with it.
std::string Parse(Ads& ads, const std::string& name, const Args& args, Queue& queue) {
  for (auto& e : kRawEvents) {
    if (name != e.name) continue;
    if (args.size() < e.minArgs || args.size() > e.maxArgs)
      return std::string("the ad event '") + e.name + "' takes " + e.usage;
    return e.queue(ads, args, queue);
  }
  // No row matched, so the message lists every name in the table; a new row appears in it by
  // itself.
  std::string known;
  for (auto& e : kRawEvents) known += std::string(known.empty() ? "" : ", ") + e.name;
  return "unknown ad event " + Quote(name) + " (known: " + known + ")";
}

}  // namespace

std::string SimAds::CheckEvent(const std::string& name, const std::vector<std::string>& args) {
  // The closures are bound to a throwaway SDK and discarded without being run, so the check needs
  // no live SDK and raises nothing.
  SimAds scratch;
  Queue queue;
  return Parse(scratch, name, args, queue);
}

std::string SimAds::Inject(const std::string& name, const std::vector<std::string>& args) {
  Queue queue;
  // The order matters: the text is parsed first, so a malformed event changes no state, and Replay
  // comes before the queueing, so a refused reward never reaches the game. Every row asks for at
  // least one argument, which makes args[0] valid below.
  if (std::string problem = Parse(*this, name, args, queue); !problem.empty()) return problem;
  if (replayed_)
    if (std::string problem = Replay(name, args[0]); !problem.empty()) return problem;
  // Pushed directly and not through Later, which would drop the event in a replay.
  for (auto& event : queue) queued_.push_back(std::move(event));
  return "";
}

// What the SDK's own answer would have set, so that the game finds the ads as
// they were when the events were recorded. A reward is the one event checked, by
// the rule the game pays by.
std::string SimAds::Replay(const std::string& name, const std::string& unit) {
  namespace e = ad_event;
  // Only the units the game named: a replay cannot make the SDK hold more.
  auto load = [this, &unit](AdKind kind) {
    for (Unit& u : units_)
      if (u.kind == kind && u.name == unit) u.ready = true;
  };
  if (name == e::kRewardedLoaded) load(AdKind::Rewarded);
  if (name == e::kInterstitialLoaded) load(AdKind::Interstitial);
  if (name == e::kBannerLoaded) load(AdKind::Banner);
  if (name == e::kRewardedDismissed || name == e::kInterstitialDismissed) {
    AdKind kind = name == e::kRewardedDismissed ? AdKind::Rewarded : AdKind::Interstitial;
    // Finds the earliest shown ad of this kind and unit, so when the same unit is on screen twice
    // one dismissal removes one entry. A dismissal with no such ad on screen is accepted and still
    // queued.
    auto at = std::find_if(showing_.begin(), showing_.end(),
                           [&](const OnScreen& ad) { return ad.kind == kind && ad.unit == unit; });
    if (at != showing_.end()) showing_.erase(at);
    if (kind == AdKind::Rewarded) rewards_.Dismissed(unit);
  }
  if (name == e::kReward)
    if (std::string problem = rewards_.Pay(unit); !problem.empty())
      return "it pays a video's reward, but " + problem;
  return "";
}

AdsSnapshot SimAds::Snapshot() const {
  AdsSnapshot s;
  s.initialized = initialized_;
  s.bannerShown = BannerShown();
  // Banners and interstitials are summed over their units, and one ready interstitial is enough
  // for interstitialReady. Rewarded videos are reported apart, for the first two units named;
  // either pointer below is null until its unit has been named.
  for (auto& u : units_) {
    if (u.kind == AdKind::Banner) s.requests.banner += u.requests;
    if (u.kind != AdKind::Interstitial) continue;
    s.interstitialReady = s.interstitialReady || u.ready;
    s.requests.interstitial += u.requests;
    s.shows.interstitial += u.shows;
  }
  const Unit* r0 = Nth(AdKind::Rewarded, 0);
  const Unit* r1 = Nth(AdKind::Rewarded, 1);
  s.rewardedReady = {r0 && r0->ready, r1 && r1->ready};
  s.requests.rewarded0 = r0 ? r0->requests : 0;
  s.requests.rewarded1 = r1 ? r1->requests : 0;
  s.shows.rewarded0 = r0 ? r0->shows : 0;
  s.shows.rewarded1 = r1 ? r1->shows : 0;
  if (!showing_.empty())
    s.showing = showing_.back().kind == AdKind::Rewarded ? "rewarded" : "interstitial";
  return s;
}

void SimAds::Initialize(const std::string&) {
  initialized_ = true;
}
void SimAds::PrepareRewardedVideo(const std::string& unit) {
  FindOrAdd(AdKind::Rewarded, unit);
}
void SimAds::PrepareBanner(const std::string& unit) {
  FindOrAdd(AdKind::Banner, unit);
}
void SimAds::PrepareInterstitial(const std::string& unit) {
  FindOrAdd(AdKind::Interstitial, unit);
}

void SimAds::CreateBanner(const std::string& unit, BannerPosition) {
  ++FindOrAdd(AdKind::Banner, unit).requests;
  // The fill is read at the request and carried in the closure, so a SetFill before the next
  // Deliver does not change this answer.
  bool filled = filled_[static_cast<size_t>(AdKind::Banner)];
  Later([this, unit, filled] {
    if (filled) {
      // Looked up again by name, since a reference kept from the request could dangle once units_
      // grows. The unit is ready before the event is raised, so a handler may show the ad straight
      // away.
      FindOrAdd(AdKind::Banner, unit).ready = true;
      BannerLoaded.Raise(unit, kBannerHeight, "");
    } else {
      BannerFailed.Raise(unit, kNoFill);
    }
  });
}

void SimAds::ShowBanner(const std::string& unit, bool show) {
  Unit& u = FindOrAdd(AdKind::Banner, unit);
  // A show before the banner has loaded is not remembered: the banner stays hidden until
  // ShowBanner is called again after the load.
  u.shown = show && u.ready;
}

void SimAds::DestroyBanner(const std::string& unit) {
  Unit& u = FindOrAdd(AdKind::Banner, unit);
  u.ready = u.shown = false;
}

void SimAds::RequestInterstitial(const std::string& unit, const std::string&, const std::string&) {
  ++FindOrAdd(AdKind::Interstitial, unit).requests;
  bool filled = filled_[static_cast<size_t>(AdKind::Interstitial)];
  Later([this, unit, filled] {
    if (filled) {
      FindOrAdd(AdKind::Interstitial, unit).ready = true;
      InterstitialLoaded.Raise(unit);
    } else {
      InterstitialFailed.Raise(unit, kNoFill);
    }
    // Raised from the same closure, so both events arrive in one delivery with nothing queued in
    // between.
    InterstitialAllLoaded.Raise(filled, unit);
  });
}

bool SimAds::IsInterstitialReady(const std::string& unit) const {
  const Unit* u = Lookup(AdKind::Interstitial, unit);
  return u && u->ready;
}

void SimAds::ShowInterstitial(const std::string& unit) {
  Unit& u = FindOrAdd(AdKind::Interstitial, unit);
  if (!u.ready) return;
  // A load pays for one show: the unit must be requested and loaded again before the next one.
  u.ready = false;
  ++u.shows;
  showing_.push_back({AdKind::Interstitial, unit});
  Later([this, unit] { InterstitialShown.Raise(unit, kChannel); });
}

void SimAds::RequestRewardedVideo(const std::string& unit, const std::string&, const std::string&) {
  ++FindOrAdd(AdKind::Rewarded, unit).requests;
  bool filled = filled_[static_cast<size_t>(AdKind::Rewarded)];
  Later([this, unit, filled] {
    if (filled) {
      FindOrAdd(AdKind::Rewarded, unit).ready = true;
      RewardedVideoLoaded.Raise(unit);
    } else {
      RewardedVideoFailed.Raise(unit, kNoFill);
    }
  });
}

bool SimAds::IsRewardedVideoReady(const std::string& unit) const {
  const Unit* u = Lookup(AdKind::Rewarded, unit);
  return u && u->ready;
}

void SimAds::ShowRewardedVideo(const std::string& unit) {
  Unit& u = FindOrAdd(AdKind::Rewarded, unit);
  if (!u.ready) return;
  u.ready = false;
  ++u.shows;
  showing_.push_back({AdKind::Rewarded, unit});
  // Only Replay consults rewards_ and clears its entries on dismissal, so shows are noted there
  // only while replayed.
  if (replayed_) rewards_.Shown(unit);
}

// The same name under two kinds makes two units. The reference is good only until another unit is
// added, as units_ may then move its elements.
SimAds::Unit& SimAds::FindOrAdd(AdKind kind, const std::string& name) {
  for (auto& u : units_)
    if (u.kind == kind && u.name == name) return u;
  units_.push_back({kind, name});
  return units_.back();
}

const SimAds::Unit* SimAds::Lookup(AdKind kind, const std::string& name) const {
  for (auto& u : units_)
    if (u.kind == kind && u.name == name) return &u;
  return nullptr;
}

const SimAds::Unit* SimAds::Nth(AdKind kind, int index) const {
  // The index counts down only on units of the right kind, as && skips the decrement for others.
  // For a banner, then rewarded R and S, index 1 passes the banner, drops to 0 at R and returns S.
  for (auto& u : units_)
    if (u.kind == kind && index-- == 0) return &u;
  return nullptr;
}

}  // namespace eng::sdk
