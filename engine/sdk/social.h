// The social SDK and the game-services SDK.
#pragma once

namespace eng::sdk {

class Social {
 public:
  virtual ~Social() = default;
  virtual bool IsInitialized() const = 0;
  // Initialises with no completion, visibility or authentication callbacks.
  virtual void Initialize() = 0;
};

class GameServices {
 public:
  virtual ~GameServices() = default;
  virtual void Activate() = 0;
};

}  // namespace eng::sdk
