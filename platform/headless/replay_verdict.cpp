/*
 * Plays a replay to its end and turns the result into a JSON verdict. Reading, loading and playing
 * each report trouble as a text, where empty means none; the first one found stops the work and
 * becomes a refusal. Otherwise the end state is taken from the playback's engine, partly through
 * DumpRules, before the playback is ended.
 */
#include "platform/headless/replay_verdict.h"

#include "engine/file_text.h"
#include "engine/playback.h"
#include "game/flow/GameState.h"
#include "game/flow/RunningGame.h"
#include "platform/headless/dump.h"
#include "platform/headless/scene_lookup.h"
#include "scene/scene.h"

namespace quintet::sim {
namespace {

Json Refusal(const std::string& problem) {
  Json verdict = Answer(false, 12);
  verdict["valid"] = false;
  verdict["error"] = problem;
  return verdict;
}

}  // namespace

Json VerifyReplayText(std::string text, const std::string& name, const VerifyOptions& options) {
  eng::Playback playback;
  if (options.drawFromSeed) playback.DrawFromSeed();
  playback.Unwatched();  // only the verdict is read
  std::string problem = playback.Load(std::move(text), options.limits);
  if (problem.empty()) {
    playback.Begin(quintet::BuildScene);
    bool over = false;
    while (problem.empty() && playback.Step()) {
      bool nowOver =
          GameState::GetState(RunningGame::Of(*playback.engine())) == EGameState::Home_GameOver;
      // over stays true once a game over has been seen. Frames that stay in that state are
      // accepted, but if frame 50 ends the game and frame 52 is in another state, the replay is
      // refused there.
      if (options.oneGame && over && !nowOver)
        problem =
            "it plays on after its game ended, in frame " + std::to_string(playback.framesRun());
      over = over || nowOver;
    }
    // A false from Step alone does not tell a finished replay from a broken one; problem() does.
    if (problem.empty()) problem = playback.problem();
  }
  if (!problem.empty()) return Refusal("the replay " + name + " cannot be played: " + problem);
  Json verdict = Answer(true, 12);
  verdict["valid"] = true;
  verdict["version"] = playback.version();
  verdict["seed"] = playback.seed() ? Json(*playback.seed()) : Json();
  verdict["frames"] = playback.framesRun();
  verdict["time"] = playback.engine()->preciseNow();
  Json game;
  SceneLookup scene(playback.engine()->scene());
  DumpRules(game, scene);
  // DumpRules fills in more than a verdict needs; these six are moved out and the rest is dropped.
  for (const char* key : {"state", "board", "score", "best", "maxData", "diamond"})
    verdict[key] = std::move(game[key]);
  playback.End();
  return verdict;
}

Json VerifyReplayFile(const std::string& path) {
  std::string text;
  std::string problem = eng::ReadFileText(path, eng::Playback::Limits().bytes, "the replay", &text);
  if (!problem.empty())
    return Refusal("the replay " + Quote(path) + " cannot be played: " + problem);
  return VerifyReplayText(std::move(text), Quote(path));
}

int PlayReplayFile(const std::string& path, std::FILE* out) {
  Json verdict = VerifyReplayFile(path);
  AnswerWriter().Write(out, verdict);
  return verdict["valid"].get<bool>() ? 0 : 1;
}

}  // namespace quintet::sim
