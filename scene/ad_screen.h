// What the simulated ad SDK stands for in the desktop and browser games: a
// banner strip at the bottom while the banner is shown, and a full-screen house
// ad while an interstitial or a rewarded video plays. The house ad has a close
// button (closing early: no reward), pressed with the pointer or with Enter,
// Space or the back key; a rewarded video counts down and then counts as watched.
// The front end puts it between its input and the engine, and its drawing on top
// of the engine's list. While it covers the game, its close button is the only
// stop that the keys and a screen reader reach, and it says what plays.
#pragma once

#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/focus.h"
#include "engine/input.h"
#include "engine/sdk/sim_ads.h"

namespace quintet {

class AdScreen {
 public:
  static constexpr float kRewardSeconds = 3;

  explicit AdScreen(eng::sdk::SimAds& ads) : ads_(ads) {}

  // Advances the countdown; a rewarded video that has run its time is watched.
  void Update(float dt);
  // Seconds until the countdown shows another number or ends, or until events
  // of the ads wait to be delivered (0); infinity when nothing is due.
  double WakeIn() const;
  // Takes the pointer events of a press that began while the house ad covered the
  // game, and the key presses and focus moves while it covers it, and returns true
  // for them: the game must not see them. A press and release on the close button, or Enter,
  // Space or the back key, closes the ad. Key releases always reach the game, so
  // that no key it saw go down stays held.
  bool Take(const eng::InputEvent& e);
  // Adds the banner or the house ad on top of the game's list, with the focus ring
  // on its close button once a key has been pressed on it.
  void AppendTo(eng::DrawList& list) const;

  // Whether the house ad covers the game: the game's own stops are out of reach.
  bool Covers() const { return ads_.Showing(); }
  // The stops while it covers the game: its close button, or none.
  std::vector<eng::Focus::Stop> Stops() const;
  // What a screen reader should say since the last call: what plays and when the
  // reward comes, once as the house ad comes up.
  std::vector<std::string> TakeAnnouncements();

 private:
  bool OnClose(float x, float y) const;
  bool TakeKey(const eng::InputEvent& e);

  eng::sdk::SimAds& ads_;
  bool wasShowing_ = false;
  float shownFor_ = 0;
  bool pressed_ = false;  // the press under way began on the house ad
  bool pressOnClose_ = false;
  bool keyUsed_ = false;  // a key was pressed while the house ad showed: the ring is drawn
  bool told_ = false;     // the house ad on screen has been announced
};

}  // namespace quintet
