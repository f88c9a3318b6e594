/*
 * Translates engine key codes into display names and Android key codes through constant tables.
 * Runs of consecutive codes are computed from the offset to the first code; the rest are found by
 * a linear search that stops at the first match. Neither function keeps state, so they can be
 * called in any order. For a key without an entry keyName() gives an empty text and
 * toAndroidKeyCode() gives 0.
 */
#include "engine/KeyCode.h"

namespace engine {

namespace {

// The phone's codes run in blocks that our codes do not share, so ranges are mapped by offset.
struct Range {
    // Both ends belong to the range.
    KeyCode first;
    KeyCode last;
    int android;  // code of `first`
};

// The offset formula needs both sides to number the range without gaps. KeyCode::C is 126, two
// past A, and becomes 29 + 2 = 31; controller button 30 becomes 188 + 15 = 203.
constexpr Range kRanges[] = {
    {KeyCode::Num0, KeyCode::Num9, 7},
    {KeyCode::A, KeyCode::Z, 29},
    {KeyCode::F1, KeyCode::F12, 131},
    // Extra controller buttons become the phone's numbered game-pad buttons 1 to 16.
    {controllerButton(15), controllerButton(30), 188},
};

struct Single {
    KeyCode key;
    int android;
};

// Different keys may share a phone code, so the mapping cannot be reversed: Print and SysReq both
// give 120, and the controller's direction buttons give the same 19 to 22 as the arrow keys. The
// triggers, buttons 40 and 41, are listed here because they lie outside the controller range
// above.
constexpr Single kSingles[] = {
    {KeyCode::Pause, 121},
    {KeyCode::ScrollLock, 116},
    {KeyCode::Print, 120},
    {KeyCode::SysReq, 120},
    {KeyCode::Break, 121},
    {KeyCode::Back, 4},
    {KeyCode::Backspace, 67},
    {KeyCode::Tab, 61},
    {KeyCode::Insert, 124},
    {KeyCode::Home, 122},
    {KeyCode::PageUp, 92},
    {KeyCode::Delete, 112},
    {KeyCode::End, 123},
    {KeyCode::PageDown, 93},
    {KeyCode::Menu, 82},
    {KeyCode::LeftShift, 59},
    {KeyCode::RightShift, 60},
    {KeyCode::LeftCtrl, 113},
    {KeyCode::RightCtrl, 114},
    {KeyCode::LeftAlt, 57},
    {KeyCode::RightAlt, 58},
    {KeyCode::CapsLock, 115},
    {KeyCode::Left, 21},
    {KeyCode::Right, 22},
    {KeyCode::Up, 19},
    {KeyCode::Down, 20},
    {KeyCode::Enter, 66},
    {KeyCode::Space, 62},
    {KeyCode::Comma, 55},
    {KeyCode::Minus, 69},
    {KeyCode::Period, 56},
    {KeyCode::Slash, 76},
    {KeyCode::Semicolon, 74},
    {KeyCode::Apostrophe, 75},
    {KeyCode::LeftBracket, 71},
    {KeyCode::RightBracket, 72},
    {KeyCode::Backslash, 73},
    {KeyCode::Equal, 70},
    {KeyCode::Grave, 68},
    {KeyCode::ControllerA, 96},
    {KeyCode::ControllerB, 97},
    {KeyCode::ControllerX, 99},
    {KeyCode::ControllerY, 100},
    {KeyCode::ControllerBack, 109},
    {KeyCode::ControllerGuide, 110},
    {KeyCode::ControllerStart, 108},
    {KeyCode::ControllerLeftStick, 106},
    {KeyCode::ControllerRightStick, 107},
    {KeyCode::ControllerLeftShoulder, 102},
    {KeyCode::ControllerRightShoulder, 103},
    {KeyCode::ControllerUp, 19},
    {KeyCode::ControllerDown, 20},
    {KeyCode::ControllerLeft, 21},
    {KeyCode::ControllerRight, 22},
    {KeyCode::ControllerLeftTrigger, 104},
    {KeyCode::ControllerRightTrigger, 105},
};

struct Named {
    KeyCode key;
    const char* name;
};

// Letters, digits, function keys and controller buttons have no row, since keyName() returns
// before it searches this table. Pause and Break share a name, so a name does not identify one
// key.
constexpr Named kNames[] = {
    {KeyCode::Pause, "Pause"},
    {KeyCode::ScrollLock, "ScrollLock"},
    {KeyCode::Print, "PrintScreen"},
    {KeyCode::SysReq, "SysReq"},
    {KeyCode::Break, "Pause"},
    {KeyCode::Back, "Escape"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Insert, "Insert"},
    {KeyCode::Home, "Home"},
    {KeyCode::PageUp, "PageUp"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::End, "End"},
    {KeyCode::PageDown, "PageDown"},
    {KeyCode::Menu, "Menu"},
    {KeyCode::LeftShift, "Left Shift"},
    {KeyCode::RightShift, "Right Shift"},
    {KeyCode::LeftCtrl, "Left Ctrl"},
    {KeyCode::RightCtrl, "Right Ctrl"},
    {KeyCode::LeftAlt, "Left Alt"},
    {KeyCode::RightAlt, "Right Alt"},
    {KeyCode::CapsLock, "CapsLock"},
    {KeyCode::Left, "Left"},
    {KeyCode::Right, "Right"},
    {KeyCode::Up, "Up"},
    {KeyCode::Down, "Down"},
    {KeyCode::Enter, "Return"},
    {KeyCode::Space, "Space"},
    {KeyCode::Comma, ","},
    {KeyCode::Minus, "-"},
    {KeyCode::Period, "."},
    {KeyCode::Slash, "/"},
    {KeyCode::Semicolon, ";"},
    {KeyCode::Apostrophe, "'"},
    {KeyCode::LeftBracket, "["},
    {KeyCode::RightBracket, "]"},
    {KeyCode::Backslash, "\\"},
    {KeyCode::Equal, "="},
    {KeyCode::Grave, "`"},
};

// Controller buttons 0 to 14 by their usual face and shoulder names.
constexpr const char* kPadNames[] = {"A",  "B",  "X",  "Y",  "Back", "Guide", "Start", "LS",
                                     "RS", "LB", "RB", "Up", "Down", "Left",  "Right"};

}  // namespace

std::string keyName(KeyCode key) {
    const int code = int(key);
    // D is 127, three past A at 124, and so becomes 'A' + 3. This relies on the enum listing the
    // letters without gaps.
    if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, char('A' + code - int(KeyCode::A)));
    if (key >= KeyCode::Num0 && key <= KeyCode::Num9)
        return std::string(1, char('0' + code - int(KeyCode::Num0)));
    // The added 1 makes the count start at F1: F12 is 58, and 58 - 47 + 1 = 12.
    if (key >= KeyCode::F1 && key <= KeyCode::F12) return "F" + std::to_string(code - int(KeyCode::F1) + 1);
    if (key >= KeyCode::ControllerFirst && key <= KeyCode::ControllerLast) {
        const int button = code - int(KeyCode::ControllerFirst);
        // The name table must keep the enum's order. Code 1006 is button 6, "Pad Start"; 1015 is
        // past the last name and reads "Pad 15", and the left trigger, 1040, reads "Pad 40".
        if (button < int(std::size(kPadNames))) return std::string("Pad ") + kPadNames[button];
        return "Pad " + std::to_string(button);
    }
    for (const Named& n : kNames) {
        if (n.key == key) return n.name;
    }
    return "";
}

int toAndroidKeyCode(KeyCode key) {
    const int code = int(key);
    // No key is both in a range and in the single list, so the order of the two loops does not
    // affect the result.
    for (const Range& r : kRanges) {
        if (code >= int(r.first) && code <= int(r.last)) return r.android + code - int(r.first);
    }
    for (const Single& s : kSingles) {
        if (s.key == key) return s.android;
    }
    // Reached by None and, for example, by controller button 31, just past the range. Android
    // itself uses 0 for an unknown key.
    return 0;
}

}  // namespace engine
