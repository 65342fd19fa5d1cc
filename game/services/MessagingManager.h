// Registers the game for push messages and logs what arrives.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/sdk/push.h"

namespace eng {
class Engine;
}

namespace quintet {

class MessagingManager : public eng::ComponentOf<MessagingManager> {
 public:
  // Checks the push SDK's dependencies; subscribes to its events when they are
  // available, logs one error line otherwise.
  void Start() override;

  // Both may run on any thread: they only write to the log.
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const eng::sdk::PushMessage& message);

 private:
  // Push callbacks arrive on other threads, so they use the engine met at start
  // rather than whichever engine is current then.
  eng::Engine* engine_ = nullptr;
};

}  // namespace quintet
