// The device's own leaderboard, for platforms without a leaderboard service: a
// dialog over the canvas that lists the best finished games (rank, score, highest
// value, date; the newest marked) and the last one, and plays a game's replay on
// the board when its entry is pressed, returning to the list at the end.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "game/flow/RunningGame.h"
#include "game/services/ReplayShow.h"
#include "game/services/Replays.h"

namespace quintet {

class LeaderboardDialog : public eng::ComponentOf<LeaderboardDialog> {
 public:
  static constexpr int kRows = Replays::kKept + 1;  // the best, then the last game
  static constexpr int kFast = 4;

  static constexpr const char* kReplayGone = "This game's replay is no longer kept";
  static constexpr const char* kReplayBroken = "This game's replay is damaged and cannot be played";

  // The line under the list that says why a pressed entry plays nothing, copied
  // into the dialog when it is needed.
  eng::Object* messageLine = nullptr;
  // Builds the scene that a replay plays in: the same scene as the running game's.
  void (*buildScene)(eng::Scene&) = nullptr;

  // An entry as the dialog shows it; game 0 is an empty row.
  struct Row {
    int rank = 0;  // 0: the last game, below the best
    FinishedGame game;
    bool newest = false;
  };

  void Awake() override;
  void Update() override;

  void Open();
  void Close();
  // A press on the entry in row `row` (0 is the best game).
  void PressEntry(int row);
  // The replay's speed control: normal or kFast times.
  void ToggleSpeed();
  void StopReplay();

  const std::vector<Row>& rows() const { return rows_; }
  const ReplayShow& show() const { return show_; }
  // What a screen reader hears as the replay of the pressed entry starts
  // ("The replay of game 3 plays, score 245") or has stopped.
  std::string ReplayTold(bool starts) const;
  // The line shown under the list, or "".
  const std::string& message() const { return message_; }

  static std::string DateText(int yyyymmdd);
  // What a screen reader says for the entry in row `row`.
  std::string EntryName(int row) const;

 private:
  void Fill();
  void ShowList(bool list);
  void ShowSpeed();
  // Shows `text` under the list, to a screen reader too; "" takes it away.
  void Say(const std::string& text);

  std::vector<Row> rows_;
  std::string message_;
  eng::ObjectRef shownLine_;
  ReplayShow show_;
  int playingGame_ = 0;   // the number of the game whose replay plays
  int playingScore_ = 0;  // its score
};

}  // namespace quintet
