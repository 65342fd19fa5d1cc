#include "platform/headless/dump.h"
#include "platform/headless/session.h"

namespace quintet::sim {

namespace {

// Room for every field of the dump from the start: its object keeps its fields in
// a vector, whose growth would copy every field dumped so far.
constexpr size_t kStateFields = 64;

}  // namespace

Json Session::State(Args) {
  Json j = Ok();
  j.get_ref<Json::object_t&>().reserve(kStateFields);
  DumpEngine(j, *engine_, audio_);
  DumpRules(j, *lookup_);
  DumpScene(j, *lookup_);
  DumpPiece(j, *lookup_);
  DumpFocus(j, *engine_);
  DumpLeaderboard(j);
  sdks_.Dump(j);
  return j;
}

}  // namespace quintet::sim
