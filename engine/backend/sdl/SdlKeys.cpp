/*
 * Translates SDL key symbols and controller buttons to engine key codes, by offset for letters,
 * digits and function keys and by table for the rest.
 */
#include "engine/backend/sdl/SdlKeys.h"

#include <unordered_map>

namespace engine {

// Goes by the symbol the keyboard layout gives, not by the key's place on the board. Several
// symbols may share a code, as Return and keypad Enter do.
KeyCode keyCodeFromSdl(SDL_Keycode key) {
    // The three range lines need the engine's codes to run in the same unbroken order as SDL's:
    // SDLK_d is 3 past SDLK_a, so it becomes A + 3.
    if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::Num0) + (key - SDLK_0));
    // F13 and above fall outside this range and are not in the table, so they give None.
    if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (key - SDLK_F1));
    // Built once, on the first call that gets past the ranges.
    static const std::unordered_map<SDL_Keycode, KeyCode> named = {
        {SDLK_ESCAPE, KeyCode::Back},
        {SDLK_AC_BACK, KeyCode::Back},
        {SDLK_PAUSE, KeyCode::Pause},
        {SDLK_SCROLLLOCK, KeyCode::ScrollLock},
        {SDLK_PRINTSCREEN, KeyCode::Print},
        {SDLK_SYSREQ, KeyCode::SysReq},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_TAB, KeyCode::Tab},
        {SDLK_INSERT, KeyCode::Insert},
        {SDLK_HOME, KeyCode::Home},
        {SDLK_PAGEUP, KeyCode::PageUp},
        {SDLK_DELETE, KeyCode::Delete},
        {SDLK_END, KeyCode::End},
        {SDLK_PAGEDOWN, KeyCode::PageDown},
        {SDLK_MENU, KeyCode::Menu},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_LCTRL, KeyCode::LeftCtrl},
        {SDLK_RCTRL, KeyCode::RightCtrl},
        {SDLK_LALT, KeyCode::LeftAlt},
        {SDLK_RALT, KeyCode::RightAlt},
        {SDLK_CAPSLOCK, KeyCode::CapsLock},
        {SDLK_LEFT, KeyCode::Left},
        {SDLK_RIGHT, KeyCode::Right},
        {SDLK_UP, KeyCode::Up},
        {SDLK_DOWN, KeyCode::Down},
        {SDLK_RETURN, KeyCode::Enter},
        {SDLK_KP_ENTER, KeyCode::Enter},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_COMMA, KeyCode::Comma},
        {SDLK_MINUS, KeyCode::Minus},
        {SDLK_PERIOD, KeyCode::Period},
        {SDLK_SLASH, KeyCode::Slash},
        {SDLK_SEMICOLON, KeyCode::Semicolon},
        {SDLK_QUOTE, KeyCode::Apostrophe},
        {SDLK_LEFTBRACKET, KeyCode::LeftBracket},
        {SDLK_RIGHTBRACKET, KeyCode::RightBracket},
        {SDLK_BACKSLASH, KeyCode::Backslash},
        {SDLK_EQUALS, KeyCode::Equal},
        // The plus keys stand for the = key, whose shifted sign is plus on most keyboards.
        {SDLK_PLUS, KeyCode::Equal},
        {SDLK_KP_PLUS, KeyCode::Equal},
        {SDLK_KP_MINUS, KeyCode::Minus},
        {SDLK_BACKQUOTE, KeyCode::Grave},
    };
    auto it = named.find(key);
    return it == named.end() ? KeyCode::None : it->second;
}

// The back button is singled out before controllerButton sees it, so pad and keyboard share
// KeyCode::Back.
KeyCode keyCodeFromSdlButton(SDL_GameControllerButton button) {
    return button == SDL_CONTROLLER_BUTTON_BACK ? KeyCode::Back : controllerButton(int(button));
}

}  // namespace engine
