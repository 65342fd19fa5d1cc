// A simulated push-messaging SDK. As on a device, its dependency check answers on
// a worker thread, and tokens and messages arrive on threads of their own.
#pragma once

#include <atomic>
#include <string>

#include "engine/sdk/push.h"

namespace eng::sdk {

class SimPush : public Push {
 public:
  // What the dependency check reports: 0 is available (the default).
  void SetDependencyStatus(int status) { status_ = status; }

  // Runs `done` on a worker thread and returns once it has finished.
  void CheckAndFixDependenciesAsync(Function<void(int status)> done) override;

  // Raise the token or the message event on another thread, as a device would,
  // and return once every handler has returned.
  void RaiseToken(const std::string& token);
  void RaiseMessage(const std::string& sender);

  // Whether any handler listens to the token or the message event.
  bool Subscribed() const { return TokenReceived.Count() + MessageReceived.Count() > 0; }

 private:
  std::atomic<int> status_{0};
};

}  // namespace eng::sdk
