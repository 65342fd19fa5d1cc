#include "engine/sdk/sim_push.h"

#include <thread>

namespace eng::sdk {
namespace {

// Runs `work` on another thread and waits for it. The browser build has no
// threads, so there it runs in place.
template <typename F>
void OnOtherThread(F work) {
#ifdef __EMSCRIPTEN__
  work();
#else
  std::thread(work).join();
#endif
}

}  // namespace

void SimPush::CheckAndFixDependenciesAsync(Function<void(int status)> done) {
  int status = status_;
  if (done) OnOtherThread([&] { done(status); });
}

void SimPush::RaiseToken(const std::string& token) {
  OnOtherThread([&] { TokenReceived.Raise(token); });
}

void SimPush::RaiseMessage(const std::string& sender) {
  OnOtherThread([&] { MessageReceived.Raise(PushMessage{sender, ""}); });
}

}  // namespace eng::sdk
