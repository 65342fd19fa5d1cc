/*
 * Sets the background colour of the camera on this object or, when it has none, of the scene's
 * main camera; with neither, nothing changes.
 */
#include "game/flow/MainCamera.h"

#include "engine/camera.h"
#include "engine/object.h"

namespace quintet {

namespace {

eng::Camera* CameraOf(const MainCamera& c) {
  if (auto* cam = c.object().GetComponent<eng::Camera>()) return cam;
  return eng::Camera::MainOf(c.object().scene());
}

}  // namespace

void MainCamera::SetBlack() {
  if (eng::Camera* cam = CameraOf(*this)) cam->background = kDark;
}

void MainCamera::SetWhite() {
  if (eng::Camera* cam = CameraOf(*this)) cam->background = kWhite;
}

}  // namespace quintet
