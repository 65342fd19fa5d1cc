#include "platform/headless/dump.h"
#include "platform/headless/session.h"

namespace quintet::sim {

Json Session::State(const Words&) {
  Json j = Ok();
  DumpEngine(j, *engine_, audio_);
  DumpRules(j, engine_->scene());
  DumpScene(j, engine_->scene());
  DumpPiece(j, engine_->scene());
  DumpFocus(j, *engine_);
  DumpLeaderboard(j);
  sdks_.Dump(j);
  return j;
}

}  // namespace quintet::sim
