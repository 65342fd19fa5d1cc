/*
 * Picks the seed of a run's random generator and prints a run of dealt pieces. RunGame has the
 * engine seeded with StartSeed's value before its scene begins; PrintDeals then reads the scene's
 * piece through the current engine.
 */
#include "platform/sdl/desktop/deal.h"

#include <sys/random.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/random.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/RunningGame.h"
#include "game/piece/newblock.h"

namespace quintet::desktop {

uint64_t StartSeed(const Options& options) {
  // Tests whether a seed was given, not its value, so a seed of 0 is honoured.
  if (options.seed) return *options.seed;
  uint32_t words[2] = {0, 0};
  if (getrandom(words, sizeof words, 0) != static_cast<ssize_t>(sizeof words)) {
    // No entropy from the system: the clock and the process still differ per start.
    auto t = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
             static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // Two processes that read the same clock values still differ here by their process id.
    words[0] = static_cast<uint32_t>(t >> 32) ^ static_cast<uint32_t>(getpid());
    words[1] = static_cast<uint32_t>(t);
  }
  return eng::SeedFromWords(words[0], words[1]);
}

void PrintDeals(int count) {
  eng::Object* pieceObject =
      RunningGame::Of(eng::Engine::Current()).gameObjectManager->GetNewBlock();
  newblock* piece = pieceObject ? pieceObject->GetComponent<newblock>() : nullptr;
  if (!piece) return;
  for (int n = 0; n < count; ++n) {
    // The piece on offer is printed first as it stands, so a count of 3 deals twice.
    if (n > 0) piece->Initialize();
    std::string line;
    for (int i = 0; i < piece->GetBlockCount(); ++i) {
      if (!piece->IsNumber(i)) continue;
      if (!line.empty()) line += ' ';
      line += std::to_string(piece->GetDataIndex(i));
    }
    std::printf("%s\n", line.c_str());
  }
  std::fflush(stdout);
}

}  // namespace quintet::desktop
