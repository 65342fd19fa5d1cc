// Feeds the replay reader with replay files, as the leaderboard and
// `quintet-sim --replay` read them: the reader must refuse a bad file in one
// line that quotes nothing raw, and play a file it takes to its end within its
// limits, or to a line its game refuses, said in such a line, under the sanitizers. The seeds are
// recorded replays.
//
// The limits are a tenth of the game's own in frames, so that an input that
// plays stays quick; the reader's checks are the same at any size.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/engine.h"
#include "engine/playback.h"
#include "scene/scene.h"

namespace {

void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s: \"%s\"\n", what, text.c_str());
  std::abort();
}

// One line, and no byte of it steers a terminal.
void CheckLine(const std::string& line) {
  if (line.empty()) Fail("an empty error line", line);
  for (unsigned char c : line)
    if (c < 0x20 || c == 0x7f) Fail("an error line with a control character", line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Playback::Limits limits;
  limits.frames = 3000;
  limits.seconds = 600;
  limits.bytes = 256 << 10;
  eng::Playback playback;
  std::string problem =
      playback.Load(std::string(reinterpret_cast<const char*>(data), size), limits);
  if (!problem.empty()) {
    CheckLine(problem);
    return 0;
  }
  if (playback.frames() > limits.frames || playback.seconds() > limits.seconds + 1e-6)
    Fail("a replay over its limits was taken", std::to_string(playback.frames()));
  playback.Begin(quintet::BuildScene);
  // Played as the leaderboard plays it, in slices, then to its end.
  for (int i = 0; i < 4 && playback.Advance(1.0 / 15, 500); ++i) {
  }
  while (playback.Step()) {
  }
  // A replay may stop on a line that its game refuses (a reward for no video).
  if (!playback.problem().empty())
    CheckLine(playback.problem());
  else if (playback.framesRun() != playback.frames())
    Fail("the replay ended before its frames", std::to_string(playback.framesRun()));
  playback.End();
  return 0;
}
