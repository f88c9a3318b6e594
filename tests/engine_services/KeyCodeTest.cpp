/*
 * Two tables pin how engine key codes, including controller buttons, turn into Android key codes
 * and into names for display. Both functions are plain lookups without state, and both have a
 * defined answer for keys they do not know: 0 for the code and an empty string for the name.
 */
#include "engine/KeyCode.h"

#include <gtest/gtest.h>

namespace {

using engine::KeyCode;

TEST(AndroidKeyCode, EngineKeysMapToThePhoneCodesThePlayerSees) {
    struct Case {
        KeyCode key;
        int android;
    };
    // The rows take the ends of runs and the places where a run breaks. Controller buttons 15 to
    // 30 map to 188 to 203, so 31 is the first without a code and gives 0. Button 14 shares code
    // 22 with the Right key, so the mapping cannot be reversed.
    const Case cases[] = {
        {KeyCode::Back, 4},
        {KeyCode::Num0, 7},
        {KeyCode::Num9, 16},
        {KeyCode::Up, 19},
        {KeyCode::Right, 22},
        {KeyCode::A, 29},
        {KeyCode::D, 32},
        {KeyCode::F, 34},
        {KeyCode::J, 38},
        {KeyCode::K, 39},
        {KeyCode::Z, 54},
        {KeyCode::Comma, 55},
        {KeyCode::LeftShift, 59},
        {KeyCode::Space, 62},
        {KeyCode::Enter, 66},
        {KeyCode::Backspace, 67},
        {KeyCode::Slash, 76},
        {KeyCode::Delete, 112},
        {KeyCode::RightCtrl, 114},
        {KeyCode::F1, 131},
        {KeyCode::F12, 142},
        {engine::controllerButton(0), 96},
        {engine::controllerButton(3), 100},
        {engine::controllerButton(6), 108},
        {engine::controllerButton(10), 103},
        {engine::controllerButton(14), 22},
        {engine::controllerButton(15), 188},
        {engine::controllerButton(30), 203},
        {engine::controllerButton(31), 0},
        {KeyCode::None, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::toAndroidKeyCode(c.key), c.android) << int(c.key);
}

TEST(KeyName, KeysAndPadButtonsHaveTheNamesPlayersKnow) {
    // Buttons up to 14 have names of their own, and from 15 on the name is built from the number,
    // up to 63. The codes 23 and 999 belong to no named key and must give an empty name rather
    // than fail.
    const std::pair<KeyCode, const char*> cases[] = {
        {KeyCode::F, "F"},
        {KeyCode::A, "A"},
        {KeyCode::Z, "Z"},
        {KeyCode::Num0, "0"},
        {KeyCode::Num9, "9"},
        {KeyCode::F1, "F1"},
        {KeyCode::F12, "F12"},
        {KeyCode::Space, "Space"},
        {KeyCode::Enter, "Return"},
        {KeyCode::Back, "Escape"},
        {KeyCode::LeftShift, "Left Shift"},
        {KeyCode::Backslash, "\\"},
        {KeyCode::Grave, "`"},
        {engine::controllerButton(0), "Pad A"},
        {engine::controllerButton(6), "Pad Start"},
        {engine::controllerButton(14), "Pad Right"},
        {engine::controllerButton(15), "Pad 15"},
        {KeyCode::ControllerLast, "Pad 63"},
        {KeyCode::None, ""},
        {KeyCode(23), ""},
        {KeyCode(999), ""},
    };
    for (auto [key, name] : cases) EXPECT_EQ(engine::keyName(key), name) << int(key);
}

}  // namespace
