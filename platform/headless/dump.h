// The `state` dump: everything a test can observe of the running game.
#pragma once

#include "engine/engine.h"
#include "platform/headless/answer.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/scene_lookup.h"

namespace quintet::sim {

// The engine's own fields: time, frame, background, view, objects, store, sounds,
// log, errors, unloadRequested. Sounds and log lines are taken, so the next dump
// shows only newer ones.
void DumpEngine(Json& j, eng::Engine& engine, RecordingAudio& audio);

// What the canvas shows: labels, diamondAddAlpha, shown, settings.
void DumpScene(Json& j, SceneLookup& scene);

// The game's numbers and rules: state, board, sprite, temp, mirror, the GameData
// numbers, checkNo, check, effects, boomp.
void DumpRules(Json& j, SceneLookup& scene);

// The piece and the controls: flags, placed, piece, rotateGuideAngle.
void DumpPiece(Json& j, SceneLookup& scene);

// The keyboard focus and what a screen reader was told: focus, stops, ring,
// announced (taken, so the next dump shows only newer lines).
void DumpFocus(Json& j, eng::Engine& engine);

// The device's leaderboard: its rows as shown, and the replay playing, if any.
void DumpLeaderboard(Json& j);

// A vector or colour as a JSON array.
Json Array(eng::Vec3 v);
Json Array(eng::Color c);

}  // namespace quintet::sim
