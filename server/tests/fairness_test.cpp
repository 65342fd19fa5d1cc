// A game counts only as the server plays it: from the seed the server issued, as a
// new game with the diamonds of every ranked game, once. Each kind of cheat is a
// row, sent to a running server over HTTP.
#include <functional>

#include "server/ranked_game.h"
#include "server/tests/server_fixture.h"

namespace quintet::server::test {
namespace {

// The n-th line (from 0) that starts with `prefix`, after the game's start.
size_t NthLine(const std::string& text, const std::string& prefix, int n) {
  size_t at = text.find("\nstart\n");
  for (;;) {
    at = text.find("\n" + prefix, at + 1);
    if (at == std::string::npos || n-- == 0) return at == std::string::npos ? at : at + 1;
  }
}

struct Sent {
  std::string replay;
  int score;
  std::string ticket;
};

struct Cheat {
  const char* name;
  std::function<void(Sent&, const RunningServer&)> edit;
  int status;
  const char* code;
  const char* says;
};

TEST(Fairness, EachKindOfCheatIsRefusedWithItsReason) {
  auto store = TempStore("fair");
  RunningServer server(*store);
  // A seed of the server's, chosen so that the edits below land where they show.
  const int64_t now = time(nullptr);
  Json seed{{"seed", 1548}, {"ticket", server.tickets().Write(Ticket{"all", 1548, now})}};
  RankedGame game = GameOf(seed);
  // As the desktop and the browser record a game: with whether their guide was seen.
  game.replay.insert(game.replay.find("\nstart\n") + 1, "store set howToPlay 0\n");
  const std::vector<Cheat> cheats = {
      {"a changed random draw",
       [](Sent& s, const RunningServer&) {
         size_t at = NthLine(s.replay, "random queue ", 3) + 13;
         s.replay[at] = s.replay[at] == '1' ? '2' : '1';
       },
       422, "replay", "the game draws"},
      {"more diamonds at the start",
       [](Sent& s, const RunningServer&) {
         size_t at = s.replay.find("store set diamond 100\n");
         s.replay.replace(at, 21, "store set diamond 5000");
       },
       422, "start", "\"diamond\" to 5000"},
      {"a score carried in at the start",
       [](Sent& s, const RunningServer&) {
         s.replay.insert(s.replay.find("\nstart\n") + 1, "store set score 500\n");
       },
       422, "start", "\"score\" to 500"},
      {"an input inserted",
       [](Sent& s, const RunningServer&) {
         s.replay.insert(NthLine(s.replay, "frame", 40), "click DeleteButton\n");
       },
       422, "replay", "recorded no draw"},
      {"an input removed",
       [](Sent& s, const RunningServer&) {
         size_t at = NthLine(s.replay, "up ", 5);
         s.replay.erase(at, s.replay.find('\n', at) + 1 - at);
       },
       422, "replay", "draws more than"},
      {"a score that the replay does not play to",
       [](Sent& s, const RunningServer&) { s.score += 10; }, 422, "score", "plays to a score of"},
      {"a seed not issued by the server",
       [](Sent& s, const RunningServer& server) {
         Ticket other = *Tickets(std::string(64, 'b')).Issue(time(nullptr));
         s.ticket = Tickets(std::string(64, 'b')).Write(other);
         s.replay = PlayRanked(other.seed).replay;
         (void)server;
       },
       422, "ticket", "not issued by this server"},
      {"a replay drawn from another seed than its ticket's",
       [](Sent& s, const RunningServer&) { s.replay = PlayRanked(7).replay; }, 422, "start",
       "not from the seed"},
      {"a daily seed used on another day",
       [now](Sent& s, const RunningServer& server) {
         Ticket old = server.tickets().Daily(UtcDate(now - 3 * 86400), now - 3 * 86400);
         s.ticket = server.tickets().Write(old);
         RankedGame g = PlayRanked(old.seed);
         s.replay = g.replay;
         s.score = g.score;
       },
       422, "ticket", "is over"},
      {"a replay that plays a second game",
       [](Sent& s, const RunningServer&) {
         s.replay = WithTheSeedsDraws(s.replay + "frames 30\nclick ReplayButton\nframes 60\n");
       },
       422, "replay", "plays on after its game ended"},
  };
  for (const Cheat& cheat : cheats) {
    SCOPED_TRACE(cheat.name);
    Sent s{game.replay, game.score, seed["ticket"]};
    cheat.edit(s, server);
    auto [status, answer] = server.Send(s.replay, s.score, s.ticket);
    EXPECT_EQ(status, cheat.status) << answer.dump();
    EXPECT_EQ(answer["code"], cheat.code) << answer.dump();
    EXPECT_NE(answer.value("reason", "").find(cheat.says), std::string::npos) << answer.dump();
  }

  // The game as played counts, once.
  auto [status, answer] = server.Send(game.replay, game.score, seed["ticket"]);
  ASSERT_EQ(status, 200) << answer.dump();
  EXPECT_EQ(answer["rank"], 1);
  std::tie(status, answer) = server.Send(game.replay, game.score, seed["ticket"]);
  EXPECT_EQ(status, 409);
  EXPECT_EQ(answer["code"], "duplicate") << answer.dump();
  // The same seed in another replay of the game (one more frame at its end).
  std::tie(status, answer) = server.Send(game.replay + "frame\n", game.score, seed["ticket"]);
  EXPECT_EQ(status, 409);
  EXPECT_EQ(answer["code"], "seed-used") << answer.dump();
  auto board = server.Client().Get("/v1/boards/all");
  EXPECT_EQ(Json::parse(board->body)["total"], 1);
}

}  // namespace
}  // namespace quintet::server::test
