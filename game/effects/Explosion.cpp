/*
 * Plays one dropped cell's explosion from a cell index and the block it cleared. Two parts run
 * side by side: spawned ClearedCell objects that shrink and vanish by themselves, and three child
 * rings that Update grows one phase at a time. Only the rings decide when the explosion is over,
 * and then the game may return to play.
 */
#include "game/effects/Explosion.h"

#include "engine/engine.h"
#include "engine/platform.h"
#include "game/board/board_geometry.h"
#include "game/effects/ClearedCell.h"
#include "game/effects/DestroyEvery.h"
#include "game/flow/GameState.h"

namespace quintet {

// record picks the slot, so it must be 0 or 1 before Awake runs.
void Explosion::Awake() {
  RunningGame::Of(*this).explosions[static_cast<size_t>(record)] = this;
}

void Explosion::Start() {
  eng::Object& o = object();
  blue = o.Find("blue");
  green = o.Find("green");
  yellow = o.Find("yellow");
  mergedBoomp = o.Find("mergedBoomp");
  Hide();
}

void Explosion::Hide() {
  for (eng::ObjectRef* r : {&blue, &green, &yellow, &mergedBoomp})
    if (eng::Object* o = r->get()) o->SetActive(false);
}

void Explosion::Show() {
  for (eng::ObjectRef* r : {&blue, &green, &yellow, &mergedBoomp})
    if (eng::Object* o = r->get()) o->SetActive(true);
}

// Keeps scale and phase in step: a phase left at yellow would make the next run skip the first two
// rings.
void Explosion::Reset() {
  for (eng::ObjectRef* r : {&blue, &green, &yellow})
    if (eng::Object* o = r->get()) o->SetLocalScale(minScale);
  state = ExplosionPhase::fadein_blue;
}

// The three rings become visible together, but green and yellow wait at their small scale for
// their phase. An empty block spawns no cells and the rings still play.
void Explosion::SetAction(int drop, const rules::Block& cleared) {
  fade_out = false;
  action = true;
  fade_in = true;
  dropIndex = drop;
  object().SetPosition(CellCentre(drop));
  Show();
  for (const rules::Cell& cell : cleared) ShowCleared(cell);
}

// Cells may outlast the rings, so they are removed before the action check can return.
void Explosion::Stop() {
  DestroyEvery<ClearedCell>(engine().scene());
  if (!action) return;
  Reset();
  Hide();
  action = false;
}

void Explosion::ShowCleared(const rules::Cell& cell) {
  if (!e_block) return;
  eng::Object* o = engine().scene().Instantiate(*e_block);
  if (auto* cleared = o->GetComponent<ClearedCell>()) {
    cleared->SetIndex(cell.index);
    cleared->SetData(cell.value);
    cleared->action = true;
  }
}

void Explosion::Update() {
  if (!action) return;
  switch (state) {
    case ExplosionPhase::fadein_blue:
      ProcessFadeInBlue();
      break;
    case ExplosionPhase::fadein_green:
      ProcessFadeInGreen();
      break;
    case ExplosionPhase::fadein_yellow:
      ProcessFadeInYellow();
      break;
    default:
      break;
  }
}

// Moves the ring part of the way to full scale and snaps from 4 on. With speed 10 and a tick of
// 0.05 s it halves the gap: 0.1, 2.55, 3.78, then 4.39 becomes 5 on the third tick.
bool Explosion::GrowRing(eng::Object* ring, float speed) {
  // Reporting a missing ring as full keeps the sequence from stalling in its phase.
  if (!ring) return true;
  eng::Vec3 s = eng::Lerp(ring->LocalScale(), maxScale, speed * engine().delta());
  if (s.x >= 4) s = maxScale;
  ring->SetLocalScale(s);
  return s == maxScale;
}

void Explosion::ProcessFadeInBlue() {
  if (!GrowRing(blue.get(), blueSpeed)) return;
  if (eng::Object* o = blue.get()) o->SetActive(false);
  state = ExplosionPhase::fadein_green;
}

void Explosion::ProcessFadeInGreen() {
  if (!GrowRing(green.get(), greenSpeed)) return;
  if (eng::Object* o = green.get()) o->SetActive(false);
  state = ExplosionPhase::fadein_yellow;
}

void Explosion::ProcessFadeInYellow() {
  if (!GrowRing(yellow.get(), yellowSpeed)) return;
  // Blue and green were hidden as they filled up, so Hide matters here for yellow and mergedBoomp.
  Reset();
  Hide();
  action = false;
  // Back to play from the explosion's own state: not when the player opened another
  // screen meanwhile, nor when a later move is already playing out.
  if (GameState::GetState(GameOf(*this)) == EGameState::ComPlay_Boomp)
    GameState::SetState(GameOf(*this), EGameState::UserPlay);
}

// Each run of the routine shows a single frame and queues the next; once frameIndex reaches 20 no
// image is set.
eng::Routine Explosion::PlayAnimation() {
  if (frameIndex <= 19) {
    if (auto* sprite = object().GetComponent<eng::Sprite>())
      sprite->image = img[static_cast<size_t>(frameIndex)];
    co_await eng::WaitSeconds{0.03f};
    ++frameIndex;
    StartRoutine("PlayAnimation", PlayAnimation());
    co_return;
  }
  StopRoutine("PlayAnimation");
}

}  // namespace quintet
