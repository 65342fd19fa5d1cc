// The device's own leaderboard, for platforms without a leaderboard service: a
// dialog over the canvas that lists the best finished games (rank, score, highest
// value, date; the newest marked) and the last one, and plays a game's replay on
// the board when its entry is pressed, returning to the list at the end. While a
// score server is set, two more tabs show everyone's board and today's, fetched
// from the server, with the player's own entries marked; a shared entry's replay
// is fetched and played in place the same way.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "game/flow/RunningGame.h"
#include "game/services/ReplayShow.h"
#include "game/services/Replays.h"
#include "game/services/SharedBoard.h"

namespace quintet {

class LeaderboardDialog : public eng::ComponentOf<LeaderboardDialog> {
 public:
  static constexpr int kRows = Replays::kKept + 1;  // the best, then the last game
  static constexpr int kFast = 4;

  static constexpr const char* kReplayGone = "This game's replay is no longer kept";
  static constexpr const char* kReplayBroken = "This game's replay is damaged and cannot be played";
  static constexpr const char* kFetching = "Getting the board...";
  static constexpr const char* kFetchingReplay = "Getting the game's replay...";
  static constexpr const char* kNoEntries = "No games on this board yet";
  static constexpr int kSharedTop = kRows - 1;  // the last row holds the player's own

  enum class Tab { Device, Everyone, Today };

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
  // Shows the tab's list: the device's, or a board of the score server.
  void ShowTab(Tab tab);
  Tab tab() const { return tab_; }
  const SharedBoard& shared() const { return shared_; }
  // The replay's speed control: normal or kFast times.
  void ToggleSpeed();
  void StopReplay();

  const std::vector<Row>& rows() const { return rows_; }
  const ReplayShow& show() const { return show_; }
  // The line shown under the list, or "".
  const std::string& message() const { return message_; }

  static std::string DateText(int yyyymmdd);
  // What a screen reader says for the entry in row `row`.
  std::string EntryName(int row) const;

 private:
  void Fill();
  void FillShared();
  void Fetch();
  void PressShared(int row);
  // Plays `text`, the replay of the game named `caption`; false when it cannot.
  bool StartReplay(const std::string& text, const std::string& caption);
  void ShowList(bool list);
  void ShowSpeed();
  // Shows `text` under the list, to a screen reader too; "" takes it away.
  void Say(const std::string& text);

  std::vector<Row> rows_;
  std::string message_;
  eng::ObjectRef shownLine_;
  ReplayShow show_;
  int playingGame_ = 0;  // the number of the game whose replay plays
  Tab tab_ = Tab::Device;
  SharedBoard shared_;
  int asked_ = 0;  // counts the requests, so that only the latest one's answer is shown
};

}  // namespace quintet
