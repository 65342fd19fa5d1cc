/*
 * Runs the on-screen side of the simulated ads: ads_ holds what is showing, and the methods ask it
 * again rather than act on a copy. Update adds up frame time in shownFor_, from which the reward,
 * the next wake-up and the drawn countdown all follow. Take filters input ahead of the game and
 * closes the ad through ads_. The drawn button, its hit test and its focus stop share the kClose
 * constants, so they stay in one place.
 */
#include "scene/ad_screen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/keys.h"
#include "engine/logical_screen.h"
#include "scene/art.h"

namespace quintet {
namespace {

constexpr float kW = eng::kLogicalWidth, kH = eng::kLogicalHeight;
constexpr float kCloseX = kW - 110, kCloseY = kH - 110, kCloseSize = 130;
const char* const kClosePath = "AdScreen/Close";

eng::DrawItem Sprite(const char* set, int index, float x, float y, float w, float h,
                     eng::Color c = {}) {
  eng::DrawItem d;
  d.image = {set, index};
  d.x = x;
  d.y = y;
  d.width = w;
  d.height = h;
  d.color = c;
  return d;
}

eng::DrawItem Text(std::string text, float x, float y, float size, eng::Color c = {}) {
  eng::DrawItem d;
  d.kind = eng::DrawItem::Kind::Text;
  d.text = std::move(text);
  d.x = x;
  d.y = y;
  d.height = size;
  d.color = c;
  return d;
}

}  // namespace

void AdScreen::Update(float dt) {
  bool showing = ads_.Showing();
  // Time, ring and a half-made close press must not carry over to the next ad. pressed_ is left
  // alone, so a press begun on the ad is still taken up to its release after the ad has gone.
  if (showing != wasShowing_) {
    shownFor_ = 0;
    pressOnClose_ = false;
    keyUsed_ = false;
  }
  wasShowing_ = showing;
  if (!showing) return;
  shownFor_ += dt;
  if (ads_.ShowingKind() == eng::sdk::AdKind::Rewarded && shownFor_ >= kRewardSeconds) ads_.Watch();
}

double AdScreen::WakeIn() const {
  if (ads_.Pending()) return 0;
  if (!ads_.Showing() || ads_.ShowingKind() != eng::sdk::AdKind::Rewarded)
    return std::numeric_limits<double>::infinity();
  // The number drawn changes at whole seconds: at 1.25 s the next change is 0.75 s away and the
  // end 1.75 s, so the result is 0.75. Past the end the difference is negative and becomes 0.
  double tick = std::floor(shownFor_) + 1 - shownFor_;
  return std::max(0.0, std::min<double>(tick, kRewardSeconds - shownFor_));
}

bool AdScreen::OnClose(float x, float y) const {
  return std::fabs(x - kCloseX) <= kCloseSize / 2 && std::fabs(y - kCloseY) <= kCloseSize / 2;
}

bool AdScreen::TakeKey(const eng::InputEvent& e) {
  if (!ads_.Showing()) return false;
  // Any key counts, even one that does not close the ad, so the ring shows where the focus is.
  keyUsed_ = true;
  if (e.key == eng::kKeyEnter || e.key == eng::kKeySpace || e.key == eng::kKeyEscape) ads_.Close();
  return true;
}

bool AdScreen::Take(const eng::InputEvent& e) {
  using Kind = eng::InputEvent::Kind;
  if (e.kind == Kind::KeyDown || e.kind == Kind::KeyTap) return TakeKey(e);
  if (e.kind == Kind::Focus) return ads_.Showing();  // the page's focus is on the close button
  // Decided once at the press: one that began in the game goes on to the game, release included,
  // even if an ad comes up meanwhile.
  if (e.kind == Kind::PointerDown) pressed_ = ads_.Showing();
  if (!pressed_) return false;
  switch (e.kind) {
    case Kind::PointerDown:
      pressOnClose_ = OnClose(e.x, e.y);
      return true;
    case Kind::PointerUp:
      // The ad may have ended between press and release, so it is asked for again.
      if (pressOnClose_ && OnClose(e.x, e.y) && ads_.Showing()) ads_.Close();
      pressOnClose_ = false;
      pressed_ = false;
      return true;
    case Kind::PointerMove:
      return true;
    default:
      return false;
  }
}

void AdScreen::AppendTo(eng::DrawList& list) const {
  namespace art = quintet::art;
  auto& items = list.items;
  if (!ads_.Showing()) {
    if (ads_.BannerShown()) {
      items.push_back(Sprite(art::kAd, art::kAdBanner, kW / 2, 70, 840, 132));
      items.push_back(Text("Quintet: merge five, reach seven!", kW / 2 + 56, 70, 36));
    }
    return;
  }
  bool rewarded = ads_.ShowingKind() == eng::sdk::AdKind::Rewarded;
  items.push_back(
      Sprite(art::kAd, art::kAdSolid, kW / 2, kH / 2, kW, kH, {0.07f, 0.06f, 0.08f, 1}));
  items.push_back(Sprite(art::kPanel, 0, kW / 2, kH / 2, 900, 1000));
  items.push_back(Sprite(art::kLogo, 0, kW / 2, kH / 2 + 230, 340, 340));
  items.push_back(Sprite(art::kTitle, 0, kW / 2, kH / 2 - 40, 560, 150));
  items.push_back(Text("Merge five, reach seven!", kW / 2, kH / 2 - 190, 52));
  items.push_back(Text(rewarded ? "A video for 20 diamonds" : "An ad from Quintet", kW / 2,
                       kH / 2 - 290, 40, {0.8f, 0.76f, 0.86f, 1}));
  if (rewarded) {
    // Rounded up: at 1.25 s, 1.75 s remain and 2 is shown. The floor of 1 keeps 0 from appearing
    // once the time has run out.
    int left = static_cast<int>(std::ceil(kRewardSeconds - shownFor_));
    if (left < 1) left = 1;
    items.push_back(
        Text("Reward in " + std::to_string(left), kW / 2, kH / 2 - 400, 56, {1, 0.82f, 0.27f, 1}));
  }
  items.push_back(Sprite(art::kButton, art::kClose, kCloseX, kCloseY, kCloseSize, kCloseSize));
  items.push_back(Text("Ad", 90, kH - 70, 40, {1, 1, 1, 0.6f}));
  if (keyUsed_)
    for (const eng::Focus::Stop& s : Stops()) eng::Focus::AppendRing(list, s);
}

std::vector<eng::Focus::Stop> AdScreen::Stops() const {
  if (!ads_.Showing()) return {};
  bool rewarded = ads_.ShowingKind() == eng::sdk::AdKind::Rewarded;
  eng::Focus::Stop close;
  close.path = kClosePath;
  close.name = rewarded ? "Close the video, no reward" : "Close the ad";
  close.x = kCloseX;
  close.y = kCloseY;
  close.w = close.h = kCloseSize;
  return {close};
}

std::vector<std::string> AdScreen::TakeAnnouncements() {
  bool showing = ads_.Showing();
  // told_ falls back only when a call finds no ad showing, which readies the next announcement.
  bool tell = showing && !told_;
  told_ = showing;
  if (!tell) return {};
  if (ads_.ShowingKind() != eng::sdk::AdKind::Rewarded)
    return {"An ad plays. Close it to go back to the game"};
  return {"A video plays: 20 diamonds in " + std::to_string(static_cast<int>(kRewardSeconds)) +
          " seconds. Closing it now gives no reward"};
}

}  // namespace quintet
