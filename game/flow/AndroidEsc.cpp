/*
 * Keeps its object alive across scene changes so that holding the back key on Android requests an
 * unload from whichever scene is loaded.
 */
#include "game/flow/AndroidEsc.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/platform.h"

namespace quintet {

void AndroidEsc::Start() {
  object().KeepAcrossScenes();
}

void AndroidEsc::Update() {
  if (engine().platform() != eng::PlatformKind::Android) return;
  if (engine().keyHeld(kBackKey)) engine().RequestUnload();
}

}  // namespace quintet
