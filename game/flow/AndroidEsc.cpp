/*
 * Asks the application to unload while the back key is held on Android; its object is kept across
 * scene changes, so the polling goes on.
 */
#include "game/flow/AndroidEsc.h"

#include "engine/input.h"
#include "engine/object.h"
#include "engine/platform.h"

namespace quintet {

void AndroidEsc::Start() {
  object().KeepAcrossScenes();
}

void AndroidEsc::Update() {
  if (eng::Application::Platform() != eng::PlatformKind::Android) return;
  if (eng::Input::KeyHeld(kBackKey)) eng::Application::RequestUnload();
}

}  // namespace quintet
