// Starts a game the way a player does: the home screen one second after start, a
// click on the Play button, then `frames` frames of 1/60 s (the piece grows in).
#pragma once

#include "engine/engine.h"
#include "engine/input.h"

namespace quintet::test {

inline constexpr float kFrameTime = 1.0f / 60;

inline void ToPlay(eng::Engine& engine, int frames) {
  engine.Frame(1.0f);
  eng::InputEvent click;
  click.kind = eng::InputEvent::Kind::Click;
  click.control = "PlayButton";
  engine.input().Push(click);
  for (int i = 0; i < frames; ++i) engine.Frame(kFrameTime);
}

}  // namespace quintet::test
