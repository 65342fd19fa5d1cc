/*
 * Gathers what the running game's leaderboard dialog holds into one JSON object and stores it
 * under "leaderboard". Each part tests the dialog pointer for itself, so the same keys come out
 * with or without a dialog: without one the lists are empty, the total is 0, and the message and
 * the replay are null.
 */
#include <utility>

#include "engine/engine.h"
#include "game/flow/RunningGame.h"
#include "game/services/LeaderboardDialog.h"
#include "platform/headless/dump.h"

namespace quintet::sim {

void DumpLeaderboard(Json& j) {
  Json board = Json::object();
  const LeaderboardDialog* dialog = RunningGame::Of(eng::Engine::Current()).leaderboardDialog;
  Json rows = Json::array();
  if (dialog) {
    for (const LeaderboardDialog::Row& r : dialog->rows())
      rows.push_back({{"rank", r.rank},
                      {"game", r.game.game},
                      {"score", r.game.score},
                      {"value", r.game.value},
                      {"date", LeaderboardDialog::DateText(r.game.date)},
                      {"newest", r.newest}});
  }
  board["rows"] = std::move(rows);
  constexpr const char* kTabs[] = {"device", "everyone", "today"};
  // The tab's number picks its name, so kTabs must follow the order of the tab() values; without a
  // dialog the first name, "device", is given.
  board["tab"] = kTabs[dialog ? static_cast<int>(dialog->tab()) : 0];
  Json shared = Json::array();
  if (dialog)
    for (const SharedEntry& e : dialog->shared().entries)
      shared.push_back({{"rank", e.rank},
                        {"nickname", e.nickname},
                        {"score", e.score},
                        {"game", e.game},
                        {"own", e.own}});
  board["shared"] = std::move(shared);
  board["sharedTotal"] = dialog ? dialog->shared().total : 0;
  board["message"] = dialog && !dialog->message().empty() ? Json(dialog->message()) : Json();
  const ReplayShow* show = dialog ? &dialog->show() : nullptr;
  // Only a show that is playing is reported; one that is not gives null.
  if (show && show->playing()) {
    const ReplayShow::Seen& seen = show->seen();
    board["replay"] = {{"speed", show->speed},   {"frame", seen.frame}, {"frames", seen.frames},
                       {"state", seen.state},    {"board", seen.board}, {"score", seen.score},
                       {"maxData", seen.maxData}};
  } else {
    board["replay"] = nullptr;
  }
  j["leaderboard"] = std::move(board);
}

}  // namespace quintet::sim
