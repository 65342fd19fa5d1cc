#include "platform/headless/sdks.h"

#include <utility>

#include "engine/engine.h"
#include "game/flow/RunningGame.h"
#include "game/services/AdMediator.h"

namespace quintet::sim {

void SimSdks::Wire(eng::Services& services) {
  services.ads = &ads;
  services.push = &push;
  services.social = &social;
  services.gameServices = &gameServices;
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
  const AdMediator* mediator = RunningGame::Of(eng::Engine::Current()).adMediator;
  a["isStartLoad"] = mediator ? Json(mediator->isStartLoad) : Json();
  a["loadNum"] = mediator ? Json(mediator->loadNum) : Json();
  a["totaltime"] = mediator ? Json(Num(mediator->totaltime)) : Json();
  j["ads"] = std::move(a);

  j["push"] = {{"subscribed", push.Subscribed()}};
  j["social"] = {{"initCalls", social.InitCalls()}};
  j["gameServices"] = {{"activations", gameServices.Activations()}};
}

}  // namespace quintet::sim
