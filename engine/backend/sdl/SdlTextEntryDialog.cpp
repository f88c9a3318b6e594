#include "engine/backend/sdl/SdlTextEntryDialog.h"

#include <SDL.h>

#include <memory>

#include "engine/TextEntryBox.h"

namespace engine {

void installSdlTextEntryDialog() {
    // Text input stays off outside the box so that drum keys never open an input method.
    SDL_StopTextInput();
    setTextEntryDialog(std::make_unique<TextEntryBox>([](bool on) {
        if (on)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }));
}

}  // namespace engine
