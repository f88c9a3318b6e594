#pragma once
// Engine key codes. The back key is 6 (Escape on a desktop); game-controller buttons get codes of
// their own so that they can be assigned to the drum like keys.

namespace engine {

enum class KeyCode : int {
    None = 0,
    Pause = 1,
    ScrollLock = 2,
    Print = 3,
    SysReq = 4,
    Break = 5,
    Back = 6,
    Backspace = 7,
    Tab = 8,
    Enter = 35,
    Space = 59,
    Left = 26,
    Right = 27,
    Up = 28,
    Down = 29,
    F1 = 47,
    F12 = 58,
    Num0 = 76,
    Num9 = 85,
    A = 124,
    Z = 149,
    // Controller buttons: ControllerFirst + SDL-independent button index (0 = south/A ... 20).
    ControllerFirst = 1000,
    ControllerLast = 1063,
};

}  // namespace engine
