// Simulated social and game-services SDKs that record what the game asked of them.
#pragma once

#include "engine/sdk/social.h"

namespace eng::sdk {

class SimSocial : public Social {
 public:
  // Whether the SDK reports itself initialised before the game starts it.
  void SetInitialized(bool initialized) { initialized_ = initialized; }
  int InitCalls() const { return initCalls_; }

  bool IsInitialized() const override { return initialized_; }
  void Initialize() override {
    ++initCalls_;
    initialized_ = true;
  }

 private:
  bool initialized_ = false;
  int initCalls_ = 0;
};

class SimGameServices : public GameServices {
 public:
  int Activations() const { return activations_; }
  void Activate() override { ++activations_; }

 private:
  int activations_ = 0;
};

}  // namespace eng::sdk
