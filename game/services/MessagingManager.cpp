/*
 * Start-up is a chain: the dependency check's answer leads to the two subscriptions, and each
 * event then ends as one log line.
 */
#include "game/services/MessagingManager.h"

#include "engine/engine.h"
#include "engine/sdk/push.h"

namespace quintet {

void MessagingManager::Start() {
  // Set before the check begins, because its callback and both handlers log through this pointer.
  engine_ = &engine();
  eng::sdk::Push& push = engine_->push();
  push.CheckAndFixDependenciesAsync([this, &push](int status) {
    if (status != static_cast<int>(eng::sdk::DependencyStatus::Available)) {
      engine_->log().Write(
          true, "Could not resolve all push messaging dependencies: " + std::to_string(status));
      // Leaving here skips both subscriptions, and nothing in this class repeats the check.
      return;
    }
    push.TokenReceived.Subscribe([this](const std::string& t) { OnTokenReceived(t); });
    push.MessageReceived.Subscribe(
        [this](const eng::sdk::PushMessage& m) { OnMessageReceived(m); });
  });
}

// The token identifies this device to the push service: it is neither logged nor kept.
void MessagingManager::OnTokenReceived(const std::string&) {
  engine_->log().Write(false, "Received a registration token");
}

void MessagingManager::OnMessageReceived(const eng::sdk::PushMessage& message) {
  // Only the sender is read; the rest of the message is ignored.
  engine_->log().Write(false, "Received a new message from: " + message.from);
}

}  // namespace quintet
