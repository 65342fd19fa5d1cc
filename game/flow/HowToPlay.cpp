/*
 * Runs the step-by-step guide from one stored flag and a step index. Update compares the flag and
 * the game state with what is on screen and shows or hides the guide to match; Next, Skip and
 * Again change only the flag, the index and the text. ShowStep fills the labels and announces the
 * step.
 */
#include "game/flow/HowToPlay.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "game/flow/GameState.h"
#include "game/flow/RunningGame.h"

namespace quintet {
namespace {

constexpr HowToPlay::Step kGuide[HowToPlay::kSteps] = {
    {"Drag", {"Drag the piece onto free cells.", "Tap a two-cell piece to turn it."}},
    {"Merge three",
     {"Three or more equal cells side by side", "merge into the dropped one, one higher."}},
    {"Chains",
     {"A merged cell merges again at once:", "each step of a chain multiplies the points."}},
    {"The 7s", {"Three 7s do not merge: they explode", "and clear the 3 by 3 block around."}},
    {"Boosters",
     {"Diamonds buy boosters: delete deals", "a new piece, the bomb clears where it lands."}},
};

void SetText(eng::Object* parent, const char* path, const std::string& text) {
  eng::Object* o = parent ? parent->Find(path) : nullptr;
  if (auto* label = o ? o->GetComponent<eng::Label>() : nullptr) label->text = text;
}

}  // namespace

void HowToPlay::Offer(eng::KeyValueStore& store) {
  // A key already there is kept, so later starts do not bring a finished guide back.
  if (!store.Has(kKey)) store.Set(kKey, store.All().empty() ? kDue : kSeen);
}

const HowToPlay::Step& HowToPlay::StepAt(int step) {
  // Out-of-range steps are clamped: -1 gives the first step, 7 the last.
  return kGuide[step < 0 ? 0 : step >= kSteps ? kSteps - 1 : step];
}

std::string HowToPlay::Said(int step) {
  const Step& s = StepAt(step);
  return "How to play, step " + std::to_string(step + 1) + " of " + std::to_string(kSteps) + ", " +
         s.title + ": " + s.lines[0] + " " + s.lines[1];
}

void HowToPlay::Awake() {
  RunningGame::Of(*this).howToPlay = this;
}

void HowToPlay::Start() {
  eng::KeyValueStore& store = engine().store();
  int kept = store.Get(kKey, kSeen);
  // A missing key must stay missing, because Update takes its absence to mean that no guide is
  // offered.
  if (!store.Has(kKey) || kept == kSeen || kept == kDue) return;
  engine().log().Error(std::string("Saved \"") + kKey + "\" holds " + std::to_string(kept) +
                       ", which is neither 0 nor 1; it loads as 0.");
  store.Set(kKey, kSeen);
}

bool HowToPlay::IsOpen() const {
  return guide && guide->ActiveSelf();
}

void HowToPlay::Update() {
  eng::KeyValueStore& store = engine().store();
  if (!guide || !again || !store.Has(kKey)) return;
  EGameState state = GameState::GetState(GameOf(*this));
  if (again->ActiveSelf() != (state == EGameState::Home_First))
    again->SetActive(state == EGameState::Home_First);
  // Over the board while the game waits for the player; a pause or a dialog hides
  // it, and it comes back at the same step.
  bool show = store.Get(kKey, kSeen) == kDue && state == EGameState::UserPlay;
  // Going on only when visibility changes keeps ShowStep from announcing the same step every
  // frame.
  if (show == IsOpen()) return;
  guide->SetActive(show);
  if (show) ShowStep();
}

void HowToPlay::ShowStep() {
  const Step& s = StepAt(step_);
  SetText(guide, "Title", s.title);
  SetText(guide, "Line1", s.lines[0]);
  SetText(guide, "Line2", s.lines[1]);
  SetText(guide, "Count", std::to_string(step_ + 1) + " of " + std::to_string(kSteps));
  SetText(guide, "NextButton/Label", step_ + 1 < kSteps ? "Next" : "Play");
  engine().Announce(Said(step_));
}

void HowToPlay::Next() {
  // With five steps, step_ 4 is the last: 4 + 1 reaches kSteps, so Next ends the guide.
  if (step_ + 1 >= kSteps) return Skip();
  ++step_;
  ShowStep();
}

void HowToPlay::Skip() {
  step_ = 0;
  // Without this the next Update on the play screen would open the guide again.
  engine().store().Set(kKey, kSeen);
  if (guide) guide->SetActive(false);
}

void HowToPlay::Again() {
  // The guide may have been left halfway, by a pause and then the home button, with step_ still at
  // that step.
  step_ = 0;
  engine().store().Set(kKey, kDue);
}

}  // namespace quintet
