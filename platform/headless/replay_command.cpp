// `replay save PATH`: the game in progress as a script that plays it again.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/headless/session.h"

namespace quintet::sim {

Json Session::ReplaySave(Args a) {
  std::ofstream out(a[0], std::ios::binary | std::ios::trunc);
  std::string text = engine_->recorder().Text();
  out << text;
  out.close();
  if (!out) return Fail("cannot write the replay " + Quote(a[0]) + ": " + std::strerror(errno));
  Json j = Ok();
  j["lines"] = std::count(text.begin(), text.end(), '\n');
  return j;
}

}  // namespace quintet::sim
