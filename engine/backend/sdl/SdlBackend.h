#pragma once
// The desktop window back end: an SDL window with a GPU renderer, its frames paced by the back end itself.
// The mouse is touch 0, touch-screen fingers are touches 1 and up, keys and game-controller buttons arrive as
// engine key codes, minimising and restoring the window report Background and Foreground, another window
// taking the keyboard FocusLost.

#include <memory>
#include <string>

#include "engine/Backend.h"

namespace engine {

/// Opens a resizable window of `windowSize` pixels titled `title` and makes it the active back
/// end; null when no window can be opened (for example without a display).
std::unique_ptr<Backend> createSdlBackend(Size windowSize, const std::string& title);

}  // namespace engine
