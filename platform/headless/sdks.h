// The simulated SDKs that the driver hands to the engine. They are made at launch
// so that the set-up commands can configure them before start.
#pragma once

#include "engine/engine.h"
#include "engine/sdk/sim_ads.h"
#include "engine/sdk/sim_push.h"
#include "engine/sdk/sim_social.h"
#include "platform/headless/answer.h"
#include "platform/headless/http_score_server.h"

namespace quintet::sim {

struct SimSdks {
  eng::sdk::SimAds ads;
  eng::sdk::SimPush push;
  eng::sdk::SimSocial social;
  eng::sdk::SimGameServices gameServices;
  HttpScoreServer scoreServer;

  // Points the engine's services at these SDKs.
  void Wire(eng::Services& services);
  // The ads, push, social, gameServices and server fields of the state dump.
  void Dump(Json& j) const;
};

}  // namespace quintet::sim
