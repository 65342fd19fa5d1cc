// The replays of this device's games and its own leaderboard: every game is
// recorded from its start; when one ends, its replay is kept if it is among the
// ten best or is the last, and the list of the best is updated. The list lives in
// the persistent store beside the best score, the replays in the engine's texts.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "game/flow/RunningGame.h"

namespace quintet {

struct FinishedGame {
  int game = 0;  // its number on this device, from 1
  int score = 0;
  int value = 0;  // the highest value reached
  int date = 0;   // YYYYMMDD
};

class Replays : public eng::ComponentOf<Replays> {
 public:
  static constexpr int kKept = 10;

  void Awake() override;
  // Tells, once, each stored entry that is out of range; the list leaves it out.
  void Start() override;
  void Update() override;

  // The board was cleared for a new game: its replay begins where this frame ends.
  void NewGame();

  // The best finished games, best first; the last finished game (game 0 when none).
  std::vector<FinishedGame> Best() const;
  FinishedGame Last() const;
  // The replay of a kept game, or "" when there is none.
  std::string Text(int game) const;

  static std::string TextName(int game) { return "game-" + std::to_string(game) + ".txt"; }
  // Whether a store key is one of this list's own, which replays leave out.
  static bool IsOwnKey(const std::string& key);

 private:
  void Finish();

  int finishedTake_ = 0;  // the recorder's take that was last kept
  long overSeen_ = -1;    // the frame in which the game was first seen over
};

}  // namespace quintet
