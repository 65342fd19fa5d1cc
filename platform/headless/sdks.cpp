/*
 * Hands the simulated SDKs to the engine as plain pointers and writes their state, with that of
 * the game's own services, into the state dump. The pointers lead to members of the SimSdks
 * object, so it must stay where it is and outlive the engine that uses them. The dump changes no
 * SDK, and keeps its keys when a game service is absent by giving null, zero or false instead.
 */
#include "platform/headless/sdks.h"

#include <utility>

#include "engine/engine.h"
#include "game/flow/RunningGame.h"
#include "game/services/AdMediator.h"
#include "game/services/RankedGames.h"
#include "game/services/Submissions.h"

namespace quintet::sim {

void SimSdks::Wire(eng::Services& services) {
  services.ads = &ads;
  services.push = &push;
  services.social = &social;
  services.gameServices = &gameServices;
  services.scoreServer = &scoreServer;
  // The callback holds `this`, so it is bound to this object's lifetime just as the pointers above
  // are.
  services.deliverSdkEvents = [this] { ads.Deliver(); };
}

void SimSdks::Dump(Json& j) const {
  eng::sdk::AdsSnapshot s = ads.Snapshot();
  Json a;
  a["initialized"] = s.initialized;
  a["bannerShown"] = s.bannerShown;
  a["interstitialReady"] = s.interstitialReady;
  a["rewardedReady"] = Json::array({s.rewardedReady[0], s.rewardedReady[1]});
  a["showing"] = s.showing ? Json(s.showing) : Json();
  a["requests"] = {{"banner", s.requests.banner},
                   {"interstitial", s.requests.interstitial},
                   {"rewarded0", s.requests.rewarded0},
                   {"rewarded1", s.requests.rewarded1}};
  a["shows"] = {{"interstitial", s.shows.interstitial},
                {"rewarded0", s.shows.rewarded0},
                {"rewarded1", s.shows.rewarded1}};
  // Null when the running game has no mediator; its three fields are then dumped as null.
  const AdMediator* mediator = RunningGame::Of(eng::Engine::Current()).adMediator;
  a["isStartLoad"] = mediator ? Json(mediator->isStartLoad) : Json();
  a["loadNum"] = mediator ? Json(mediator->loadNum) : Json();
  a["totaltime"] = mediator ? Json(Num(mediator->totaltime)) : Json();
  j["ads"] = std::move(a);

  j["push"] = {{"subscribed", push.Subscribed()}};
  j["social"] = {{"initCalls", social.InitCalls()}};
  j["gameServices"] = {{"activations", gameServices.Activations()}};

  RunningGame& game = RunningGame::Of(eng::Engine::Current());
  Json server;
  server["address"] = scoreServer.address().empty() ? Json() : Json(scoreServer.address());
  const Submissions* sent = game.submissions;
  server["message"] = sent && !sent->message().empty() ? Json(sent->message()) : Json();
  // Zero stands both for an empty queue and for no Submissions at all.
  server["queue"] = sent ? sent->Queue().size() : 0;
  server["nickname"] = sent && !sent->Nickname().empty() ? Json(sent->Nickname()) : Json();
  const RankedGames* ranked = game.rankedGames;
  server["line"] = ranked && !ranked->Line().empty() ? Json(ranked->Line()) : Json();
  // The test of `ranked` comes first in each pair, so a missing object gives false and is not
  // dereferenced.
  server["daily"] = {{"active", ranked && ranked->dailyActive()},
                     {"practice", ranked && ranked->dailyPractice()}};
  // Only a rank of 1 or more counts as a result; with rank 0 the whole field is null.
  if (sent && sent->lastRanked().rank > 0) {
    const Submissions::Ranked& r = sent->lastRanked();
    server["ranked"] = {{"board", r.board},
                        {"rank", r.rank},
                        {"of", r.of},
                        {"score", r.score},
                        {"practice", r.practice}};
  } else {
    server["ranked"] = nullptr;
  }
  j["server"] = std::move(server);
}

}  // namespace quintet::sim
