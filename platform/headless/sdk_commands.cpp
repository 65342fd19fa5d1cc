// The commands that speak for the simulated SDKs.
#include <climits>

#include "platform/headless/session.h"

namespace quintet::sim {
namespace {

bool OnOff(const std::string& word, const char* yes, const char* no, const std::string& what) {
  if (word == yes) return true;
  if (word == no) return false;
  throw Failure(what + " is " + yes + " or " + no + ", not " + Quote(word));
}

}  // namespace

Json Session::PushStatus(const Words& a) {
  sdks_.push.SetDependencyStatus(
      static_cast<int>(IntegerIn(a[0], INT_MIN, INT_MAX, "the push dependency status")));
  return Ok();
}

Json Session::SocialInitialized(const Words& a) {
  sdks_.social.SetInitialized(OnOff(a[0], "yes", "no", "whether the social SDK is initialised"));
  return Ok();
}

Json Session::AdsFill(const Words& a) {
  eng::sdk::AdKind kind;
  if (!eng::sdk::ParseAdKind(a[0], &kind))
    throw Failure("unknown ad kind " + Quote(a[0]) + "; it is banner, interstitial or rewarded");
  sdks_.ads.SetFill(kind, OnOff(a[1], "on", "off", "an ad fill"));
  return Ok();
}

Json Session::AdsWatch(const Words&) {
  std::string problem = sdks_.ads.Watch();
  if (!problem.empty()) throw Failure(problem);
  return Ok();
}

Json Session::AdsClose(const Words&) {
  std::string problem = sdks_.ads.Close();
  if (!problem.empty()) throw Failure(problem);
  return Ok();
}

Json Session::AdsEvent(const Words& a) {
  std::string problem = sdks_.ads.Inject(a[0], Words(a.begin() + 1, a.end()));
  if (!problem.empty()) throw Failure(problem);
  return Ok();
}

Json Session::PushToken(const Words& a) {
  sdks_.push.RaiseToken(a[0]);
  return Ok();
}

Json Session::PushMessage(const Words& a) {
  sdks_.push.RaiseMessage(a[0]);
  return Ok();
}

}  // namespace quintet::sim
