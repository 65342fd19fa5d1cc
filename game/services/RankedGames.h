// The games that count on the shared boards: the daily challenge and the games
// of the all-time board. It keeps a seed ticket of each at hand (asked for in the
// background while a score server is set), deals a new game from the ticket's seed,
// plays the daily game in a save slot of its own, so that the main game comes back
// as it was, and hands every finished ranked game to the queue of Submissions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class RankedGames : public eng::ComponentOf<RankedGames> {
 public:
  static constexpr const char* kFetching = "Getting today's challenge...";
  static constexpr const char* kNeedsNetwork =
      "Waiting for the network: today's challenge comes with it";
  static constexpr const char* kPractice = "Daily challenge: practice, today's game counts already";
  static constexpr const char* kDaily = "Daily challenge";
  static constexpr double kRetry = 30;  // seconds before a ticket is asked for again

  // The daily button and the line that says how ranked games stand.
  eng::ObjectRef dailyButton;
  eng::ObjectRef line;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The daily button: today's game starts (or goes on), once its ticket is here.
  void PressDaily();
  // The seed a new game deals from, when it is one that counts; "" otherwise.
  std::optional<uint64_t> SeedForNewGame();
  // A game has ended with `score`, recorded as `replay`.
  void Finished(int score, const std::string& replay);
  // A finished daily game makes way for the main game again; false when none is up.
  bool LeaveFinishedDaily();

  // Whether the main game has not begun (an empty board, no score) and a seed of the
  // all-time board is at hand: dealt again from it, it would count.
  bool CouldCount() const;
  bool dailyActive() const;
  bool dailyPractice() const;
  // Today's date, UTC, as YYYY-MM-DD.
  std::string UtcToday() const;
  // The line shown now, "" for none.
  std::string Line() const;

 private:
  void AskDaily();
  void AskSeed();
  void StartDaily();
  void SwapSlot(const char* from, const char* to);
  void Reload();
  // The player's own diamonds back after a game of the all-time board.
  void SettlePurse();

  bool askingDaily_ = false, askingSeed_ = false;
  double nextDaily_ = 0, nextSeed_ = 0;
  bool startWhenHere_ = false;
  bool startingDaily_ = false;
  std::string status_;
  // What the texts hold, read once: the day of the daily ticket, and whether a
  // seed of the all-time board is at hand.
  std::string dailyDate_;
  bool seedKept_ = false;
};

}  // namespace quintet
