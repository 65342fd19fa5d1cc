/*
 * Maps SDL key symbols to engine key codes and, separately, picks out the keys meant for the
 * window. The game's event loop asks WindowCommand first, and a press it claims is not passed to
 * the game's input.
 */
#include "platform/sdl/desktop/key_codes.h"

#include "engine/keys.h"

namespace quintet::desktop {

// Modifiers count for Tab alone: Ctrl+R gives the same code as R.
int EngineKey(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return eng::kKeyEnter;
    case SDLK_SPACE:
      return eng::kKeySpace;
    case SDLK_TAB:
      return (key.mod & KMOD_SHIFT) ? eng::kKeyBackTab : eng::kKeyTab;
    case SDLK_LEFT:
      return eng::kKeyLeft;
    case SDLK_RIGHT:
      return eng::kKeyRight;
    case SDLK_UP:
      return eng::kKeyUp;
    case SDLK_DOWN:
      return eng::kKeyDown;
    case SDLK_r:
      return eng::kKeyR;
    case SDLK_d:
      return eng::kKeyD;
    case SDLK_b:
      return eng::kKeyB;
    case SDLK_p:
      return eng::kKeyP;
    case SDLK_m:
      return eng::kKeyM;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return eng::kKeyEscape;
    case SDLK_BACKSPACE:
      return eng::kKeyBackspace;
    default:
      return -1;
  }
}

WindowKey WindowCommand(const SDL_KeyboardEvent& key) {
  // Repeats are dropped so that holding F11 toggles once, not back and forth.
  if (key.type != SDL_KEYDOWN || key.repeat) return WindowKey::None;
  SDL_Keycode sym = key.keysym.sym;
  Uint16 mod = key.keysym.mod;
  bool alt = mod & KMOD_ALT, ctrl = mod & KMOD_CTRL;
  // With Ctrl and Alt both down no command matches; Shift is not looked at.
  if ((sym == SDLK_F11 && !alt && !ctrl) ||
      (alt && !ctrl && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)))
    return WindowKey::FullScreen;
  if (ctrl && !alt && sym == SDLK_q) return WindowKey::Quit;
  return WindowKey::None;
}

}  // namespace quintet::desktop
