/*
 * Turns ad events into text lines and remembers enough to restate the current ad state later.
 * Listen subscribes a handler to each event; the handler cleans the arguments with Word or Words,
 * joins them with Line and hands the result to the callback through Write. Since spaces separate
 * the arguments, only the last one may hold several words. On the way, handlers note the units
 * that loaded and each banner's latest line, from which Held builds its answer.
 */
#include "engine/sdk/ad_lines.h"

#include <algorithm>

#include "engine/decimal.h"

namespace eng::sdk {
namespace {

// SDK texts are only logged; a line keeps a readable share of one.
constexpr size_t kLongestText = 200;
// Units kept of each kind: the game names four in all, and a replay from anyone
// may name any number.
constexpr size_t kMostUnits = 16;

bool Blank(char c) {
  // Without the cast, bytes of non-ASCII text could be negative where char is signed and would
  // pass as blanks. Control characters count too, so a newline in a text cannot split a line.
  return static_cast<unsigned char>(c) <= ' ' || c == '\x7f';
}

std::string Line(const char* name, std::initializer_list<std::string> args) {
  std::string line = std::string("ads event ") + name;
  for (const std::string& a : args)
    if (!a.empty()) line += " " + a;
  return line;
}

}  // namespace

std::string AdLines::Word(const std::string& text) {
  std::string word = text.substr(0, kLongestText);
  std::replace_if(word.begin(), word.end(), Blank, '_');
  // The placeholder keeps later arguments in their positions when a text is empty.
  return word.empty() ? "_" : word;
}

// Cuts first, then folds each run of blanks into one space and drops those at the ends, so "  no
// \n fill " becomes "no fill".
std::string AdLines::Words(const std::string& text) {
  std::string words;
  for (char c : text.substr(0, kLongestText)) {
    if (!Blank(c))
      words += c;
    else if (!words.empty() && words.back() != ' ')
      words += ' ';
  }
  if (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

void AdLines::Write(std::string line) {
  if (write_) write_(std::move(line));
}

// Keeps units in the order they first loaded. Once the list is full, a new unit's events are still
// written, but Held will not mention it.
void AdLines::Seen(std::vector<std::string>& units, const std::string& unit) {
  if (units.size() < kMostUnits && std::find(units.begin(), units.end(), unit) == units.end())
    units.push_back(unit);
}

void AdLines::Listen(Ads& ads, Function<void(std::string line)> write) {
  namespace e = ad_event;
  ads_ = &ads;
  write_ = std::move(write);
  // The SDK may raise events after this is gone: its handlers then do nothing.
  std::weak_ptr<bool> alive = alive_;
  // Handlers capture a weak pointer, because a shared one would keep the flag alive after this
  // object is gone.
  auto live = [alive](auto f) {
    return [alive, f](auto... args) {
      if (!alive.expired()) f(args...);
    };
  };
  auto banner = [this](const std::string& unit, std::string line) {
    auto at = std::find_if(banners_.begin(), banners_.end(),
                           [&unit](const auto& b) { return b.first == unit; });
    if (at == banners_.end() && banners_.size() < kMostUnits)
      at = banners_.insert(banners_.end(), {unit, ""});
    // A newer answer replaces the older one, so a failure after a load leaves just the failure.
    // The line is copied here because Write takes it over.
    if (at != banners_.end()) at->second = line;
    Write(std::move(line));
  };
  ads.RewardedVideoLoaded.Subscribe(live([this](const std::string& u) {
    // Stored as the SDK gave it, not as a Word, because Held passes it back to the SDK to ask
    // about readiness.
    Seen(rewarded_, u);
    Write(Line(e::kRewardedLoaded, {Word(u)}));
  }));
  ads.RewardedVideoFailed.Subscribe(live([this](const std::string& u, const std::string& err) {
    Write(Line(e::kRewardedFailed, {Word(u), Words(err)}));
  }));
  ads.RewardedVideoDismissed.Subscribe(
      live([this](const std::string& u) { Write(Line(e::kRewardedDismissed, {Word(u)})); }));
  ads.RewardedVideoReceivedReward.Subscribe(
      live([this](const std::string& u, const std::string& label, float amount) {
        Write(Line(e::kReward, {Word(u), Word(label), ShortestText(amount)}));
      }));
  ads.BannerLoaded.Subscribe(
      live([banner](const std::string& u, float height, const std::string& text) {
        banner(u, Line(e::kBannerLoaded, {Word(u), ShortestText(height), Words(text)}));
      }));
  ads.BannerFailed.Subscribe(live([banner](const std::string& u, const std::string& err) {
    banner(u, Line(e::kBannerFailed, {Word(u), Words(err)}));
  }));
  ads.InterstitialLoaded.Subscribe(live([this](const std::string& u) {
    Seen(interstitials_, u);
    Write(Line(e::kInterstitialLoaded, {Word(u)}));
  }));
  ads.InterstitialFailed.Subscribe(live([this](const std::string& u, const std::string& err) {
    Write(Line(e::kInterstitialFailed, {Word(u), Words(err)}));
  }));
  ads.InterstitialShown.Subscribe(live([this](const std::string& u, const std::string& c) {
    Write(Line(e::kInterstitialShown, {Word(u), Words(c)}));
  }));
  ads.InterstitialDismissed.Subscribe(
      live([this](const std::string& u) { Write(Line(e::kInterstitialDismissed, {Word(u)})); }));
  ads.InterstitialAllLoaded.Subscribe(live([this](bool ok, const std::string& u) {
    Write(Line(e::kInterstitialAllLoaded, {ok ? "true" : "false", Word(u)}));
  }));
}

// Banners are restated from their stored lines, as the SDK interface has no query for them. For
// the others readiness is asked now, so a unit that loaded once but is no longer ready gives no
// line. Empty before Listen.
std::vector<std::string> AdLines::Held() const {
  namespace e = ad_event;
  std::vector<std::string> lines;
  if (!ads_) return lines;
  for (const auto& [unit, answer] : banners_) lines.push_back(answer);
  for (const std::string& u : interstitials_) {
    if (!ads_->IsInterstitialReady(u)) continue;
    lines.push_back(Line(e::kInterstitialLoaded, {Word(u)}));
    lines.push_back(Line(e::kInterstitialAllLoaded, {"true", Word(u)}));
  }
  for (const std::string& u : rewarded_)
    if (ads_->IsRewardedVideoReady(u)) lines.push_back(Line(e::kRewardedLoaded, {Word(u)}));
  return lines;
}

}  // namespace eng::sdk
