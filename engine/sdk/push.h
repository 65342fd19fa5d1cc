// The push-messaging SDK. Its continuation and events may arrive on any thread.
#pragma once

#include <string>

#include "engine/event.h"
#include "engine/function.h"

namespace eng::sdk {

// The result of the dependency check; Available is the first value.
enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther
};

struct PushMessage {
  std::string from;  // the sender
  std::string body;
};

class Push {
 public:
  virtual ~Push() = default;
  // Checks (and where possible fixes) the SDK's dependencies; `done` runs later,
  // possibly on another thread, with the status as an integer (0 is available).
  virtual void CheckAndFixDependenciesAsync(Function<void(int status)> done) = 0;

  Event<std::string> TokenReceived;    // the registration token
  Event<PushMessage> MessageReceived;  // a message
};

}  // namespace eng::sdk
