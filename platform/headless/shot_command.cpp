// A picture of the current frame, drawn by the desktop build's renderer.
#include "engine/draw_list.h"
#include "platform/headless/session.h"

#ifdef QUINTET_HAVE_RENDER
#include "platform/sdl/render/shot.h"
#endif

namespace quintet::sim {

Json Session::Shot(Args a) {
#ifdef QUINTET_HAVE_RENDER
  eng::DrawList list = engine_->BuildDrawList();
  // The density is optional: without a second word it is 1, and both 0.25 and 4 are themselves
  // accepted.
  Read<double> density =
      a.size() > 1 ? NumberIn(a[1], 0.25, 4, true, "the shot's density") : Read<double>{1, {}};
  if (!density) return Fail(std::move(density.error));
  // The renderer answers with a sentence when it fails and an empty string when the picture was
  // made.
  std::string problem = eng::RenderShotPng(list, "", a[0], static_cast<float>(*density));
  if (!problem.empty()) return Fail(std::move(problem));
  return Ok();
#else
  (void)a;
  return Fail("shots need the desktop renderer, and this driver was built without it");
#endif
}

}  // namespace quintet::sim
