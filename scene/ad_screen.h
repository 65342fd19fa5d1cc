// What the simulated ad SDK stands for in the desktop and browser games: a
// banner strip at the bottom while the banner is shown, and a full-screen house
// ad while an interstitial or a rewarded video plays. The house ad has a close
// button (closing early: no reward), pressed with the pointer or with Enter,
// Space or the back key; a rewarded video counts down and then counts as watched.
// The front end puts it between its input and the engine, and its drawing on top
// of the engine's list.
#pragma once

#include "engine/draw_list.h"
#include "engine/input.h"
#include "engine/sdk/sim_ads.h"

namespace quintet {

class AdScreen {
 public:
  static constexpr float kRewardSeconds = 3;

  explicit AdScreen(eng::sdk::SimAds& ads) : ads_(ads) {}

  // Advances the countdown; a rewarded video that has run its time is watched.
  void Update(float dt);
  // Takes the pointer events of a press that began while the house ad covered the
  // game, and the key presses while it covers it, and returns true for them: the
  // game must not see them. A press and release on the close button, or Enter,
  // Space or the back key, closes the ad. Key releases always reach the game, so
  // that no key it saw go down stays held.
  bool Take(const eng::InputEvent& e);
  // Adds the banner or the house ad on top of the game's list.
  void AppendTo(eng::DrawList& list) const;

 private:
  bool OnClose(float x, float y) const;
  bool TakeKey(const eng::InputEvent& e);

  eng::sdk::SimAds& ads_;
  bool wasShowing_ = false;
  float shownFor_ = 0;
  bool pressed_ = false;  // the press under way began on the house ad
  bool pressOnClose_ = false;
};

}  // namespace quintet
