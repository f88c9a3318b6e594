#include "play/DrumKeys.h"

#include "settings/Config.h"

namespace {

struct PadButton {
    engine::KeyCode key;
    int side;
};

// Triggers and the inner face buttons (X, A) beat the face; shoulders and the outer ones (Y, B)
// the rim, each on its own hand's side.
constexpr PadButton kDefaultPad[] = {
    {engine::controllerButton(2), 1}, {engine::KeyCode::ControllerLeftTrigger, 1},
    {engine::controllerButton(0), 2}, {engine::KeyCode::ControllerRightTrigger, 2},
    {engine::controllerButton(3), 3}, {engine::controllerButton(9), 3},
    {engine::controllerButton(1), 4}, {engine::controllerButton(10), 4},
};

}  // namespace

int drumSideForKey(engine::KeyCode key, const int32_t (&pads)[8]) {
    const int32_t code = static_cast<int32_t>(key);
    if (key == engine::KeyCode::None) return 0;
    for (int side = 1; side <= 4; ++side) {
        if (pads[side - 1] == code || pads[side + 3] == code) return side;
    }
    if (pads[4] != 0 || pads[5] != 0 || pads[6] != 0 || pads[7] != 0) return 0;
    for (const PadButton& button : kDefaultPad) {
        if (button.key == key) return button.side;
    }
    return 0;
}

int drumSideForKey(engine::KeyCode key) {
    return drumSideForKey(key, Config::getInstance()->tk_gamePad);
}
