// How to play, in a few steps shown over the real board on a first start, and
// again from the home screen's "How to play": drag the piece, three equal cells
// merge, a chain, the 7s' explosion, the boosters. Each step is said to a screen
// reader as it shows; Skip or the last step's Play ends it.
//
// The store key "howToPlay" holds whether the guide is due (1) or seen (0). Only
// the front ends put it in a store (Offer); a store without it, such as the
// headless driver's fresh one, shows no guide and no "How to play" control, so
// the driver's runs and replays play as before unless they set the key.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/store.h"

namespace quintet {

class HowToPlay : public eng::ComponentOf<HowToPlay> {
 public:
  static constexpr const char* kKey = "howToPlay";
  static constexpr int kSeen = 0, kDue = 1;
  static constexpr int kSteps = 5;

  // Called by a front end before the game starts: a store that holds nothing yet
  // is a first start, which shows the guide; any other store gets the control.
  static void Offer(eng::KeyValueStore& store);

  struct Step {
    const char* title;
    const char* lines[2];
  };
  static const Step& StepAt(int step);
  // What a screen reader hears of step `step` (0 first).
  static std::string Said(int step);

  // The guide over the play screen, with children "Title", "Line1", "Line2",
  // "Count", "NextButton" (its label "Label") and "SkipButton"; and the home
  // screen's control that shows it again.
  eng::Object* guide = nullptr;
  eng::Object* again = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;

  bool IsOpen() const;
  int step() const { return step_; }
  void Next();
  void Skip();
  // The home screen's "How to play": the guide is due again, from its first step.
  void Again();

 private:
  void ShowStep();

  int step_ = 0;
};

}  // namespace quintet
