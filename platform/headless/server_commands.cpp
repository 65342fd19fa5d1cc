// The commands that point the game at a score server and show what waits to be sent.
#include "game/flow/RunningGame.h"
#include "game/services/Submissions.h"
#include "platform/headless/session.h"

namespace quintet::sim {

namespace {

constexpr double kLongestWait = 120;  // real seconds one `server wait` may take

}  // namespace

Json Session::ServerAddress(Args a) {
  std::string problem = sdks_.scoreServer.SetAddress(a[0]);
  if (!problem.empty()) return Fail(std::move(problem));
  return Ok();
}

Json Session::ServerQueue(Args) {
  Json queue = Json::array();
  const Submissions* sent = RunningGame::Of(*engine_).submissions;
  if (sent)
    for (const Submissions::Pending& p : sent->Queue())
      queue.push_back({{"id", p.id},
                       {"board", p.board},
                       {"score", p.score},
                       {"tries", p.tries},
                       {"nextTry", p.nextTry}});
  Json j = Ok();
  j["queue"] = std::move(queue);
  j["message"] = sent && !sent->message().empty() ? Json(sent->message()) : Json();
  return j;
}

Json Session::ServerNickname(Args a) {
  std::string name;
  for (const std::string& word : a) name += (name.empty() ? "" : " ") + word;
  Submissions* sent = RunningGame::Of(*engine_).submissions;
  if (!sent) return Fail("the game has no score server's queue");
  std::string problem = sent->SetNickname(name);
  if (!problem.empty()) return Fail(std::move(problem));
  Json j = Ok();
  j["nickname"] = sent->Nickname();
  return j;
}

// Waits in real time for the requests on their way; the next frame delivers the
// answers. The game runs no frame meanwhile: this is the tests' way to be sure.
Json Session::ServerWait(Args a) {
  double seconds = 10;
  if (!a.empty()) {
    Read<double> read = NumberIn(a[0], 0, kLongestWait, false, "the seconds to wait");
    if (!read) return Fail(std::move(read.error));
    seconds = *read;
  }
  bool idle = sdks_.scoreServer.WaitIdle(seconds);
  Json j = Ok();
  j["idle"] = idle;
  return j;
}

}  // namespace quintet::sim
