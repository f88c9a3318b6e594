#pragma once
// SDL key symbols to engine key codes.

#include <SDL.h>

#include "engine/KeyCode.h"

namespace engine {

/// The engine code of `key`, or KeyCode::None for keys the engine does not name.
KeyCode keyCodeFromSdl(SDL_Keycode key);
/// The engine code of game-controller `button`: the pad's back button is the back key, as Escape
/// is; every other button has its controller code.
KeyCode keyCodeFromSdlButton(SDL_GameControllerButton button);

}  // namespace engine
