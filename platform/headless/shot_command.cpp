// A picture of the current frame, drawn by the desktop build's renderer.
#include "engine/draw_list.h"
#include "platform/headless/session.h"

#ifdef QUINTET_HAVE_RENDER
#include "platform/sdl/render/shot.h"
#endif

namespace quintet::sim {

Json Session::Shot(const Words& a) {
#ifdef QUINTET_HAVE_RENDER
  eng::DrawList list = engine_->BuildDrawList();
  float density =
      a.size() > 1 ? static_cast<float>(NumberIn(a[1], 0.25, 4, true, "the shot's density")) : 1;
  std::string problem = eng::RenderShotPng(list, "", a[0], density);
  if (!problem.empty()) throw Failure(problem);
  return Ok();
#else
  (void)a;
  throw Failure("shots need the desktop renderer, and this driver was built without it");
#endif
}

}  // namespace quintet::sim
