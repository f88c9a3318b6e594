#pragma once
// SDL key symbols to engine key codes.

#include <SDL.h>

#include "engine/KeyCode.h"

namespace engine {

/// The engine code of `key`, or KeyCode::None for keys the engine does not name.
KeyCode keyCodeFromSdl(SDL_Keycode key);

}  // namespace engine
