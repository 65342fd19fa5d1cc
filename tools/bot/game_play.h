// One seeded game played by the bot through the real engine: the scene, the frame
// loop and the input queue, with no window, as fast as the frames can run.
#pragma once

#include <string>

namespace quintet::bot {

struct GameResult {
  long long seed = 0;
  int score = 0;
  int moves = 0;
  int maxValue = 0;  // the highest value reached
  int bombs = 0, deletes = 0;
  int misjudged = 0;  // moves whose score the model did not foresee
  long frames = 0;
  double seconds = 0;  // game time
  int merges[8] = {};  // merge steps by the group's size: 3, 4, ... 9, 10 and more
  bool finished = false;
};

struct PlayOptions {
  int diamonds = 0;               // in the store when the game starts
  std::string* replay = nullptr;  // when given, the game's replay ends up here
};

GameResult PlayGame(long long seed, const PlayOptions& options);

}  // namespace quintet::bot
