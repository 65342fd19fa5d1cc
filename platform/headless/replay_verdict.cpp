#include "platform/headless/replay_verdict.h"

#include "engine/file_text.h"
#include "engine/playback.h"
#include "platform/headless/answer.h"
#include "platform/headless/dump.h"
#include "platform/headless/scene_lookup.h"
#include "scene/scene.h"

namespace quintet::sim {

int PlayReplayFile(const std::string& path, std::FILE* out) {
  eng::Playback playback;
  std::string text;
  std::string problem = eng::ReadFileText(path, eng::Playback::Limits().bytes, "the replay", &text);
  if (problem.empty()) {
    problem = playback.Load(std::move(text));
    if (problem.empty()) {
      playback.Begin(quintet::BuildScene);
      while (playback.Step()) {
      }
      problem = playback.problem();
    }
    if (!problem.empty()) problem = "the replay " + Quote(path) + " cannot be played: " + problem;
  }
  Json verdict = Answer(problem.empty(), 12);
  verdict["valid"] = problem.empty();
  if (!problem.empty()) {
    verdict["error"] = problem;
    AnswerWriter().Write(out, verdict);
    return 1;
  }
  verdict["version"] = playback.version();
  verdict["seed"] = playback.seed() ? Json(*playback.seed()) : Json();
  verdict["frames"] = playback.framesRun();
  verdict["time"] = playback.engine()->preciseNow();
  Json game;
  SceneLookup scene(playback.engine()->scene());
  DumpRules(game, scene);
  for (const char* key : {"state", "board", "score", "best", "maxData", "diamond"})
    verdict[key] = std::move(game[key]);
  AnswerWriter().Write(out, verdict);
  playback.End();
  return 0;
}

}  // namespace quintet::sim
