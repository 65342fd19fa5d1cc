/*
 * Runs an explosion as a small state machine on the tick. SetAction places the object, shows the
 * rings and spawns the shrinking cells; Update then grows blue, green and yellow in turn, each
 * phase handing on when its ring is full. The action flag gates Update: SetAction raises it, and
 * the end of yellow or Stop clears it.
 */
#include "game/effects/BoompEffect.h"

#include "engine/engine.h"
#include "engine/platform.h"
#include "game/effects/Boomp1.h"
#include "game/effects/Boomp2.h"
#include "game/effects/DestroyEvery.h"
#include "game/effects/E_Bolck.h"
#include "game/flow/GameState.h"

namespace quintet {

template <typename Self, typename EState>
void BoompEffect<Self, EState>::Start() {
  eng::Object& o = this->object();
  blue = o.Find("blue");
  green = o.Find("green");
  yellow = o.Find("yellow");
  mergedBoomp = o.Find("mergedBoomp");
  Hide();
}

template <typename Self, typename EState>
void BoompEffect<Self, EState>::Hide() {
  for (eng::ObjectRef* r : {&blue, &green, &yellow, &mergedBoomp})
    if (eng::Object* o = r->get()) o->SetActive(false);
}

template <typename Self, typename EState>
void BoompEffect<Self, EState>::Show() {
  for (eng::ObjectRef* r : {&blue, &green, &yellow, &mergedBoomp})
    if (eng::Object* o = r->get()) o->SetActive(true);
}

// Rewinds ring scales and phase together, because the next run grows from whatever it finds here.
// mergedBoomp is only shown and hidden, so its scale is left alone.
template <typename Self, typename EState>
void BoompEffect<Self, EState>::Reset() {
  for (eng::ObjectRef* r : {&blue, &green, &yellow})
    if (eng::Object* o = r->get()) o->SetLocalScale(minScale);
  state = EState::fadein_blue;
}

// Does not rewind the rings: the first run starts from the scales the scene gave them, later runs
// from the Reset that ended the run before.
template <typename Self, typename EState>
void BoompEffect<Self, EState>::SetAction(int _dropIndex,
                                          const std::vector<rules::Cleared>& cleared) {
  fade_out = false;
  action = true;
  fade_in = true;
  dropIndex = _dropIndex;
  this->object().SetPosition(Self::DropPosition(GameOf(*this)));
  Show();
  for (const rules::Cleared& cell : cleared) ShowCleared(cell);
}

template <typename Self, typename EState>
void BoompEffect<Self, EState>::Stop() {
  // The cells are separate scene objects with no reference kept here, so they go even when the
  // rings have already finished.
  DestroyEvery<E_Bolck>(this->engine().scene());
  if (!action) return;
  Reset();
  Hide();
  action = false;
}

template <typename Self, typename EState>
void BoompEffect<Self, EState>::ShowCleared(const rules::Cleared& cell) {
  if (!e_block) return;
  eng::Object* o = this->engine().scene().Instantiate(*e_block);
  if (auto* cleared = o->GetComponent<E_Bolck>()) {
    cleared->SetIndex(cell.index);
    cleared->SetData(cell.value);
    cleared->action = true;
  }
}

// The phases are named through EState, so both state enums must keep the same enumerator names.
template <typename Self, typename EState>
void BoompEffect<Self, EState>::Update() {
  if (!action) return;
  switch (state) {
    case EState::fadein_blue:
      ProcessFadeInBlue();
      break;
    case EState::fadein_green:
      ProcessFadeInGreen();
      break;
    case EState::fadein_yellow:
      ProcessFadeInYellow();
      break;
    default:
      break;
  }
}

// Each tick covers a share of the remaining distance, which slows near the end, so a scale of 4 or
// more snaps to full. With speed 8 and a tick of 0.05 s the share is 0.4: 0.1, 2.06, 3.24, 3.94,
// then 4.36 becomes 5. The snap also makes the exact comparison below work.
template <typename Self, typename EState>
bool BoompEffect<Self, EState>::GrowRing(eng::Object* ring, float speed) {
  // A missing ring counts as full, so the phases still reach the end of yellow, where the game
  // goes back to play.
  if (!ring) return true;
  eng::Vec3 s = eng::Lerp(ring->LocalScale(), maxScale, speed * this->engine().delta());
  if (s.x >= 4) s = maxScale;
  ring->SetLocalScale(s);
  return s == maxScale;
}

template <typename Self, typename EState>
void BoompEffect<Self, EState>::ProcessFadeInBlue() {
  if (!GrowRing(blue.get(), blueSpeed)) return;
  if (eng::Object* o = blue.get()) o->SetActive(false);
  state = EState::fadein_green;
}

template <typename Self, typename EState>
void BoompEffect<Self, EState>::ProcessFadeInGreen() {
  if (!GrowRing(green.get(), greenSpeed)) return;
  if (eng::Object* o = green.get()) o->SetActive(false);
  state = EState::fadein_yellow;
}

template <typename Self, typename EState>
void BoompEffect<Self, EState>::ProcessFadeInYellow() {
  if (!GrowRing(yellow.get(), yellowSpeed)) return;
  Reset();
  Hide();
  action = false;
  // Back to play, unless the player opened another screen meanwhile.
  if (GameState::InMove(GameOf(*this))) GameState::SetState(GameOf(*this), EGameState::UserPlay);
}

// Shows one image, waits, and starts itself again for the next. Indices 0 to 19 match the 20
// entries of img, about 0.6 s altogether.
template <typename Self, typename EState>
eng::Routine BoompEffect<Self, EState>::PlayAnimation() {
  if (animaindexs <= 19) {
    if (auto* sprite = this->object().template GetComponent<eng::Sprite>())
      sprite->image = img[static_cast<size_t>(animaindexs)];
    co_await eng::WaitSeconds{0.03f};
    ++animaindexs;
    this->StartRoutine("PlayAnimation", PlayAnimation());
    co_return;
  }
  this->StopRoutine("PlayAnimation");
}

// The member bodies live in this source file, so each effect type needs its instantiation here to
// link.
template class BoompEffect<Boomp1, EBoompState1>;
template class BoompEffect<Boomp2, EBoompState2>;

}  // namespace quintet
