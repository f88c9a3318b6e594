#pragma once
// Engine key codes. The back key is 6 (Escape on a desktop); game-controller buttons get codes of
// their own so that they can be assigned to the drum like keys.

#include <string>

namespace engine {

enum class KeyCode : int {
    None = 0,
    Pause = 1,
    ScrollLock = 2,
    Print = 3,
    SysReq = 4,
    Break = 5,
    Back = 6,  ///< Escape, or the back button of a phone or remote
    Backspace = 7,
    Tab = 8,
    Insert = 9,
    Home = 10,
    PageUp = 11,
    Delete = 12,
    End = 13,
    PageDown = 14,
    Menu = 15,
    LeftShift = 16,
    RightShift = 17,
    LeftCtrl = 18,
    RightCtrl = 19,
    LeftAlt = 20,
    RightAlt = 21,
    CapsLock = 22,
    Left = 26,
    Right = 27,
    Up = 28,
    Down = 29,
    Enter = 35,
    F1 = 47,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12 = 58,
    Space = 59,
    Comma = 60,
    Minus = 61,
    Period = 62,
    Slash = 63,
    Semicolon = 64,
    Apostrophe = 65,
    LeftBracket = 66,
    RightBracket = 67,
    Backslash = 68,
    Equal = 69,
    Grave = 70,
    Num0 = 76,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9 = 85,
    A = 124,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z = 149,
    /// Controller buttons: ControllerFirst + button index, the first fifteen named below,
    /// 15 and up extra buttons.
    ControllerFirst = 1000,
    ControllerA = ControllerFirst,  // south
    ControllerB,                    // east
    ControllerX,                    // west
    ControllerY,                    // north
    ControllerBack,
    ControllerGuide,
    ControllerStart,
    ControllerLeftStick,
    ControllerRightStick,
    ControllerLeftShoulder,
    ControllerRightShoulder,
    ControllerUp,
    ControllerDown,
    ControllerLeft,
    ControllerRight,
    /// The analogue triggers, pressed past half way.
    ControllerLeftTrigger = 1040,
    ControllerRightTrigger = 1041,
    ControllerLast = 1063,
};

/// The code of controller button `index` (0..63).
constexpr KeyCode controllerButton(int index) {
    return KeyCode(int(KeyCode::ControllerFirst) + index);
}

/// The name shown for `key` where a player assigns keys: SDL's spelling for keyboard keys ("F",
/// "Space", "Return", "Escape", "Left Shift"), "Pad A", "Pad Start", "Pad 15" for controller
/// buttons; "" for None and for codes the engine does not name.
std::string keyName(KeyCode key);

/// The phone platform's code for `key` (the number the settings screen shows for an assigned
/// key), or 0 when that platform has no such key.
int toAndroidKeyCode(KeyCode key);

}  // namespace engine
