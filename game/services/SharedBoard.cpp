/*
 * Builds the request for a score board and turns the server's JSON answer into at most `top`
 * entries plus, when none of those is the player's, the separate "own" one.
 */
#include "game/services/SharedBoard.h"

namespace quintet {

namespace {

bool ReadEntry(const eng::JsonValue& j, SharedEntry* e) {
  if (!j.IsObject()) return false;
  e->rank = static_cast<int>(j["rank"].Integer());
  e->nickname = j["nickname"].Text();
  e->score = static_cast<int>(j["score"].Integer());
  e->game = static_cast<int>(j["game"].Integer());
  e->own = j["own"].Truth();
  return e->rank > 0 && e->game > 0;
}

}  // namespace

std::string SharedBoard::Path(const std::string& board, const std::string& player, int top) {
  return "/v1/boards/" + board + "?around=" + player + "&limit=" + std::to_string(top);
}

bool SharedBoard::Read(const eng::JsonValue& answer, int top) {
  if (!answer.IsObject()) return false;
  entries.clear();
  total = static_cast<int>(answer["total"].Integer());
  bool ownListed = false;
  for (const eng::JsonValue& item : answer["top"].items()) {
    SharedEntry e;
    // Items that cannot be read use up no place: the limit counts only entries taken.
    if (!ReadEntry(item, &e) || static_cast<int>(entries.size()) >= top) continue;
    ownListed = ownListed || e.own;
    entries.push_back(e);
  }
  SharedEntry own;
  // The player's entry comes on top of the limit, so `top` 10 can give eleven.
  if (!ownListed && ReadEntry(answer["own"], &own)) {
    own.own = true;
    entries.push_back(own);
  }
  return true;
}

}  // namespace quintet
