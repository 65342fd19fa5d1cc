// The commands that speak for the simulated SDKs.
#include <climits>

#include "platform/headless/session.h"

namespace quintet::sim {
namespace {

// A word that is neither choice gives the value false as well, so the value alone can't tell a bad
// word from `no`; callers must test the Read, which is true when its error is empty, before they
// use it.
Read<bool> OnOff(const std::string& word, const char* yes, const char* no, const char* what) {
  if (word == yes) return {true, {}};
  if (word == no) return {false, {}};
  return {false, std::string(what) + " is " + yes + " or " + no + ", not " + Quote(word)};
}

}  // namespace

Json Session::PushStatus(Args a) {
  // The limits are those of int, so the narrowing cast below can't change the value.
  Read<long long> status = IntegerIn(a[0], INT_MIN, INT_MAX, "the push dependency status");
  if (!status) return Fail(std::move(status.error));
  sdks_.push.SetDependencyStatus(static_cast<int>(*status));
  return Ok();
}

Json Session::SocialInitialized(Args a) {
  Read<bool> on = OnOff(a[0], "yes", "no", "whether the social SDK is initialised");
  if (!on) return Fail(std::move(on.error));
  sdks_.social.SetInitialized(*on);
  return Ok();
}

Json Session::AdsFill(Args a) {
  // Left unset here: it may be read only once ParseAdKind has returned true.
  eng::sdk::AdKind kind;
  if (!eng::sdk::ParseAdKind(a[0], &kind))
    return Fail("unknown ad kind " + Quote(a[0]) + "; it is banner, interstitial or rewarded");
  Read<bool> on = OnOff(a[1], "on", "off", "an ad fill");
  if (!on) return Fail(std::move(on.error));
  sdks_.ads.SetFill(kind, *on);
  return Ok();
}

// A replay's ads: the game hears only the script's `ads event` lines.
Json Session::AdsReplayed(Args) {
  sdks_.ads.SetReplayed(true);
  return Ok();
}

Json Session::AdsWatch(Args) {
  std::string problem = sdks_.ads.Watch();
  if (!problem.empty()) return Fail(std::move(problem));
  return Ok();
}

Json Session::AdsClose(Args) {
  std::string problem = sdks_.ads.Close();
  if (!problem.empty()) return Fail(std::move(problem));
  return Ok();
}

Json Session::AdsEvent(Args a) {
  // The table asks for at least one argument, so a[0] exists when the call comes through Run; an
  // event with a name alone passes an empty list of words.
  std::string problem = sdks_.ads.Inject(a[0], Words(a.begin() + 1, a.end()));
  if (!problem.empty()) return Fail(std::move(problem));
  return Ok();
}

Json Session::PushToken(Args a) {
  sdks_.push.RaiseToken(a[0]);
  return Ok();
}

Json Session::PushMessage(Args a) {
  sdks_.push.RaiseMessage(a[0]);
  return Ok();
}

}  // namespace quintet::sim
